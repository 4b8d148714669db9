#pragma once

namespace skyramp {

class Rigidbody;
struct Collision;

// The knocks a car's body takes that the game answers with a sound and an effect.

// A landing after a jump: fed each frame, it tells the fall speed (m/s) on the frame the wheels
// touch down after long enough in the air, else 0.
class LandingWatch {
public:
    static constexpr float kAirSeconds = 0.35f; // shorter hops land softly
    static constexpr float kFallSpeed = 2.5f;   // m/s downwards

    float update(float dt, const Rigidbody* body, int wheelsOnGround);

private:
    float airborne_ = 0.0f;
    float fallSpeed_ = 0.0f;
};

// How hard a collision scrapes the body along the scenery from the side (m/s into the
// obstacle), or 0: the ground is under the wheels, and what moves has sounds of its own.
inline constexpr float kScrapeSpeed = 3.0f;
float sideScrapeSpeed(const Collision& collision);

} // namespace skyramp
