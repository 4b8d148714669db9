#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

class FollowCamera;
class SceneObject;

// A self-contained nitro control: while held it pushes the vehicle every physics step (so the
// push does not depend on the frame rate) and lifts its top speed to 380 km/h; released, the top
// speed drops to 160.
class NitroBoost : public Component {
public:
    static inline NitroBoost* instance = nullptr;
    bool NOS = false;
    SceneObject* Player = nullptr;
    int boostspeed = 20;
    FollowCamera* cam = nullptr;
    SceneObject* nitroeffect = nullptr;
    SceneObject* kinetcam = nullptr;

    void awake() override;
    void onDestroy() override {
        if (instance == this)
            instance = nullptr;
    }
    void update() override;
    void fixedUpdate() override;
    void OnPressDown();
    void OnPressUp();
    void restartbtnfun();

private:
    void push();
    void setBlur(bool on);
};

} // namespace skyramp
