#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

class SpeedLinesEffect;

// The sense of speed on the driving camera: streaks past the screen's edges fade in once the
// player's car goes faster than kFromKmh and are full from kFullKmh; the nitro brings them in
// sooner, stronger and tinted nitro blue. None while the game is paused (time scale 0), the run
// is ending or another camera (a loop's, a stunt's) has taken over, and none in any other scene:
// the effect lives on the driving camera.
class SpeedLines : public Component {
public:
    static constexpr float kFromKmh = 70.0f;
    static constexpr float kFullKmh = 130.0f;
    static constexpr float kNitroFromKmh = 40.0f;
    static constexpr float kPlainStrength = 0.7f; // without the nitro, at full speed

    // What the lines should show now, 0 to 1.
    float target() const;
    float shown() const; // what they show

    void awake() override;
    void lateUpdate() override;

private:
    SpeedLinesEffect* effect_ = nullptr;
};

} // namespace skyramp
