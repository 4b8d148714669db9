#pragma once
#include <vector>

#include "platform/engine/Component.h"

namespace skyramp {

// Swaps a row of star images for a completion panel.
class OffStarPanel : public Component {
public:
    std::vector<SceneObject*> TotalStars;
    SceneObject* completepanel = nullptr;

    void OfffStarsPanel();
};

} // namespace skyramp
