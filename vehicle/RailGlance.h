#pragma once
#include "platform/engine/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace skyramp {

// On the player's car. A car that meets a rail at an angle, with the wheel still turned into it,
// would wedge its nose against it: its tyres grip across the push. So a touch of a rail turns
// the car along the rail, in the direction it was going, keeps most of its speed and eases it
// off the rail a little: it glances off and goes on along the road. A kerb (the low lip of a
// straight) is glanced off the same way, unless the wheel is held turned into it: a car driven
// at it on purpose goes over.
class RailGlance : public Component {
public:
    float keep = 0.85f;    // share of the speed along the road kept
    float easeOff = 1.2f;  // m/s away from the rail
    float leanAway = 4.0f; // degrees the new heading points away from the rail
    float minAngle = 3.0f; // a car already running along the rail within this is left alone

    void onCollisionEnter(const Collision& collision) override;
    // A car held turned into the rail stays against it without touching it anew: for a moment
    // after a touch, heading back into the rail glances it off again.
    void fixedUpdate() override;

private:
    void glance(const Vec3& away);
    bool steeringInto(const Vec3& away) const;

    Vec3 away_{0.0f};         // from the last rail touched into the road
    bool kerb_ = false;       // it was a kerb
    float sinceTouch_ = 1e9f; // seconds
};

} // namespace skyramp
