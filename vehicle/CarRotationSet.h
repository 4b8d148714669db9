#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

class SceneObject;

// The player's vehicle's stunt component: prop rules, loop camera sequence, finish sequence,
// air steadying and grip forces. It also carries the camera objects the countdowns and loops use.
class CarRotationSet : public Component {
public:
    static inline CarRotationSet* instance = nullptr;

    SceneObject* AnimCamera = nullptr;  // the loop camera
    SceneObject* AnimCamera2 = nullptr; // the cinematic countdown's camera
    SceneObject* NosBurner = nullptr;   // exhaust flames

    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance == this)
            instance = nullptr;
    }
};

} // namespace skyramp
