#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace skyramp {

class UiRect;

// A looping or one-shot motion of a user-interface object, switched on and off with the
// component's enabled flag (menus do exactly that). It moves the object's UiRect::motion
// channel, so switching it off puts the object back where the scene placed it.
//
// Time: unscaled by default, because menus run over a paused game (time scale 0) and must
// still move; set `unscaledTime` false for motions that should freeze with the game.
class UiAnimator : public Component {
public:
    enum class Motion {
        Pulse,   // scale 1 → 1 + amount → 1, every `period` seconds
        Blink,   // alpha 1 → 1 - amount → 1, every `period` seconds
        FadeIn,  // alpha 0 → 1 over `period`, once
        SlideIn, // from `from` (canvas units) to the placed position over `period`, once
        Spin,    // `amount` degrees per second, clockwise
        Swing,   // rotation ±amount degrees, every `period` seconds
        Bob,     // up and down by `amount` canvas units, every `period` seconds
    };

    Motion motion = Motion::Pulse;
    float period = 1.0f;
    float amount = 0.1f;
    glm::vec2 from{0.0f, 0.0f};
    bool unscaledTime = true;

    // Starts the motion over (one-shot motions replay).
    void restart() { elapsed_ = 0.0f; }
    float elapsed() const { return elapsed_; }
    bool finished() const;

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void apply();
    float elapsed_ = 0.0f;
};

// Moves with another object's motion (its scale and offset), so a frame drawn behind a pulsing
// tile pulses in line with it. Runs after the animators.
class UiMotionFollow : public Component {
public:
    UiRect* leader = nullptr;

    void lateUpdate() override;
    void onDisable() override;
};

} // namespace skyramp
