/*
 * Tests the picture drawn of a level and the command that writes it to a file. The picture is
 * judged by counting pixels of the exact colours used for its markings, and the command by running
 * the real executable and reading its exit code.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

#include "content/LevelCatalog.h"
#include "content/LevelMap.h"

using namespace skyramp;

namespace {

// Walks the pixels four bytes at a time and ignores alpha. The match is exact, so blended edge
// pixels are not counted, and the expected numbers are therefore lower bounds.
size_t countColour(const Image& image, glm::u8vec3 c) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        n += image.rgba[i] == c.r && image.rgba[i + 1] == c.g && image.rgba[i + 2] == c.b;
    return n;
}

int exitCodeOf(const std::string& arguments) {
    const int status = std::system((std::string(SKYRAMP_EXE) + " " + arguments + " 2>/dev/null").c_str());
    // An abnormal end gives -1, which matches none of the codes expected below.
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
    // The catalogue's level is const, so the line is cleared in a copy. This shows that the yellow
    // counted above came from the line.
    content::LevelFile empty = *level;
    empty.drivingLine.clear();
    EXPECT_EQ(countColour(content::drawLevelMap(empty, 600), {240, 200, 0}), 0u) << "no line, no yellow";
}

TEST(LevelMap, TheCommandWritesAPngOrSaysWhatIsWrong) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "skyramp-level-map-test.png";
    // A file left by an earlier run would satisfy the size check even if the command wrote
    // nothing.
    std::filesystem::remove(file);
    EXPECT_EQ(exitCodeOf("--level-map 3 " + file.string()), 0);
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    EXPECT_EQ(exitCodeOf("--level-map 0 " + file.string()), 0) << "0 is the free-roam map";
    EXPECT_EQ(exitCodeOf("--level-map 77 " + file.string()), 1) << "no such level";
    EXPECT_EQ(exitCodeOf("--level-map three " + file.string()), 2) << "not a number";
    EXPECT_EQ(exitCodeOf("--level-map 3"), 2) << "no file";
    std::filesystem::remove(file);
}
