#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

class SceneObject;

// A camera rig: orbits its object around `target` while `startchecker` is on (the intro camera
// of the start countdown), and glides `Player_Car_Camera` towards one of three stunt points while
// `checker` is on (the loop camera). Runs after all per-frame work.
class CameraLerp : public Component {
public:
    // The most recently created rig.
    static inline CameraLerp* instance = nullptr;

    SceneObject* target = nullptr;
    float Speed = 2.0f;
    SceneObject* Player_Car_Camera = nullptr;
    SceneObject* stunt_point_One = nullptr;
    SceneObject* Stunt_Point_Two = nullptr;
    SceneObject* Stunt_Point_Three = nullptr;
    int switcher = 0;
    bool checker = false;
    bool startchecker = false;
    // A loop's rig rides on the player's car while it glides, so the camera it moves watches the
    // car going round rather than the middle of the ring. Null: the rig stays where it is.
    SceneObject* follow = nullptr;

    static constexpr float kOrbitDegreesPerSecond = 60.0f;

    void awake() override { instance = this; }
    void onDestroy() override;
    void lateUpdate() override;
};

} // namespace skyramp
