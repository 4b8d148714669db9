/*
 * Checks that screenshots of the game hold enough detail, after first checking the measure itself.
 * The early tests give measureDetail small made-up pictures whose colour count and mean brightness
 * step can be worked out by hand. The last test runs the game as a separate process for each level
 * and location, has a script take three screenshots, and holds each one to a lowest value of both
 * measures.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/render/TextureFiles.h"
#include "support/PictureDetail.h"

using namespace skyramp;
using skyramp::testing::measureDetail;
using skyramp::testing::PictureDetail;

namespace {

// Builds an opaque picture by calling color(x, y) for each pixel; the result must have three
// elements, for red, green and blue.
Image filled(int w, int h, auto color) {
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(size_t(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &image.rgba[size_t((y * w + x) * 4)];
            auto c = color(x, y);
            p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 255;
        }
    return image;
}

using Rgb = std::array<uint8_t, 3>;

TEST(PictureDetailTest, CountsColoursAndStepsInTheMiddleBandOnly) {
    // Top and bottom thirds are noisy, the middle third is flat: only the middle is measured.
    Image image = filled(30, 30, [](int x, int y) {
        // Rows 10 to 19 of 30 are the middle third, the band that is measured when none is given.
        if (y >= 10 && y < 20)
            return Rgb{100, 100, 100};
        return Rgb{uint8_t(x * 8), uint8_t(y * 8), uint8_t((x * y) & 255)};
    });
    PictureDetail flat = measureDetail(image);
    EXPECT_EQ(flat.distinctColours, 1);
    EXPECT_DOUBLE_EQ(flat.meanLumaStep, 0.0);
    // The band from 0 to 1 is the whole height, so the same picture now shows its noisy parts.
    PictureDetail whole = measureDetail(image, 0.0f, 1.0f);
    EXPECT_GT(whole.distinctColours, 100);
    EXPECT_GT(whole.meanLumaStep, 1.0);
}

TEST(PictureDetailTest, ColoursAreCountedAtFiveBitsAChannel) {
    // Values 0..7 share one 5-bit bin; 8 starts the next.
    struct Case {
        uint8_t spread;
        int colours;
    } cases[] = {{7, 1}, {8, 2}, {255, 32}};
    for (const Case& c : cases) {
        // Red rises from 0 to c.spread over 256 columns, rounded down. With a spread of 8 only the
        // last column reaches 8, which is enough for a second bin. With 255 every value occurs,
        // and 256 values in bins of 8 make 32 colours.
        Image image = filled(256, 3, [&](int x, int) { return Rgb{uint8_t(x * c.spread / 255), 0, 0}; });
        EXPECT_EQ(measureDetail(image, 0.0f, 1.0f).distinctColours, c.colours) << "spread " << int(c.spread);
    }
}

TEST(PictureDetailTest, StepIsTheMeanNeighbourLumaDifference) {
    // Alternating black and white columns: every horizontal step is 255, every vertical one 0.
    Image image = filled(10, 9, [](int x, int) { return x % 2 ? Rgb{255, 255, 255} : Rgb{0, 0, 0}; });
    PictureDetail d = measureDetail(image, 0.0f, 1.0f);
    // Each of the 9 rows has 9 steps across, and each of the 10 columns has 8 steps down. That is
    // 81 steps of 255 among 161, a mean of about 128.3.
    const double across = 9.0 * 9.0, down = 10.0 * 8.0;
    EXPECT_NEAR(d.meanLumaStep, 255.0 * across / (across + down), 1e-6);
    // A picture without pixels has to give 0 and not fail.
    EXPECT_EQ(measureDetail(Image{}).distinctColours, 0);
}

// Driving frames of each of the first three levels in each location, at the lowest quality (the
// one every player starts with), 6, 12 and 18 s after GO: every one of them holds the detail of
// a finished game, not one chosen moment.
struct Shot {
    int level;
    int location;
};

class DrivingFrameDetail : public ::testing::TestWithParam<Shot> {};

TEST_P(DrivingFrameDetail, HasTheDetailOfAFinishedGame) {
    const Shot shot = GetParam();
    // mkdtemp writes the name it chose over the X characters, so this has to be a writable array.
    char tmpl[] = "/tmp/skyramp-look-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const int seconds[] = {6, 12, 18};
    {
        // The block ends before the game is started, which closes the file and writes it out in
        // full.
        std::ofstream script(dir + "/look.script");
        script << "wait-until-visible controlpanel 20\n";
        // Every wait adds to the ones before, so waiting 6 s three times gives the shots at 6, 12
        // and 18.
        for (int s : seconds)
            script << "wait 6\nscreenshot " << dir << "/at" << s << ".png\n";
    }
    const std::string cmd = std::string(SKYRAMP_EXE) + " --headless --data-dir " + dir +
                            " --scene GameplayPanel --set Level=" + std::to_string(shot.level) +
                            " --set LocationMode=" + std::to_string(shot.location) +
                            " --set LowQuality=1 --set Vehicle=2 --autopilot --script " + dir +
                            "/look.script >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (int s : seconds) {
        const std::string png = dir + "/at" + std::to_string(s) + ".png";
        std::string error;
        auto frame = loadImageFile(png, error);
        ASSERT_TRUE(frame) << error;
        PictureDetail d = measureDetail(*frame);
        EXPECT_GE(d.distinctColours, 1000) << png;
        EXPECT_GE(d.meanLumaStep, 2.0) << png;
    }
    // The script and the pictures are kept when a check fails, so that they can be looked at.
    if (!HasFailure())
        std::filesystem::remove_all(dir);
}

// Three levels in four locations make 12 game runs. The location is also the index into the names
// in shotName, so a fifth one needs a name there too.
std::vector<Shot> allShots() {
    std::vector<Shot> shots;
    for (int level = 1; level <= 3; ++level)
        for (int location = 0; location < 4; ++location)
            shots.push_back({level, location});
    return shots;
}

// Test names have to be unique and made of letters, digits and underscores, such as Level2Dubai.
std::string shotName(const ::testing::TestParamInfo<Shot>& info) {
    static const char* names[] = {"NewYork", "Amazon", "Dubai", "UK"};
    return "Level" + std::to_string(info.param.level) + names[info.param.location];
}

INSTANTIATE_TEST_SUITE_P(LevelsAndLocations, DrivingFrameDetail, ::testing::ValuesIn(allShots()), shotName);

} // namespace
