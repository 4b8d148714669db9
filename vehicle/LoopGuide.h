#pragma once
#include "platform/engine/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace skyramp {

class Rigidbody;

// Sits on a loop. The ring climbs a full circle while it shifts `shift` metres to the right, so
// that the way out runs beside the way in; a car that enters straight, without steering, would
// drive round in one plane and come down off the ring's left edge. While the player's car is on
// the ring this guide turns it along the ring's lane, keeps it fast enough to stay on the ring
// over the top, and hands it back on the way out heading straight along the road.
class LoopGuide : public Component {
public:
    float radius = 14.0f;
    float width = 12.0f;
    float shift = 12.0f;
    // The slowest the car goes round, as a multiple of the speed at which it would just stay on
    // the ring at the top (sqrt(g r)).
    float carry = 1.45f;

    // How far round the ring the car is, 0 at the entry to 1 at the exit; below 0 when it is not
    // on this ring.
    float progress() const { return active_ ? angle_ / kTurn : -1.0f; }

    // The ring's centre line: sideways offset at a fraction t of the turn, and its rate.
    static float laneAt(float shift, float t);
    static float laneSlope(float shift, float t); // d lane / d t

    void fixedUpdate() override;
    // The loop's camera shot is timed in slow motion and may end with the car only part way
    // round; until the car is out of the ring the shot is held, so the driving camera does not
    // come back behind a car that is upside down inside it.
    void lateUpdate() override;

private:
    static constexpr float kTurn = 6.2831853f;
    Rigidbody* playerBody();
    void guide(Rigidbody& body, const Vec3& local);

    WeakRef<Rigidbody> body_;
    bool active_ = false;
    float angle_ = 0.0f;   // radians round the ring, unwrapped
    float lost_ = 0.0f;    // seconds the car has been off the ring while guided
    bool sawShot_ = false; // the loop camera played during this pass
    bool holding_ = false; // this guide keeps the loop camera on
};

} // namespace skyramp
