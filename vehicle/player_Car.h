#pragma once
#include <vector>

#include "platform/engine/Component.h"

namespace skyramp {

class Camera;
class Rigidbody;
class SceneObject;

// The player's vehicle's track rules: save points, slow-motion stunt zones with a gliding
// camera, grip zones, the loop assist and the finish-line skid, keyed by the tags of the
// trigger volumes the vehicle passes. It also sets the vehicle's top speed on its first frame.
class player_Car : public Component {
public:
    static inline player_Car* inst = nullptr;

    SceneObject* Player_Car_Camera = nullptr; // carries the follow camera
    Camera* anicam = nullptr;
    SceneObject* carcontrollers = nullptr;
    SceneObject* stunt_point_One = nullptr;
    int switcher = 0;
    bool checker = false;
    Rigidbody* m_Rigidbody = nullptr;
    std::vector<int> speed;  // top speed by level number, "mode" 0
    std::vector<int> speed1; // top speed by level number, "mode" 1
    float xVel = 0.0f;
    float zVel = 0.0f;
    float tireGrip = 1000.0f;
    float downforce = 55000.0f;

    void onEnable() override;
    void onDestroy() override;
    void start() override;
    void lateUpdate() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void changeCameraPosition();
    // Leaves a stunt zone's slow motion and side camera as its exit does: time scale 1, grip
    // restored, the follow camera behind the car. A revive calls it.
    void EndStunt();
    // This rule's share of the finish-line skid (see settleFinishSkid).
    void finishRuleSkid();

private:
    void setFollow(bool on);
    void finishSkid(Collider& finish);
    void loopAssist();
};

} // namespace skyramp
