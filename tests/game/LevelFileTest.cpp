/*
 * Checks what the level loader accepts, what it refuses and how it words a refusal. Most tests
 * start from one valid JSON text, change a small part by text replacement or insertion, and parse
 * the result under a chosen file name. That name matters: a numbered level name brings in the
 * career rules on time limit and finish, while freemode.json is let off them. A refused level
 * comes back empty with an error naming the file, the entry and the field. The last test loads the
 * shipped files themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "content/loaders/LevelFile.h"
#include "core/Tags.h"

using namespace skyramp::content;

namespace {

// Other tests find pieces of this text by exact spelling and spacing, and refer to entries by
// index, so reformatting or reordering it breaks them. Its values also sit within the rules being
// tested: star times rise from 40 to 60 inside a limit of 90, and the road has three banking
// values for its three path points.
const char* kValid = R"({
  "label": "Level 1", "timeLimit": 90,
  "starTimes": {"gold": 40, "silver": 50, "bronze": 60},
  "start": {"position": [0, 1, 0], "rotation": [0, 90, 0]},
  "idleStart": {"position": [3, 0, 0]},
  "pieces": [
    {"shape": "box", "name": "Deck", "pose": {"position": [0, 0, 50]}, "size": [20, 1, 120], "color": "#406080",
     "mirror": 0.4},
    {"shape": "road", "path": [[0, 0, 0], [0, 5, 40], [10, 5, 80]], "banking": [0, 10, 0], "width": 12},
    {"shape": "loop", "pose": {"position": [0, 0, 200]}, "radius": 12,
     "cameraPoints": [{"position": [20, 10, 200]}, {"position": [-20, 10, 200]}]}
  ],
  "triggers": [{"tag": "Finish", "pose": {"position": [0, 2, 110]}, "size": [20, 4, 2]}],
  "props": [{"tag": "Star", "pose": {"position": [0, 1, 30]}}],
  "failZones": [{"pose": {"position": [0, -30, 0]}, "size": [1000, 10, 1000]}],
  "drivingLine": [[0, 1, 0], [0, 1, 110]]
})";

} // namespace

TEST(LevelFile, ReadsEveryKindOfEntry) {
    auto r = parseLevel(kValid, "level1.json");
    ASSERT_TRUE(r.level) << r.error;
    const LevelFile& l = *r.level;
    EXPECT_EQ(l.label, "Level 1");
    EXPECT_FLOAT_EQ(l.timeLimit, 90);
    EXPECT_FLOAT_EQ(l.starTimes.gold, 40);
    EXPECT_FLOAT_EQ(l.starTimes.silver, 50);
    EXPECT_FLOAT_EQ(l.starTimes.bronze, 60);
    EXPECT_FLOAT_EQ(l.start.euler.y, 90);
    // The piece count must hold before the indexed reads below, so a shortfall ends the test.
    ASSERT_EQ(l.pieces.size(), 3u);
    EXPECT_EQ(l.pieces[0].shape, LevelPiece::Shape::Box);
    // The blue part of #406080 is hex 80, which is 128, so the stored value is 128 / 255, about
    // 0.502.
    EXPECT_NEAR(l.pieces[0].color.b, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(l.pieces[0].mirror, 0.4f);
    EXPECT_FLOAT_EQ(l.pieces[1].mirror, 0.0f) << "matt unless asked";
    EXPECT_EQ(l.pieces[1].path.size(), 3u);
    EXPECT_EQ(l.pieces[2].cameraPoints.size(), 2u);
    EXPECT_EQ(l.triggers[0].name, "Finish") << "unnamed entries are named after their tag";
    EXPECT_EQ(l.props[0].tag, "Star");
    EXPECT_EQ(l.failZones.size(), 1u);
    EXPECT_EQ(l.drivingLine.size(), 2u);
}

// The loader accepts exactly the catalogue's tags in each list: every catalogue tag loads, and the
// case twin or the other list's tag is refused.
TEST(LevelFile, AcceptsTheTagCatalogueAndNothingElse) {
    // Puts one extra entry at the front of the named list and reports whether the level still
    // loads. The original entries stay, including the "Finish" trigger a career level needs, so
    // the new tag alone decides the result. The trailing comma and space join the new entry to the
    // one that was first.
    auto loads = [](const char* list, std::string_view tag) {
        std::string text = kValid;
        const std::string from = std::string("\"") + list + "\": [";
        text.insert(text.find(from) + from.size(),
                    "{\"tag\": \"" + std::string(tag) +
                        "\", \"pose\": {\"position\": [0, 1, 5]}, \"size\": [2, 2, 2]}, ");
        return bool(parseLevel(text, "level1.json").level);
    };
    for (std::string_view tag : skyramp::tags::kTriggerTags)
        EXPECT_TRUE(loads("triggers", tag)) << tag;
    for (std::string_view tag : skyramp::tags::kPropTags)
        EXPECT_TRUE(loads("props", tag)) << tag;
    // The two save-point tags differ only in the case of one letter, and each belongs to one list.
    // Matching without regard to case would let both through in both places.
    EXPECT_TRUE(loads("triggers", "SavePoint"));
    EXPECT_FALSE(loads("triggers", "Savepoint")) << "the save-point prop is not a trigger volume";
    EXPECT_TRUE(loads("props", "Savepoint"));
    EXPECT_FALSE(loads("props", "SavePoint")) << "the save-point gate is not a prop";
    EXPECT_FALSE(loads("triggers", "Star"));
    EXPECT_FALSE(loads("props", "Finish"));
}

TEST(LevelFile, ProblemsNameTheFileTheEntryAndTheField) {
    // Replaces the first occurrence of from in kValid with to; expected is a part of the error,
    // not necessarily the whole of it.
    struct Case {
        std::string from, to;
        const char* expected;
    };
    // Some cases sit close to a limit. 1e400 is too large for a double, so the JSON parser refuses
    // it, while 1e300 parses and is refused by the range check. 3e38 would fit in a float and is
    // refused too, so the bound is tighter than the type. The path point [0, 5, 0] is directly
    // above [0, 0, 0] and still counts as lying on it: a difference in height alone is not enough.
    // The twenty-one digit pedestrian name is ten times 2 to the 64th, which wrapping 64-bit
    // arithmetic would turn into 0, a valid colour.
    const Case cases[] = {
        {R"("tag": "Finish")", R"("tag": "finish")", "level1.json: triggers[0].tag: unknown tag 'finish'"},
        {R"("tag": "Star")", R"("tag": "Coin")", "props[0].tag: unknown tag 'Coin'"},
        {R"("size": [20, 1, 120])", R"("size": [20, 1])", "pieces[0].size: expected three numbers"},
        {R"("shape": "box")", R"("shape": "cube")", "pieces[0].shape: unknown shape 'cube'"},
        {R"("timeLimit": 90)", R"("timeLimit": "90")", "level1.json: timeLimit: expected a number"},
        {R"("radius": 12)", R"("radius": -1)", "pieces[2].radius: radius and width must be above 0"},
        {R"("banking": [0, 10, 0])", R"("banking": [0, 10])",
         "pieces[1].banking: needs one value per path point"},
        {R"("path": [[0, 0, 0], [0, 5, 40], [10, 5, 80]])", R"("path": [[0, 0, 0], [0, 0, 0], [10, 5, 80]])",
         "pieces[1].path[1]: lies on the point before it"},
        {R"("path": [[0, 0, 0], [0, 5, 40], [10, 5, 80]])", R"("path": [[0, 0, 0], [0, 5, 0], [10, 5, 80]])",
         "pieces[1].path[1]: lies on the point before it"},
        {R"("color": "#406080")", R"("color": "blue")", "pieces[0].color: expected a colour"},
        {R"("start": {"position": [0, 1, 0], "rotation": [0, 90, 0]},)", "", "level1.json: start: missing"},
        {R"("size": [1000, 10, 1000])", R"("size": [1000, 0, 1000])",
         "failZones[0].size: every size must be above 0"},
        {R"("drivingLine": [[0, 1, 0], [0, 1, 110]])", R"("drivingLine": [[0, 1, 0], 7])",
         "drivingLine[1]: expected three numbers"},
        {R"("label": "Level 1",)", R"("label": "Level 1",,)", "level1.json: not valid JSON"},
        {R"("tag": "Star")", R"("tag": "StickMan", "name": "184467440737095516160")",
         "props[0].name: a pedestrian's colour must be 0 to 5"},
        {R"("tag": "Star")", R"("tag": "StickMan", "name": "6")", "props[0].name: a pedestrian's colour"},
        // Numbers that overflow, time limits, finish, driving line, bounds and colours.
        {R"("radius": 12)", R"("radius": 1e400)", "level1.json: not valid JSON"},
        {R"("radius": 12)", R"("radius": 1e300)", "pieces[2].radius: the number 1e+300 is out of range"},
        {R"("size": [20, 1, 120])", R"("size": [20, 1, 3e38])", "pieces[0].size: the number"},
        {R"("position": [0, 0, 50])", R"("position": [0, 0, -250000])",
         "pieces[0].pose.position: the number"},
        {R"("banking": [0, 10, 0])", R"("banking": [0, 1e39, 0])", "pieces[1].banking[1]: the number"},
        {R"("timeLimit": 90)", R"("timeLimit": 0)", "level1.json: timeLimit: must be above 0 seconds"},
        {R"("timeLimit": 90)", R"("timeLimit": -5)", "level1.json: timeLimit: must be above 0 seconds"},
        {R"("timeLimit": 90)", R"("timeLimit": 1e309)", "level1.json: not valid JSON"},
        {R"("label": "Level 1", "timeLimit": 90,)", R"("label": "Level 1",)",
         "level1.json: timeLimit: missing"},
        {R"("tag": "Finish")", R"("tag": "SavePoint")",
         "level1.json: triggers: a career level needs a \"Finish\""},
        {R"("drivingLine": [[0, 1, 0], [0, 1, 110]])", R"("drivingLine": [[0, 1, 0]])",
         "level1.json: drivingLine: a driving line needs at least two points"},
        {R"("color": "#406080")", R"("color": "#40608")", "pieces[0].color: expected a colour"},
        {R"("color": "#406080")", R"("color": "#406080ff")", "pieces[0].color: expected a colour"},
        {R"("color": "#406080")", R"("color": "#-1-2-3")", "pieces[0].color: expected a colour"},
        {R"("color": "#406080")", R"("color": "#4060zz")", "pieces[0].color: expected a colour"},
        {R"("mirror": 0.4)", R"("mirror": 1.5)", "pieces[0].mirror: a mirror finish is 0 (none) to 1"},
        {R"("mirror": 0.4)", R"("mirror": -0.1)", "pieces[0].mirror: a mirror finish"},
        {R"("mirror": 0.4)", R"("mirror": "shiny")", "pieces[0].mirror: expected a number"},
        // Star times: three times, gold the fastest, all inside the limit.
        {R"("starTimes": {"gold": 40, "silver": 50, "bronze": 60})", R"("starTimes": [40, 50, 60])",
         "level1.json: starTimes: expected an object"},
        {R"("silver": 50, )", "", "level1.json: starTimes.silver: missing"},
        {R"("gold": 40)", R"("gold": "fast")", "level1.json: starTimes.gold: expected a number"},
        {R"("gold": 40)", R"("gold": 0)", "level1.json: starTimes.gold: must be above 0 seconds"},
        {R"("silver": 50)", R"("silver": 30)", "level1.json: starTimes.silver: must not be faster than gold"},
        {R"("bronze": 60)", R"("bronze": 45)",
         "level1.json: starTimes.bronze: must not be faster than silver"},
        {R"("bronze": 60)", R"("bronze": 95)",
         "level1.json: starTimes.bronze: must be inside the time limit of 90 s"},
    };
    // Points 0 to 5000 make 5001 entries, one more than allowed. Each has its own z, so no two
    // neighbours coincide, and the closing bracket is added where the case is built.
    std::string crowded = R"("drivingLine": [)";
    for (int i = 0; i < 5001; ++i)
        crowded += std::string(i ? ", " : "") + "[0, 1, " + std::to_string(i) + "]";
    const Case overlong{R"("drivingLine": [[0, 1, 0], [0, 1, 110]])", crowded + "]",
                        "drivingLine: a list of 5001 entries (at most 5000)"};
    for (const Case& c : cases) {
        std::string text = kValid;
        size_t at = text.find(c.from);
        // Stops with the text that was not found if kValid has changed and a case no longer
        // matches it; replace() would otherwise throw for a position past the end.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        auto r = parseLevel(text, "level1.json");
        // A refusal has two halves: no level is handed back, and the error says why.
        EXPECT_FALSE(r.level) << c.expected;
        EXPECT_NE(r.error.find(c.expected), std::string::npos)
            << "wanted: " << c.expected << "\n got: " << r.error;
    }
    // The same replacement as in the loop, for the one case whose text is generated.
    std::string text = kValid;
    text.replace(text.find(overlong.from), overlong.from.size(), overlong.to);
    EXPECT_NE(parseLevel(text, "level1.json").error.find(overlong.expected), std::string::npos);
}

TEST(LevelFile, TheFreeRoamMapNeedsNoClockAndNoFinish) {
    std::string text = kValid;
    // The counts 16 and 15 are the lengths of the two searched strings, comma included in the
    // first. They must change along with the strings, or the replacement leaves or eats
    // characters.
    text.replace(text.find(R"("timeLimit": 90,)"), 16, "");
    text.replace(text.find(R"("tag": "Finish")"), 15, R"("tag": "SavePoint")");
    // The star times are still in the text at this point. Without a time limit they have nothing
    // to be measured against, so even the free-roam map is refused until they are removed below.
    auto timed = parseLevel(text, "freemode.json");
    EXPECT_NE(timed.error.find("freemode.json: starTimes: only a level with a time limit has star times"),
              std::string::npos)
        << timed.error;
    const std::string stars = R"("starTimes": {"gold": 40, "silver": 50, "bronze": 60},)";
    text.replace(text.find(stars), stars.size(), "");
    auto r = parseLevel(text, "freemode.json");
    ASSERT_TRUE(r.level) << r.error;
    // A missing time limit is read as 0, a value the loader refuses when a career file states it,
    // so 0 can stand for "no clock".
    EXPECT_EQ(r.level->timeLimit, 0.0f);
    EXPECT_FALSE(r.level->starTimes.given());
    // A career name is "level" followed by a number: no digits at all, or a letter before them,
    // does not count.
    EXPECT_TRUE(isCareerLevelFile("level12.json"));
    EXPECT_FALSE(isCareerLevelFile("freemode.json"));
    EXPECT_FALSE(isCareerLevelFile("level.json"));
    EXPECT_FALSE(isCareerLevelFile("levelx1.json"));
}

TEST(LevelFile, MissingFileIsAClearError) {
    auto r = loadLevelFile("/nonexistent/level9.json");
    EXPECT_FALSE(r.level);
    // The error begins with the path as it was passed in, folders included, and the call returns
    // it instead of throwing.
    EXPECT_EQ(r.error, "/nonexistent/level9.json: cannot be read");
}

TEST(LevelFile, EveryShippedLevelLoads) {
    namespace fs = std::filesystem;
    // Counts the JSON files seen, because a loop over an empty folder would pass without checking
    // anything.
    int found = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(SKYRAMP_SOURCE_DIR) / "content/levels")) {
        if (entry.path().extension() != ".json")
            continue;
        ++found;
        auto r = loadLevelFile(entry.path());
        // Ends the whole test at the first file that fails to load, since the checks below
        // dereference the level.
        ASSERT_TRUE(r.level) << r.error;
        EXPECT_GE(r.level->drivingLine.size(), 2u) << entry.path();
        // The free-roam map has to load and have a driving line, but is let off the clock, the
        // star times and the finish.
        if (entry.path().stem() != "freemode") {
            EXPECT_GT(r.level->timeLimit, 0) << entry.path();
            EXPECT_TRUE(r.level->starTimes.given()) << entry.path() << " has no star times";
            EXPECT_TRUE(std::any_of(r.level->triggers.begin(), r.level->triggers.end(),
                                    [](auto& t) { return t.tag == "Finish"; }))
                << entry.path() << " has no finish";
        }
    }
    EXPECT_GE(found, 4);
}
