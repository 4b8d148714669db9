/*
 * Feeds made-up frames to the log and parses the text it writes, one JSON object a line. The
 * frames carry their own times, so nothing here waits for a clock. A line comes out when a frame's
 * time reaches the end of a second.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/FrameStatsLog.h"

using namespace skyramp;

namespace {

std::vector<nlohmann::json> linesOf(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

} // namespace

// The result is one of the values and not a blend: for 1, 2, 3, 4 at 50 the rank is 0.5 * 4 = 2,
// so 2.0 and not 2.5. No values give 0, and p0 gives the smallest.
TEST(FrameStatsLog, PercentileIsTheNearestRank) {
    struct Case {
        std::vector<double> values;
        double p;
        double expected;
    };
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i)
        hundred.push_back(i); // unsorted on purpose
    for (const Case& c : std::vector<Case>{
             {{}, 50, 0.0},
             {{7}, 95, 7.0},
             {{3, 1, 2}, 50, 2.0},
             {{1, 2, 3, 4}, 50, 2.0},
             {hundred, 95, 95.0},
             {hundred, 100, 100.0},
             {hundred, 0, 1.0},
         })
        EXPECT_DOUBLE_EQ(FrameStatsLog::percentile(c.values, c.p), c.expected)
            << c.values.size() << " values, p" << c.p;
}

TEST(FrameStatsLog, OneLinePerSecondWithThatSecondsFigures) {
    std::ostringstream out;
    FrameStatsLog log(out);
    int rssReads = 0;
    auto rss = [&] {
        ++rssReads;
        return 96.54;
    };
    // Both arguments are seconds: 0.2104 comes out as 0.21, and 0.01234 as 12.3 ms.
    log.firstFrame(0.2104, 0.01234);
    // Second 1: 59 frames of 5 ms and one of 30 ms, one of them with 140 draws, each with 3
    // texture switches; second 2: ten frames of 2 ms with one switch each.
    double t = 0.0;
    for (int i = 0; i < 60; ++i) {
        t += 1.0 / 60.0;
        // The last frame gets exactly 1.0, because sixty added sixtieths may fall just short of it
        // and leave the second open.
        log.addFrame(i == 59 ? 1.0 : t, {i == 10 ? 30.0 : 5.0, i == 20 ? 140 : 91, 20400, 3}, rss);
    }
    for (int i = 0; i < 10; ++i)
        log.addFrame(1.0 + 0.1 * (i + 1), {2.0, 12, 300, 1}, rss);

    auto lines = linesOf(out.str());
    ASSERT_EQ(lines.size(), 3u) << out.str();
    EXPECT_DOUBLE_EQ(lines[0]["first_frame_s"].get<double>(), 0.21);
    EXPECT_DOUBLE_EQ(lines[0]["first_frame_cpu_ms"].get<double>(), 12.3);
    EXPECT_EQ(lines[1]["t"], 1);
    EXPECT_EQ(lines[1]["frames"], 60);
    EXPECT_DOUBLE_EQ(lines[1]["busy_ms_p50"].get<double>(), 5.0);
    // The rank is 0.95 * 60 = 57; the one slow frame sits at rank 60 and shows only in the
    // maximum.
    EXPECT_DOUBLE_EQ(lines[1]["busy_ms_p95"].get<double>(), 5.0);
    EXPECT_DOUBLE_EQ(lines[1]["busy_ms_max"].get<double>(), 30.0);
    EXPECT_EQ(lines[1]["draw_calls"], 91);
    EXPECT_EQ(lines[1]["draw_calls_max"], 140);
    // A sum over the second, 60 * 3, where draw_calls is a per-frame figure.
    EXPECT_EQ(lines[1]["texture_switches"], 180);
    EXPECT_EQ(lines[1]["triangles"], 20400);
    EXPECT_DOUBLE_EQ(lines[1]["rss_mb"].get<double>(), 96.5);
    EXPECT_EQ(lines[2]["t"], 2);
    EXPECT_EQ(lines[2]["frames"], 10);
    EXPECT_DOUBLE_EQ(lines[2]["busy_ms_max"].get<double>(), 2.0);
    EXPECT_EQ(lines[2]["draw_calls"], 12);
    EXPECT_EQ(lines[2]["draw_calls_max"], 12);
    EXPECT_EQ(lines[2]["texture_switches"], 10);
    EXPECT_EQ(rssReads, 2); // memory is read only when a line is written
}

TEST(FrameStatsLog, AStallLongerThanASecondWritesTheSecondsItSpanned) {
    std::ostringstream out;
    FrameStatsLog log(out);
    log.addFrame(0.5, {4.0, 1, 1, 0}, [] { return 1.0; });
    log.addFrame(3.2, {2700.0, 1, 1, 0}, [] { return 1.0; });
    auto lines = linesOf(out.str());
    ASSERT_EQ(lines.size(), 3u);
    // The frame at 3.2 ends seconds 1, 2 and 3 at once. It is counted in the first line together
    // with the frame at 0.5, so the line for second 2 has no frames.
    EXPECT_EQ(lines[0]["frames"], 2);
    EXPECT_DOUBLE_EQ(lines[0]["busy_ms_max"].get<double>(), 2700.0);
    EXPECT_EQ(lines[1]["t"], 2);
    EXPECT_EQ(lines[1]["frames"], 0);
    EXPECT_EQ(lines[1]["draw_calls_max"], 0);
    EXPECT_EQ(lines[2]["t"], 3);
}
