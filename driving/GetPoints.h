#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace skyramp {

// The save-point recorder on every vehicle: remembers the pose of the last save point passed.
class GetPoints : public Component {
public:
    static inline GetPoints* instance = nullptr;

    Vec3 PlayerPosition{0.0f};
    Quat PlayerRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool CheckCol = false;
    int Score = 0;

    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance == this)
            instance = nullptr;
    }
    void onTriggerEnter(Collider& other) override;
};

} // namespace skyramp
