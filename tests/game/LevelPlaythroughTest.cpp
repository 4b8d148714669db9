/*
 * Plays whole career levels with the autopilot and checks that they can be finished with the
 * expected score. Level one runs as a separate headless process, judged by the saved keys it
 * prints; levels two and three run inside the test through drive(), which steps the engine and
 * notes what happens along the way. The score is compared with the sum of the level's scoring
 * props, so missing a single one fails the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <regex>
#include <sys/wait.h>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "content/LevelCatalog.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/vehicle/DriverInput.h"
#include "support/TempDir.h"
#include "vehicle/HandleTyreGrip.h"

using namespace skyramp;

namespace {

// Points the props of a level are worth when the car drives through all of them.
int scoreOnOffer(const content::LevelFile& level) {
    // Tags not listed here add nothing. Two "Star" props and one "whitescoreprops", for example,
    // make 50 + 50 + 80 = 180.
    int total = 0;
    for (const content::LevelProp& p : level.props) {
        if (p.tag == "Star")
            total += 50;
        else if (p.tag == "scoreprops")
            total += 100;
        else if (p.tag == "whitescoreprops")
            total += 80;
        else if (p.tag == "goldscoreprops")
            total += 40;
    }
    return total;
}

// The defaults describe a failed run, with tyreGripOnAtEnd true on purpose: if the scene does not
// come up, drive() returns them unchanged and the checks on completion and grip fail.
struct Playthrough {
    int score = 0;
    bool completed = false;
    float slowestTimeScale = 1.0f;
    bool tyreGripWasOn = false;
    bool tyreGripOnAtEnd = true;
};

// Drives a career level with the autopilot in the real driving scene until the run ends.
Playthrough drive(int levelNumber) {
    Engine engine;
    engine.log().echoToStderr(false);
    content::assembleEngine(engine);
    content::registerAll(engine);
    engine.system<VehicleInputSystem>()->autopilot = true;
    // loadScene is given only a scene name, so the level and vehicle choices travel through the
    // saved keys and must be in place before it.
    saved::set(keys::Level, levelNumber);
    saved::set(keys::Vehicle, 0);
    engine.loadScene("GameplayPanel");
    Playthrough out;
    GamePlayManager* gm = GamePlayManager::instance;
    if (!gm || !gm->Loader)
        return out;
    auto* grip = gm->Loader->getComponent<HandleTyreGrip>();
    // At most 7200 steps of a sixtieth of a second, which is 120 seconds of play, so a car that
    // gets stuck can't hang the test.
    for (int frame = 0; frame < 120 * 60 && !gm->runEnded(); ++frame) {
        engine.runFrame(1.0f / 60);
        // Slow motion and grip come and go during a run, so the lowest time scale and whether grip
        // was ever on are gathered frame by frame; the state at the end would miss them.
        out.slowestTimeScale = std::min(out.slowestTimeScale, engine.time().timeScale());
        out.tyreGripWasOn = out.tyreGripWasOn || (grip && grip->enabled());
    }
    out.score = gm->gamescore;
    out.completed = saved::get(keys::GameOver) == "LevelComplete";
    out.tyreGripOnAtEnd = grip && grip->enabled();
    return out;
}

} // namespace

TEST(LevelPlaythrough, LevelOneIsCompletedFromTheCommandLine) {
    // A data directory of its own keeps the run away from saved progress left elsewhere.
    skyramp::testing::TempDir dir("level1");
    std::string cmd =
        std::string(SKYRAMP_EXE) + " --headless --data-dir " + dir.str() +
        " --scene GameplayPanel --set Level=1 --autopilot --seconds 300 --print-keys 2>/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 4096> buf;
    // Reads until the pipe closes, appending exactly the n bytes received, since the buffer has no
    // terminator.
    for (size_t n; (n = fread(buf.data(), 1, buf.size(), pipe)) > 0;)
        out.append(buf.data(), n);
    // pclose() also gives a wait status, so a normal exit is checked before the code is read.
    int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(out.find(R"("GameOver":{"type":"string","value":"LevelComplete"})"), std::string::npos) << out;
    EXPECT_NE(out.find(R"("Earning":{"type":"int","value":650})"), std::string::npos) << out;
    std::smatch time;
    // Must match before time[1] is converted below: an empty capture would make stoi throw.
    ASSERT_TRUE(std::regex_search(out, time, std::regex(R"re("Time":\{"type":"int","value":(-?\d+)\})re")))
        << out;
    EXPECT_GT(std::stoi(time[1]), 0) << "the finish is reached well inside the time limit";
}

TEST(LevelPlaythrough, LevelTwoCollectsEveryPropThroughTheGripZonesAndTheGapJump) {
    const content::LevelFile* level = content::gameLevels().level(2);
    ASSERT_NE(level, nullptr);
    Playthrough run = drive(2);
    EXPECT_TRUE(run.completed);
    // Guards the equality below, which would also hold as 0 == 0 if the level offered no points.
    EXPECT_GT(run.score, 0);
    EXPECT_EQ(run.score, scoreOnOffer(*level)) << "the driving line passes through every scoring prop";
    // The lowest scale of the whole run is compared, so this fails both if the slow motion is
    // missed and if something slows time further.
    EXPECT_FLOAT_EQ(run.slowestTimeScale, 0.35f) << "the gap jump is a slow-motion stunt zone";
    EXPECT_TRUE(run.tyreGripWasOn) << "the serpent is a tyre-grip zone";
    EXPECT_FALSE(run.tyreGripOnAtEnd) << "and the grip is switched off again before the jump";
}

TEST(LevelPlaythrough, LevelThreeRunsTheLoopSequenceAndCollectsEveryProp) {
    const content::LevelFile* level = content::gameLevels().level(3);
    ASSERT_NE(level, nullptr);
    Playthrough run = drive(3);
    EXPECT_TRUE(run.completed);
    EXPECT_GT(run.score, 0);
    EXPECT_EQ(run.score, scoreOnOffer(*level)) << "the driving line passes through every scoring prop";
    // Lower than the 0.35 of the stunt jump in level two, so ordinary slow motion of that kind
    // would not satisfy it.
    EXPECT_FLOAT_EQ(run.slowestTimeScale, 0.25f) << "the loop's camera sequence ran";
    EXPECT_TRUE(run.tyreGripWasOn);
    EXPECT_FALSE(run.tyreGripOnAtEnd);
}
