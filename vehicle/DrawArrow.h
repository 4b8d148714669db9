#pragma once
#include <vector>

#include "platform/engine/Component.h"

namespace skyramp {

class SceneObject;

// A chain of direction arrows laid along a path. RefreshDirection() turns every arrow but the
// last to face the next one and rests it flat on whatever surface lies below it. Nothing calls
// it on its own: a level tool or the level loader runs it once the arrows are placed.
class DrawArrow : public Component {
public:
    // The arrows, in path order.
    std::vector<SceneObject*> Points;

    void RefreshDirection();
};

} // namespace skyramp
