/*
 * Checks the drawn level map by counting pixels of the exact colours used for its parts, and
 * checks the command that writes it by exit code and file size. Levels come from the game's
 * catalogue; copies with a part removed show that a colour disappears together with the data
 * behind it. The bottom 160 rows of an image hold the height profile and the rows above it the top
 * view, so some measurements are limited to one of the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

#include "content/LevelCatalog.h"
#include "content/LevelMap.h"

using namespace skyramp;

namespace {

// Only exact matches count: a pixel blended with its surroundings is left out, and alpha is
// ignored. The thresholds in the tests are therefore minimums, not areas.
size_t countColour(const Image& image, glm::u8vec3 c) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        n += image.rgba[i] == c.r && image.rgba[i + 1] == c.g && image.rgba[i + 2] == c.b;
    return n;
}

// system() returns a wait status, not the exit code, so it has to be unpacked. A program ended by
// a signal gives -1, which matches none of the codes expected below.
int exitCodeOf(const std::string& arguments) {
    const int status = std::system((std::string(SKYRAMP_EXE) + " " + arguments + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(LevelMap, ShowsTheRoadTheLineTheStartTheSavePointsAndTheFinish) {
    const content::LevelFile* level = content::gameLevels().level(1);
    ASSERT_NE(level, nullptr);
    const Image map = content::drawLevelMap(*level, 600);
    EXPECT_EQ(map.width, 600);
    EXPECT_GT(map.height, 160) << "the top view above the 160-pixel profile";
    EXPECT_GT(countColour(map, {240, 200, 0}), 500u) << "the driving line";
    EXPECT_GT(countColour(map, {30, 80, 220}), 50u) << "the start";
    EXPECT_GT(countColour(map, {30, 170, 60}), 100u) << "the save points";
    EXPECT_GT(countColour(map, {210, 30, 40}), 30u) << "the finish";
    // Works on a copy, as the level belongs to the catalogue. With the line gone no yellow may
    // remain, so the count above can't have come from some other part of the map.
    content::LevelFile empty = *level;
    empty.drivingLine.clear();
    EXPECT_EQ(countColour(content::drawLevelMap(empty, 600), {240, 200, 0}), 0u) << "no line, no yellow";
}

// The longest run of a colour along one row of the image, from `fromRow` on.
int longestRun(const Image& image, glm::u8vec3 c, int fromRow, int toRow) {
    int best = 0;
    for (int y = fromRow; y < toRow; ++y) {
        int run = 0;
        for (int x = 0; x < image.width; ++x) {
            // Rows follow one another with four bytes per pixel: in an image 600 wide, pixel (2,
            // 1) starts at byte (600 + 2) * 4 = 2408.
            const uint8_t* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
            // Any other colour sets the run back to 0, and run is declared per row, so a run never
            // carries over an image edge.
            run = p[0] == c.r && p[1] == c.g && p[2] == c.b ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

// The scale bar is a round length that grows with the drawing; the profile carries its units;
// a level with a shortcut shows it beside the driving line, and the set piece is ringed.
TEST(LevelMap, HasAScaleBarUnitsTheShortcutAndTheSetPiece) {
    EXPECT_EQ(content::scaleBarMetres(900.0f), 200.0f);
    EXPECT_EQ(content::scaleBarMetres(300.0f), 50.0f);
    EXPECT_EQ(content::scaleBarMetres(20.0f), 10.0f) << "never under 10 m";
    const content::LevelFile* level = content::gameLevels().level(4);
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->riskyLine.empty());
    const glm::u8vec3 bar{20, 20, 28}, label{90, 80, 60};
    const Image small = content::drawLevelMap(*level, 600), large = content::drawLevelMap(*level, 1200);
    // Leaves out the 160 profile rows, so the run is measured in the top view alone.
    const int smallBar = longestRun(small, bar, 0, small.height - 160);
    const int largeBar = longestRun(large, bar, 0, large.height - 160);
    EXPECT_GT(smallBar, 600 / 10) << "a bar of a tenth of the width or more";
    // Doubling the width doubles the pixels per metre, so a bar of unchanged length should be
    // twice as long, give or take 3 pixels of rounding.
    EXPECT_NEAR(largeBar, smallBar * 2, 3) << "the same length in metres, twice the pixels";
    EXPECT_GT(longestRun(small, label, small.height - 160, small.height), 0) << "the profile's labels";
    EXPECT_GT(countColour(small, {230, 90, 20}), 100u) << "the shortcut line";
    EXPECT_GT(countColour(small, {200, 40, 200}), 50u) << "the set piece's ring";
    content::LevelFile plain = *level;
    plain.riskyLine.clear();
    plain.setPiece.reset();
    EXPECT_EQ(countColour(content::drawLevelMap(plain, 600), {230, 90, 20}), 0u);
    EXPECT_EQ(countColour(content::drawLevelMap(plain, 600), {200, 40, 200}), 0u);
}

TEST(LevelMap, TheCommandWritesAPngOrSaysWhatIsWrong) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "skyramp-level-map-test.png";
    // Clears any file left by an earlier run, so the size checked below belongs to the map written
    // now.
    std::filesystem::remove(file);
    EXPECT_EQ(exitCodeOf("--level-map 3 " + file.string()), 0);
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    EXPECT_EQ(exitCodeOf("--level-map 0 " + file.string()), 0) << "0 is the free-roam map";
    // The exit code tells two failures apart: 1 for a well-formed request for a level that does
    // not exist, 2 for arguments that can't be used.
    EXPECT_EQ(exitCodeOf("--level-map 77 " + file.string()), 1) << "no such level";
    EXPECT_EQ(exitCodeOf("--level-map three " + file.string()), 2) << "not a number";
    EXPECT_EQ(exitCodeOf("--level-map 3"), 2) << "no file";
    std::filesystem::remove(file);
}
