#pragma once
#include "platform/engine/Component.h"
#include "platform/ui/UiLayout.h"

namespace skyramp {

class UiPainter;

// A component that draws on its object's rectangle (images, texts). Drawing follows the
// hierarchy: parents first, children on top, siblings in order.
class UiGraphic : public Component {
public:
    // Whether a pointer over this graphic hits its object (and so shadows what is below).
    bool raycastTarget = true;

    virtual void draw(UiPainter& painter, const UiNode& node) = 0;
};

} // namespace skyramp
