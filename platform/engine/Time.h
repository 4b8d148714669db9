#pragma once
#include <cstdint>

namespace skyramp {

// Game clock. The rules for how it advances are written once, in docs/engine-frame.md, and
// every component relies on them: read deltaTime() during update, fixedDeltaTime() during
// fixed update (deltaTime() returns the fixed step there), and never keep a clock of your own.
class Time {
public:
    static constexpr float kDefaultFixedStep = 0.0334f;
    static constexpr float kDefaultMaximumDelta = 1.0f / 3.0f;

    // Scaled frame time: unscaled frame time times the time scale (0 while the game is paused).
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Scaled seconds since the engine started; stands still at time scale 0.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    int64_t frameCount() const { return frameCount_; }

    // One global time scale shared by everything; the last writer wins. 0 stops scaled time.
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float step);
    bool inFixedStep() const { return inFixedStep_; }

    // Frames longer than this (a stall, a breakpoint) count as this long.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }

private:
    friend class Engine;
    // Starts a frame of the given real length; returns the number of fixed steps it owes.
    int beginFrame(float unscaledSeconds);
    void setInFixedStep(bool on) { inFixedStep_ = on; }

    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    int64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = kDefaultFixedStep;
    float maximumDeltaTime_ = kDefaultMaximumDelta;
    bool inFixedStep_ = false;
};

} // namespace skyramp
