#pragma once
#include <algorithm>
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace skyramp {

// What one frame cost, as the game loop measured it.
struct FrameSample {
    double busyMilliseconds = 0.0; // the frame's work and the wait for the renderer, not the pacer's sleep
    int drawCalls = 0;
    int64_t triangles = 0;
    int textureSwitches = 0;
};

// Writes the `--stats` file: a first line {"first_frame_s": S}, then one JSON line per second of
// real time since the first frame, with the percentiles of that second's busy times and the
// renderer's figures of its last frame, with the most draw calls of any of its frames and the
// texture switches of all of them, e.g.
// {"t":12,"frames":60,"busy_ms_p50":6.1,"busy_ms_p95":7.9,"busy_ms_max":11.2,"draw_calls":91,
//  "draw_calls_max":96,"texture_switches":540,"triangles":20400,"rss_mb":96.5}
class FrameStatsLog {
public:
    explicit FrameStatsLog(std::ostream& out) : out_(out) {}

    // `secondsSinceStart`: process start to the end of the first presented frame; `cpuSeconds`:
    // the CPU time the process had used by then.
    void firstFrame(double secondsSinceStart, double cpuSeconds);
    // `secondsSinceFirstFrame`: real time at the end of this frame; `residentMegabytes` is read
    // only when a line is due.
    template <class Rss>
    void addFrame(double secondsSinceFirstFrame, const FrameSample& sample, Rss residentMegabytes) {
        samples_.push_back(sample.busyMilliseconds);
        last_ = sample;
        mostDrawCalls_ = std::max(mostDrawCalls_, sample.drawCalls);
        textureSwitches_ += sample.textureSwitches;
        while (secondsSinceFirstFrame >= double(second_ + 1))
            writeSecond(residentMegabytes());
    }

    // The p-th percentile (0..100, nearest rank) of a set of values; 0 for none.
    static double percentile(std::vector<double> values, double p);

private:
    void writeSecond(double rssMb);

    std::ostream& out_;
    std::vector<double> samples_;
    FrameSample last_;
    int mostDrawCalls_ = 0;       // of this second's frames
    int64_t textureSwitches_ = 0; // over this second's frames
    int64_t second_ = 0;
};

} // namespace skyramp
