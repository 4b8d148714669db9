#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

class FollowCamera;

// Road holding while switched on: the grip forces every physics step, whatever the grip state
// of the air steadying. At the finish it skids the car and lets the follow camera stay behind.
class HandleTyreGrip : public Component {
public:
    float tireGrip = 1000.0f;
    float downforce = 55000.0f;
    float xVel = 0.0f;
    float zVel = 0.0f;
    FollowCamera* CarCamera = nullptr;

    void start() override { xVel = zVel = 0.0f; }
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;
};

} // namespace skyramp
