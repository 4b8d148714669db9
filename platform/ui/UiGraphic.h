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

    // Whether the point (screen pixels, inside the object's rectangle) is part of the graphic's
    // shape; an image with a click mask says no where its picture is see-through.
    virtual bool takesHitAt(const UiNode& node, glm::vec2 screen) const { return true; }

    virtual void draw(UiPainter& painter, const UiNode& node) = 0;
};

} // namespace skyramp
