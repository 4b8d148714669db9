#pragma once
#include <deque>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/OnScreenControls.h"

namespace skyramp {

class CarController;

// A driver for testing and demos: follows a driving line (points from start to finish) by
// working the car's throttle, brake and steering, as a player would; the car package does the
// rest. It looks a little way ahead along the line, steers towards that point, and plans its
// speed so that it is slow enough when it reaches each bend. It lets go of the controls once
// the run starts to end.
//
// Three skills: the full-skill driver corners as fast as the car holds the road and presses the
// nitro on nitro strips; the casual driver takes bends slower, reacts a moment late and never
// uses the nitro; the button driver corners like the casual one but has only what a player on
// the four on-screen buttons has: full left, full right or nothing, gas and brake on or off, a
// reaction time and no nitro. It presses the real on-screen buttons, so its inputs take the
// player's path to the car.
class Autopilot : public Component {
public:
    enum class Skill { Full, Casual, Buttons };

    // A box where the full-skill driver holds the nitro ("nos" strips of a level).
    struct NitroStrip {
        Vec3 centre{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 halfSize{0.0f};
        bool contains(const Vec3& p) const;
    };

    std::vector<Vec3> line;
    std::vector<NitroStrip> nitroStrips;
    float cruiseKmh = 120.0f;     // on straights
    float cornerGrip = 7.0f;      // sideways acceleration it allows itself in bends, m/s²
    float braking = 7.0f;         // deceleration it plans with before a bend, m/s²
    float lookAhead = 10.0f;      // metres ahead along the line, plus 0.5 s of travel
    float steerGain = 2.2f;       // steering per radian of heading error
    float reactionSeconds = 0.0f; // how late its hands follow what it sees (in whole physics
                                  // steps, rounded down: 0.12 s is 3 steps of 0.0334 s)
    // Leaves the car to the devices and only writes what it would do to the driver input's
    // pilotAdvice (all let go while the controls are hidden or the run ends). The button
    // driver advises the buttons it would hold. Set before it is enabled.
    bool advisesOnly = false;

    void setSkill(Skill skill);
    // Another line to follow (the full-skill driver's has the shortcuts): it finds its place on
    // the new line and plans its speeds again.
    void setLine(std::vector<Vec3> points);
    Skill skill() const { return skill_; }

    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;

    size_t segment() const { return segment_; }
    bool finished() const { return finished_; }
    bool nitroHeld() const { return nitroHeld_; }
    // The fastest speed (m/s) it plans to have at line point i.
    float plannedSpeedAt(size_t i);

private:
    struct Controls {
        float throttle = 0.0f, brake = 0.0f, steering = 0.0f;
    };
    // What a thumb on the buttons does with what the eyes want.
    Controls pressButtons(const Controls& wanted, float kmh, float wantedKmh);
    void drive(const Controls& used);
    void advise(const Controls& used);
    void press(DrivePedal::Role role, bool down, const std::vector<DrivePedal*>& pedals);
    void releaseButtons();
    Vec3 pointAhead(const Vec3& from, float distance) const;
    float wantedSpeed(const Vec3& position); // m/s
    void planSpeeds();
    void advance(const Vec3& position);
    void setNitro(bool held);
    void letGo();

    CarController* car_ = nullptr;
    Skill skill_ = Skill::Full;
    size_t segment_ = 0;
    bool finished_ = false;
    bool nitroHeld_ = false;
    std::vector<float> planned_; // speed limit per line point, m/s
    size_t plannedFor_ = 0;      // line size the plan was made for
    std::deque<Controls> delayed_;
    Controls buttons_;                 // the buttons' last decided state (0 or ±1 each)
    float steerTally_ = 0.0f;          // steering wanted minus steering given, lock × seconds
    float steerHeld_ = 0.0f;           // seconds since the steering buttons last changed
    float steerFelt_ = 0.0f;           // the steering the car makes of the buttons, -1..+1
    bool held_[5] = {};                // the on-screen buttons it holds down, by DrivePedal::Role
    std::optional<Vec3> lastPosition_; // to notice a respawn, which moves the car far at once
};

} // namespace skyramp
