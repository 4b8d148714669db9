/*
 * Runs the level checks over the shipped level files and over a small sound level that is damaged
 * in one way per case. Levels come either from disk through loadLevelFile or from JSON text
 * through parseLevel; checkLevel judges one level and checkSetPieces compares several. Both return
 * lists of problem lines, which joined() turns into one string: an empty string means nothing was
 * found, and otherwise a case looks for its expected phrase inside it. The last test works on the
 * raw JSON instead, comparing layouts after the cosmetic keys are stripped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/LevelChecker.h"
#include "content/loaders/LevelFile.h"

using namespace skyramp::content;
namespace fs = std::filesystem;

namespace {

// Built from a compile-time macro, so the levels are found whatever directory the test is started
// from.
const fs::path kLevels = fs::path(SKYRAMP_SOURCE_DIR) / "content" / "levels";

// Directory iteration has no specified order, so the paths are sorted to keep failures in the same
// order from run to run.
std::vector<fs::path> levelFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kLevels))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Each line gets its own newline and indent in front, so an empty list gives exactly "" and the
// tests can compare with that to mean "no problems".
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += "\n  " + l;
    return out;
}

// A sound small level; each case below breaks one thing in it.
const char* kSound = R"({"timeLimit": 60, "setPiece": {"name": "Test Jump"},
  "tracks": [{"start": [0, 100, 0], "segments": [
    {"type": "straight", "length": 60, "save": true, "items": [{"tag": "Star", "at": 0.5}]},
    {"type": "ramp", "length": 20, "height": 3, "setPiece": true},
    {"type": "gap", "length": 20, "drop": 3, "setPiece": true},
    {"type": "straight", "length": 40},
    {"type": "finish"}]}]})";

} // namespace

// Covers career levels and any other level in the folder. The career flag goes to checkLevel with
// each one, and only career levels are kept for the comparison across levels.
TEST(LevelChecker, EveryShippedLevelIsSound) {
    std::vector<LevelFile> career;
    for (const fs::path& file : levelFiles()) {
        LevelLoad load = loadLevelFile(file);
        ASSERT_TRUE(load.level) << load.error;
        const bool isCareer = isCareerLevelFile(file);
        EXPECT_EQ(joined(checkLevel(*load.level, isCareer)), "") << file.filename();
        // Moving is fine here because the checks on this level are done and load is not read
        // again.
        if (isCareer)
            career.push_back(std::move(*load.level));
    }
    ASSERT_EQ(career.size(), 20u);
    std::vector<const LevelFile*> all;
    int withShortcut = 0;
    // The pointers are taken only now that career has stopped growing. Taken in the loop above,
    // they would dangle as soon as push_back reallocated the vector.
    for (const LevelFile& l : career) {
        all.push_back(&l);
        withShortcut += l.riskyLine.empty() ? 0 : 1;
    }
    EXPECT_EQ(joined(checkSetPieces(all)), "") << "every level has a set piece of its own";
    // Twenty levels divided by three is 6.67, which rounds up to 7.
    EXPECT_GE(withShortcut, 7) << "a third of the levels have a faster, riskier line";
}

// Across levels: a set piece's name or its form (segment kinds and shapes) used twice.
TEST(LevelChecker, FindsRepeatedSetPieces) {
    // Builds a level with the segments of kSound, leaving only the name and the gap length open. A
    // gap of 20 therefore repeats the form of kSound, while 30 gives a form of its own.
    auto jump = [](const char* name, int gap) {
        return std::string(R"({"timeLimit": 60, "setPiece": {"name": ")") + name + R"("},
          "tracks": [{"start": [0, 100, 0], "segments": [
            {"type": "straight", "length": 60},
            {"type": "ramp", "length": 20, "height": 3, "setPiece": true},
            {"type": "gap", "length": )" +
               std::to_string(gap) + R"(, "drop": 3, "setPiece": true},
            {"type": "straight", "length": 40}, {"type": "finish"}]}]})";
    };
    struct Case {
        const char* what;
        std::string other;
        const char* expected;
    };
    // Name and form are varied separately, so each rule is seen to fire alone: the second case
    // shares only the name, the third only the form (ramp 20 long and 3 high, gap 20 long with a
    // drop of 3).
    const Case cases[] = {
        {"another name and a longer gap", jump("Other Jump", 30), ""},
        {"the same name", jump("Test Jump", 30),
         "level1.json and level2.json share the set piece name \"Test Jump\""},
        {"the same form under another name", jump("Other Jump", 20),
         "repeat one set piece (ramp len20 h3, gap len20 drop3) as \"Test Jump\" and \"Other Jump\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelLoad a = parseLevel(kSound, "level1.json");
        LevelLoad b = parseLevel(c.other, "level2.json");
        // Both levels are dereferenced below, so a failed parse has to end the test here.
        ASSERT_TRUE(a.level && b.level) << a.error << b.error;
        const std::string problems = joined(checkSetPieces({&*a.level, &*b.level}));
        // An empty expectation needs its own branch: find("") succeeds at position 0 in any
        // string, so the search would pass whatever was reported.
        if (std::string(c.expected).empty())
            EXPECT_EQ(problems, "");
        else
            EXPECT_NE(problems.find(c.expected), std::string::npos) << problems;
    }
}

TEST(LevelChecker, FindsEachKindOfMistake) {
    struct Case {
        const char* what;
        // Edits a freshly parsed level in place, after the loader has accepted it, so the fault
        // reaches checkLevel without the loader having a say.
        std::function<void(LevelFile&)> breakIt;
        const char* expected;
    };
    // The first case changes nothing and expects no problems, which shows that the messages in the
    // other cases come from their edits and not from kSound itself.
    const Case cases[] = {
        {"sound", [](LevelFile&) {}, ""},
        {"no fail zone", [](LevelFile& l) { l.failZones.clear(); }, "no fail zone under the driving line"},
        {"a fail zone too small", [](LevelFile& l) { l.failZones[0].size.z = 50.0f; }, "no fail zone under"},
        {"a save point off the line",
         [](LevelFile& l) {
             for (LevelProp& p : l.props)
                 if (p.tag == "Savepoint")
                     p.pose.position.x += 30.0f;
         },
         "is off the driving line"},
        {"a star in the sky",
         [](LevelFile& l) {
             // The star hangs 60 above the start height of 100.
             l.props.push_back({"Star", "HighStar", {{0, 160, 30}, {}}, {1.5f, 1.5f, 1.5f}});
         },
         "\"Star\" prop \"HighStar\" at (0, 160, 30) floats out of reach"},
        {"a trigger far away",
         [](LevelFile& l) {
             l.triggers.push_back({"qv", "Lost", {{300, 100, 0}, {}}, {5, 5, 5}});
         },
         "\"qv\" trigger \"Lost\""},
        {"the line stops short of the finish",
         [](LevelFile& l) { l.drivingLine.resize(l.drivingLine.size() / 2); },
         "never runs through the \"Finish\""},
        {"the line runs off into the air",
         [](LevelFile& l) { l.drivingLine.push_back(l.drivingLine.back() + glm::vec3(0, 0, 200)); },
         "leaves every surface"},
        {"the line starts elsewhere", [](LevelFile& l) { l.start.position.x = 40.0f; },
         "away from the start"},
        {"a pedestrian on the line",
         [](LevelFile& l) {
             // The pedestrian stands 1.5 to the side of a line point and is still reported: being
             // near the line is enough.
             const glm::vec3 onLine = l.drivingLine[l.drivingLine.size() / 3] - glm::vec3(1.5f, 1.0f, 0.0f);
             l.props.push_back({"StickMan", "2", {onLine, {}}, {0.6f, 1.8f, 0.6f}});
         },
         "the pedestrian \"2\" at"},
        {"no set piece", [](LevelFile& l) { l.setPiece.reset(); }, "the level has no set piece"},
        {"a street set piece without a street", [](LevelFile& l) { l.setPiece->name = "Main Street"; },
         "the set piece \"Main Street\" needs street scenery"},
        {"a set piece that needs roofs it does not have",
         [](LevelFile& l) { l.setPiece->needs = {"rooftops"}; }, "needs rooftops scenery"},
        {"a shortcut line into the air",
         [](LevelFile& l) {
             // The shortcut is a copy of the driving line with one stray point put in the middle,
             // so the driving line itself stays sound.
             l.riskyLine = l.drivingLine;
             l.riskyLine.insert(l.riskyLine.begin() + long(l.riskyLine.size() / 2), glm::vec3(200, 100, 100));
         },
         "the shortcut line leaves every surface"},
        {"a pedestrian on the shortcut line",
         [](LevelFile& l) {
             l.riskyLine = l.drivingLine;
             const glm::vec3 off = l.drivingLine[l.drivingLine.size() / 3] + glm::vec3(6.0f, 0.0f, 0.0f);
             // The detour point goes directly after the line point it was derived from, hence the
             // + 1, so the shortcut swings 6 to the side and comes back. The pedestrian is half a
             // unit from the detour but 5.5 to the side of that driving line point.
             l.riskyLine.insert(l.riskyLine.begin() + long(l.drivingLine.size() / 3) + 1, off);
             l.props.push_back(
                 {"StickMan", "3", {off - glm::vec3(0.5f, 1.0f, 0.0f), {}}, {0.6f, 1.8f, 0.6f}});
         },
         "the pedestrian \"3\" at"},
        {"a pedestrian meant to be hit",
         [](LevelFile& l) {
             const glm::vec3 onLine = l.drivingLine[l.drivingLine.size() / 3] - glm::vec3(0.0f, 1.0f, 0.0f);
             // The trailing true marks the pedestrian as one that may be hit. It stands squarely
             // on the line, closer than the reported one above, and must still give no problem.
             l.props.push_back({"StickMan", "2", {onLine, {}}, {0.6f, 1.8f, 0.6f}, true});
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Parsed anew for each case, so one case's damage can't leak into the next.
        LevelLoad load = parseLevel(kSound, "level1.json");
        ASSERT_TRUE(load.level) << load.error;
        c.breakIt(*load.level);
        const std::string problems = joined(checkLevel(*load.level, true));
        if (std::string(c.expected).empty())
            EXPECT_EQ(problems, "");
        else
            EXPECT_NE(problems.find(c.expected), std::string::npos) << problems;
    }
}

// Two files with the same track and props but other colours or another time limit are one
// level twice.
TEST(LevelLayouts, NoTwoLevelFilesShareALayout) {
    // A std::function rather than a plain auto lambda, because the body calls itself through the
    // captured name. Keys are erased at every depth, so a colour on a nested piece goes as well as
    // the time limit at the top.
    std::function<void(nlohmann::json&)> strip = [&](nlohmann::json& j) {
        if (j.is_object()) {
            for (const char* key : {"color", "railColor", "timeLimit", "label"})
                j.erase(key);
            for (auto& [key, value] : j.items())
                strip(value);
        } else if (j.is_array()) {
            for (auto& value : j)
                strip(value);
        }
    };
    std::map<std::string, std::string> seen; // layout -> file
    for (const fs::path& file : levelFiles()) {
        std::ifstream in(file);
        nlohmann::json j = nlohmann::json::parse(in);
        strip(j);
        // The JSON library keeps object keys sorted by default, so two files that differ only in
        // key order or whitespace give the same text.
        const std::string layout = j.dump();
        // emplace leaves an existing entry alone, so on a clash it->second is still the earlier
        // file with this layout, which the message names.
        auto [it, fresh] = seen.emplace(layout, file.filename().string());
        EXPECT_TRUE(fresh) << file.filename() << " has the layout of " << it->second;
    }
    // Also fails if the folder is empty or short of levels, where the loop above would have
    // nothing to object to.
    EXPECT_GE(seen.size(), 21u) << "twenty career levels and the free-roam map";
}
