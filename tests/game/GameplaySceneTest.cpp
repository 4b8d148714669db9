/*
 * Loads the driving scene with the game's own content and steps it through simulated time,
 * checking the countdown, the drive under throttle and the creation of vehicles 0 to 11. These
 * checks share a fixture that stores the choice of vehicle before the level loads, then read the
 * state of the running GamePlayManager. The run that times out goes through the built executable
 * instead and is judged by its exit status and the saved keys it prints.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriverInput.h"

#include "support/TempDir.h"
#include "tests/game/DrivingSceneFixture.h"

using namespace skyramp;

namespace {

struct RealDrivingScene : skyramp::testing::DrivingSceneFixture {
    // The vehicle must be stored before the level loads, because loading picks the car from it: a
    // stored 3 gives a Loader named "Car3".
    GamePlayManager* load(int level, int vehicle) {
        saved::set(keys::Vehicle, vehicle);
        return loadLevel(level);
    }
};

} // namespace

TEST_F(RealDrivingScene, LevelOneCountsDownThenTheCarDrivesUnderThrottle) {
    GamePlayManager* gm = load(1, 3);
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(gm->Loader, nullptr);
    EXPECT_EQ(gm->Loader->name(), "Car3");
    EXPECT_TRUE(gm->isSequenceRunning("activecounter1"));
    EXPECT_FALSE(engine.log().contains("not loaded")) << "every shipped level and vehicle file loads";
    run(2.0f);
    EXPECT_FALSE(gm->Camera_Find->getComponent<Camera>()->enabled()) << "the countdown has its own camera";
    EXPECT_FALSE(gm->controlpanel->activeInHierarchy());
    // By now 2.0 + 5.5 = 7.5 simulated seconds have passed, enough for the countdown to end and
    // set istart.
    run(5.5f);
    ASSERT_TRUE(gm->istart);
    EXPECT_TRUE(gm->controlpanel->activeInHierarchy());

    engine.system<VehicleInputSystem>()->raw.gasButton = true;
    run(4.0f);
    EXPECT_GT(gm->KMH, 40.0f);
    EXPECT_EQ(gm->KMHtext->text, std::to_string(int(std::lround(gm->KMH))) + "KMH");
    EXPECT_GT(gm->Loader->position().z, 20.0f) << "the car drove along the deck";
    EXPECT_GT(gm->Loader->position().y, 99.0f) << "and stays on it";
}

TEST_F(RealDrivingScene, EveryCareerLevelAndVehicleCanBeCreated) {
    // The levels cycle 1, 2, 3 as the vehicle rises: vehicle 0 gets level 1, vehicle 4 level 2,
    // vehicle 11 level 3.
    for (int vehicle = 0; vehicle < 12; ++vehicle) {
        GamePlayManager* gm = load(1 + vehicle % 3, vehicle);
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(gm->Loader, nullptr) << vehicle;
        EXPECT_NE(gm->Loader->getComponent<CarController>(), nullptr);
        ASSERT_NE(gm->Level, nullptr) << "level " << 1 + vehicle % 3;
        run(0.1f);
    }
    saved::set(keys::FreeMode, 1);
    GamePlayManager* gm = load(1, 0);
    EXPECT_EQ(gm->Loader->name(), "FreeModeCar");
    EXPECT_NE(engine.findWithTag("FreeModeMap"), nullptr);
}

TEST(DrivingFromTheCommandLine, LevelTwoRunsOutOfTime) {
    skyramp::testing::TempDir dir("drive");
    std::string cmd =
        std::string(SKYRAMP_EXE) + " --headless --data-dir " + dir.str() +
        " --scene GameplayPanel --set Level=2 --set Vehicle=3 --seconds 200 --print-keys 2>/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 4096> buf;
    // Reads until the pipe is empty before pclose, so the child is not left blocked on a full
    // pipe.
    for (size_t n; (n = fread(buf.data(), 1, buf.size(), pipe)) > 0;)
        out.append(buf.data(), n);
    int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(out.find(R"("GameOver":{"type":"string","value":"TimeUp"})"), std::string::npos) << out;
    EXPECT_NE(out.find(R"("Earning":{"type":"int","value":0})"), std::string::npos) << out;
}

TEST_F(RealDrivingScene, TheKeyboardCannotStartTheRunBeforeTheCountdownEnds) {
    GamePlayManager* gm = load(2, 0);
    const float startZ = gm->Loader->position().z;
    engine.system<VehicleInputSystem>()->raw.keyThrottle = 1.0f; // gas held from the first frame
    // The raw throttle stays set across frames, so the one assignment covers both this wait and
    // the next, 6.5 seconds in all.
    run(4.5f);
    EXPECT_LT(gm->Loader->position().z - startZ, 0.3f) << "held during the countdown";
    run(2.0f);
    EXPECT_TRUE(gm->istart);
    EXPECT_GT(gm->Loader->position().z - startZ, 2.0f);
}
