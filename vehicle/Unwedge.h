#pragma once
#include "platform/engine/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace skyramp {

// On the player's car. A car stuck below walking pace for two seconds against a wall or a rail,
// or lying on its side or roof, is put back on the road at the nearest point of the level's
// driving line, facing along it, with a short notice on the HUD. No life is taken: it is the
// track's help, not a revive.
class Unwedge : public Component {
public:
    static constexpr const char* kNotice = "BACK ON THE ROAD";

    float walkingPace = 1.7f;   // m/s, about 6 km/h
    float stuckFor = 2.0f;      // seconds
    float wallMemory = 3.0f;    // a touch this recent counts as being against the wall
    float noticeSeconds = 1.5f; // how long the notice shows

    void onCollisionEnter(const Collision& collision) override;
    void fixedUpdate() override;

private:
    void putBack(const std::vector<Vec3>& line);

    float sinceWall_ = 1e9f;
    float stuck_ = 0.0f;
    bool counting_ = false;
};

} // namespace skyramp
