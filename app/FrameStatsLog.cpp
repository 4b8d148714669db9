/*
 * Formats frame timings as JSON lines. addFrame in the header collects samples and calls
 * writeSecond for each second that has passed; writeSecond summarises them, then clears the
 * per-second figures. Lines are flushed at once, so the file can be followed during a run.
 */
#include "app/FrameStatsLog.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

namespace skyramp {

namespace {

double rounded(double v) {
    return std::round(v * 100.0) / 100.0;
}

} // namespace

double FrameStatsLog::percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    // Nearest rank: the smallest value with at least p % of the values at or below it.
    size_t rank = size_t(std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * double(values.size())));
    // The lower clamp covers p = 0, whose rank is 0. For four values and p = 95, 3.8 rounds up to
    // rank 4, index 3.
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

void FrameStatsLog::firstFrame(double secondsSinceStart, double cpuSeconds) {
    nlohmann::ordered_json line;
    line["first_frame_s"] = std::round(secondsSinceStart * 1000.0) / 1000.0;
    // Seconds to milliseconds with one decimal: 0.41237 becomes 412.4.
    line["first_frame_cpu_ms"] = std::round(cpuSeconds * 10000.0) / 10.0;
    out_ << line.dump() << "\n" << std::flush;
}

void FrameStatsLog::writeSecond(double rssMb) {
    // addFrame's loop ends through this increment. After a frame spanning several seconds, the
    // extra lines report 0 frames but repeat last_.
    ++second_;
    nlohmann::ordered_json line;
    line["t"] = second_;
    line["frames"] = samples_.size();
    line["busy_ms_p50"] = rounded(percentile(samples_, 50.0));
    line["busy_ms_p95"] = rounded(percentile(samples_, 95.0));
    line["busy_ms_max"] =
        rounded(samples_.empty() ? 0.0 : *std::max_element(samples_.begin(), samples_.end()));
    line["draw_calls"] = last_.drawCalls;
    line["draw_calls_max"] = mostDrawCalls_;
    line["texture_switches"] = textureSwitches_;
    line["triangles"] = last_.triangles;
    line["rss_mb"] = std::round(rssMb * 10.0) / 10.0;
    out_ << line.dump() << "\n" << std::flush;
    samples_.clear();
    mostDrawCalls_ = 0;
    textureSwitches_ = 0;
}

} // namespace skyramp
