#pragma once
#include <cstdint>

namespace skyramp {

// Paces the windowed loop to the frame-rate target and measures real frame times. Each call
// to nextFrame waits until one target interval has passed since the previous frame began and
// returns the real seconds between the two frame starts, which the engine runs the frame with.
class FramePacer {
public:
    FramePacer();
    // targetFps <= 0 runs as fast as possible (the display's vsync may still hold it back).
    float nextFrame(int targetFps);

private:
    uint64_t frequency_;
    uint64_t lastStart_ = 0;
};

} // namespace skyramp
