#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "support/GameRunner.h"
#include "support/TempDir.h"

namespace {

// The exit code stays -1 until a run fills it in. When the output held no valid JSON, keys is not
// an object, which the tests check before reading values.
struct GameRun {
    int exitCode = -1;
    nlohmann::json keys;
};

// Runs the game headless on a fresh data directory and reads the saved keys it prints at exit.
GameRun play(const std::string& args) {
    skyramp::testing::TempDir dir("script");
    skyramp::testing::GameRun game =
        skyramp::testing::runGame("--headless --data-dir " + dir.str() + " " + args + " --print-keys");
    GameRun run;
    run.exitCode = game.exitCode;
    const std::string& out = game.out;
    // Log lines may come before the keys, so the search runs from the end for a brace that opens a
    // line. If there is none, the whole output is parsed; the final false makes bad JSON give a
    // discarded value instead of an exception.
    size_t brace = out.rfind("\n{");
    run.keys =
        nlohmann::json::parse(brace == std::string::npos ? out : out.substr(brace + 1), nullptr, false);
    return run;
}

const std::string kExamples = std::string(SKYRAMP_SOURCE_DIR) + "/scripts/examples/";

// The revive play-throughs steer the car off a straight into the fail zone below. The game's
// own straights are railed, so they run on a designer's copy of the content whose level 1 and
// level 2 straights have no rails. The level 2 play-throughs fall three times, and three falls
// with their continues cost about 15 s of the clock, more than level 2's limit leaves: its copy
// has that much more time.
class UnrailedContent {
public:
    UnrailedContent() : dir_("unrailed") {
        namespace fs = std::filesystem;
        const fs::path from = fs::path(SKYRAMP_SOURCE_DIR) / "content";
        for (const char* sub : {"levels", "vehicles"})
            fs::copy(from / sub, dir_ / sub, fs::copy_options::recursive);
        for (const char* name : {"level1.json", "level2.json"}) {
            const fs::path file = dir_ / "levels" / name;
            nlohmann::json level = nlohmann::json::parse(std::ifstream(file));
            for (auto& track : level["tracks"])
                for (auto& segment : track["segments"])
                    if (segment["type"] == "straight")
                        segment["rails"] = false;
            if (std::string(name) == "level2.json")
                level["timeLimit"] = level["timeLimit"].get<double>() + 15.0;
            std::ofstream(file) << level.dump(1);
        }
    }
    std::string option() const { return " --content " + dir_.str() + " "; }

private:
    skyramp::testing::TempDir dir_;
};

} // namespace

TEST(ScriptedRun, AFallAfterTheFirstSavePointIsRevivedAndTheLevelStillCompletes) {
    UnrailedContent content;
    GameRun r = play("--scene GameplayPanel --set Level=1" + content.option() + "--script " + kExamples +
                     "level1-revive.script");
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_TRUE(r.keys.is_object());
    EXPECT_EQ(r.keys["GameOver"]["value"], "LevelComplete");
    EXPECT_GT(r.keys["Time"]["value"].get<int>(), 0);
}

TEST(ScriptedRun, NextOnTheResultsScreenContinuesInLevelTwoWithTheCoinsCredited) {
    GameRun r = play("--scene GameplayPanel --set Level=1 --set unlockedlevel=1 --autopilot --script " +
                     kExamples + "level1-next.script");
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_TRUE(r.keys.is_object());
    EXPECT_EQ(r.keys["Level"]["value"], 2);
    EXPECT_EQ(r.keys["unlockedlevel"]["value"], 2);
    // The results credited the level's 650 plus the time bonus of level 1's run.
    const int credited = r.keys["TotalEarning"]["value"].get<int>();
    // The bonus must lie strictly between 0 and 75, so totals from 651 to 724 pass, and crediting
    // the level twice would fail.
    EXPECT_GT(credited, 650);
    EXPECT_LT(credited, 650 + 75);
}

TEST(ScriptedRun, AFirstLaunchGoesFromTheSplashThroughTheMenusToTheEndOfLevelOne) {
    GameRun r = play("--script " + kExamples + "first-launch.script");
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_TRUE(r.keys.is_object());
    EXPECT_EQ(r.keys["avatarname"]["value"], "Ana");
    EXPECT_EQ(r.keys["CheckProfile"]["value"], 1);
    EXPECT_EQ(r.keys["GameOver"]["value"], "LevelComplete");
    EXPECT_GT(r.keys["TotalEarning"]["value"].get<int>(), 650);
}

// The ways on from the watch-ad offer once the lives are used up, each as a play-through that
// starts with level2-lives-used-up.script.
TEST(ScriptedRun, TheWatchAdOfferAlwaysLeadsOn) {
    struct Case {
        const char* script;
        const char* ads;
        const char* gameOver;
    };
    for (const Case& c :
         {Case{"level2-no-thanks", "--offline", "Crash"}, Case{"level2-no-thanks", "--ads nofill", "Crash"},
          Case{"level2-back-key", "--ads nofill", "Crash"},
          Case{"level2-watch-ad-twice", "--ads fill", "LevelComplete"}}) {
        UnrailedContent content;
        SCOPED_TRACE(std::string(c.script) + " " + c.ads);
        char tmpl[] = "/tmp/skyramp-joined-XXXXXX.script";
        int fd = mkstemps(tmpl, 7);
        ASSERT_GE(fd, 0);
        close(fd);
        {
            std::ofstream joined(tmpl);
            for (std::string part : {std::string("level2-lives-used-up"), std::string(c.script)})
                joined << std::ifstream(kExamples + part + ".script").rdbuf();
        }
        GameRun r = play(std::string("--scene GameplayPanel --set Level=2 ") + c.ads + content.option() +
                         "--script " + tmpl);
        EXPECT_EQ(r.exitCode, 0);
        ASSERT_TRUE(r.keys.is_object());
        EXPECT_EQ(r.keys["GameOver"]["value"], c.gameOver);
        std::remove(tmpl);
    }
}

// Driving level 1 with the keys leaves no on-screen driving button in what the screen shows; a
// click (a touch) brings them back.
TEST(ScriptedRun, KeysDriveWithTheRoadInFullViewAndATouchBringsTheButtonsBack) {
    skyramp::testing::TempDir dir("keys");
    const std::string script = dir.str() + "/keys.script";
    {
        std::ifstream in(kExamples + "level1-keys.script");
        std::ofstream out(script);
        for (std::string line; std::getline(in, line);)
            out << (line.rfind("screenshot ", 0) == 0 ? "screenshot " + dir.str() + "/" + line.substr(11)
                                                      : line)
                << "\n";
    }
    GameRun r =
        play("--scene GameplayPanel --set Level=1 --print-ui " + dir.str() + "/ui.jsonl --script " + script);
    ASSERT_EQ(r.exitCode, 0);
    auto shown = [&](const char* shot) {
        std::ifstream in(dir.str() + "/" + shot + ".ui.jsonl");
        EXPECT_TRUE(in.good()) << shot;
        std::vector<std::string> names;
        for (std::string line; std::getline(in, line);)
            names.push_back(nlohmann::json::parse(line)["name"].get<std::string>());
        return names;
    };
    const char* driving[] = {"LeftButton", "RightButton", "BrakeButton",
                             "GasButton",  "NitroButton", "RespawnButton"};
    auto lists = [](const std::vector<std::string>& names, const std::string& what) {
        for (const std::string& n : names)
            if (n.size() >= what.size() && n.compare(n.size() - what.size(), what.size(), what) == 0)
                return true;
        return false;
    };
    const std::vector<std::string> keys = shown("keys-driving.png"), touched = shown("touched.png");
    ASSERT_FALSE(keys.empty());
    EXPECT_TRUE(lists(keys, "TimeBox")) << "the HUD stays";
    for (const char* button : driving) {
        EXPECT_FALSE(lists(keys, button)) << button << " shown while the keys drive";
        EXPECT_TRUE(lists(touched, button)) << button << " not back after a touch";
    }
}
