#pragma once
#include <vector>

#include "platform/engine/Component.h"

namespace skyramp {

class SceneObject;

// A chain of direction arrows laid along a path. RefreshDirection() turns every arrow but the
// last to face the next one and rests it flat on whatever surface lies below it. It runs on
// demand: from a level tool, or once at the first frame when `refreshOnStart` is set (the level
// builder sets it, since the ground is only there to be found once the level is live).
class DrawArrow : public Component {
public:
    // The arrows, in path order.
    std::vector<SceneObject*> Points;
    bool refreshOnStart = false;

    void start() override {
        if (refreshOnStart)
            RefreshDirection();
    }
    void RefreshDirection();
};

} // namespace skyramp
