#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "support/TempDir.h"

namespace {

bool haveProgram(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::vector<int16_t> readSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(uint16_t(uint8_t(bytes[2 * i])) | uint16_t(uint8_t(bytes[2 * i + 1])) << 8);
    return samples;
}

constexpr int kRate = 44100;            // what the game opens: 16-bit stereo at 44.1 kHz
constexpr double kRunSeconds = 24.0;    // the autopilot finishes level 1 after about 26 s
constexpr double kAfterCountdown = 9.5; // level 1's cinematic countdown plus start-up
constexpr double kQuietRms = 0.003;     // about -50 dBFS

} // namespace

// Level 1 under the autopilot in a real window, heard through SDL's disk audio driver: once the
// countdown is over the game is never silent for a second and hardly ever touches full scale.
TEST(AudioCapture, LevelOneDrivenByTheAutopilotIsAudibleThroughoutAndDoesNotClip) {
    if (!haveProgram("xvfb-run") || !haveProgram("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the window run cannot be heard";
    const skyramp::testing::TempDir tempDir("audio");
    const std::string dir = tempDir.str();
    const std::string capture = dir + "/capture.raw";
    const std::string cmd = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + capture +
                            " xvfb-run -a -s '-screen 0 1280x720x24' " + SKYRAMP_EXE + " --data-dir " + dir +
                            " --scene GameplayPanel --set Level=1 --autopilot --seconds " +
                            std::to_string(int(kRunSeconds)) + " --log " + dir + "/log.txt >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;

    const std::vector<int16_t> samples = readSamples(capture);
    const size_t perSecond = kRate * 2;
    ASSERT_GE(samples.size(), size_t((kRunSeconds - 4.0) * perSecond)) << "the capture is too short";

    size_t atFullScale = 0;
    for (int16_t s : samples)
        atFullScale += (s >= 32767 || s <= -32767) ? 1 : 0;
    EXPECT_LE(double(atFullScale), double(samples.size()) * 0.0001)
        << atFullScale << " of " << samples.size() << " samples at full scale";

    const size_t windows = samples.size() / perSecond;
    for (size_t w = size_t(kAfterCountdown); w + 1 < windows; ++w) {
        double sum = 0.0;
        for (size_t i = w * perSecond; i < (w + 1) * perSecond; ++i)
            sum += double(samples[i]) * double(samples[i]);
        const double rms = std::sqrt(sum / double(perSecond)) / 32768.0;
        EXPECT_GT(rms, kQuietRms) << "silent second " << w << " to " << w + 1 << " (rms " << rms << ")";
    }
}
