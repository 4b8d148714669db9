#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "content/LevelCatalog.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "game/DrivingSceneFixture.h"
#include "platform/input/OnScreenControls.h"
#include "platform/vehicle/DriverInput.h"
#include "vehicle/Autopilot.h"

using namespace skyramp;

namespace {

enum class Driver { Full, Casual, Buttons };

const char* driverName(Driver d) {
    switch (d) {
    case Driver::Full:
        return "full";
    case Driver::Casual:
        return "casual";
    case Driver::Buttons:
        return "buttons";
    }
    return "?";
}

// The garage's first, a middle and its last car: light and quick, middling, heavy and fast.
constexpr int kCars[] = {0, 6, 11};

struct CareerRun {
    int level;
    Driver driver;
    int car;
};

void PrintTo(const CareerRun& run, std::ostream* out) {
    *out << "level " << run.level << " " << driverName(run.driver) << " car " << run.car;
}

std::string runName(const ::testing::TestParamInfo<CareerRun>& info) {
    std::string d = driverName(info.param.driver);
    d[0] = char(std::toupper(d[0]));
    return "Level" + std::to_string(info.param.level) + d + "Car" + std::to_string(info.param.car);
}

class CareerLevelRun : public skyramp::testing::DrivingSceneFixture,
                       public ::testing::WithParamInterface<CareerRun> {};

// Every career level, played headless by each of the three drivers with three garage cars. The
// drivers take the free continues after a fall, as a player would. Each must finish inside the
// time limit. The line printed per run is what scripts/level-times.sh gathers.
TEST_P(CareerLevelRun, TheDriverFinishesInsideTheTimeLimit) {
    const CareerRun run = GetParam();
    const content::LevelFile* level = content::gameLevels().level(run.level);
    ASSERT_NE(level, nullptr);
    ASSERT_GT(level->timeLimit, 0.0f);
    auto* input = engine.system<VehicleInputSystem>();
    input->autopilot = true;
    input->casualAutopilot = run.driver == Driver::Casual;
    input->buttonAutopilot = run.driver == Driver::Buttons;
    saved::set(keys::Vehicle, run.car);
    ASSERT_NE(loadLevel(run.level), nullptr);
    ASSERT_NE(car, nullptr);
    const int lives = gm->PlayerHealth;

    std::ostringstream trace; // where the car was, every two seconds, for a failing run
    const int frames = int((level->timeLimit * 2.0f + 30.0f) * 60.0f);
    for (int frame = 0; frame < frames && !gm->runEnded(); ++frame) {
        engine.runFrame(1.0f / 60);
        if (frame % 120 == 0) {
            const Vec3 p = car->position();
            trace << " t" << frame / 60 << "s(" << int(p.x) << "," << int(p.y) << "," << int(p.z) << ")"
                  << int(gm->KMH) << "kmh";
        }
    }
    std::string outcome = saved::get(keys::GameOver);
    if (outcome.empty() && gm->ReviveWatchAD && gm->ReviveWatchAD->activeInHierarchy())
        outcome = "NoFreeContinueLeft"; // the offer waits for an ad or a give-up
    if (outcome.empty())
        outcome = "StillDriving";
    const bool finished = outcome == "LevelComplete";
    const float left = level->timeLimit - gm->finishSeconds(); // at the finish line
    std::printf("LEVEL-TIME level=%d driver=%s car=%d limit=%.1f used=%.2f left=%.2f outcome=%s "
                "falls=%d\n",
                run.level, driverName(run.driver), run.car, level->timeLimit,
                finished ? level->timeLimit - left : -1.0f, finished ? left : -1.0f, outcome.c_str(),
                lives - gm->PlayerHealth);
    EXPECT_TRUE(finished) << "ended as '" << outcome << "'; the car's path:" << trace.str();
}

std::vector<CareerRun> everyLevelDriverAndCar() {
    std::vector<CareerRun> runs;
    for (int level = 1; level <= 20; ++level)
        for (Driver driver : {Driver::Full, Driver::Casual, Driver::Buttons})
            for (int car : kCars)
                runs.push_back({level, driver, car});
    return runs;
}

INSTANTIATE_TEST_SUITE_P(AllTwenty, CareerLevelRun, ::testing::ValuesIn(everyLevelDriverAndCar()), runName);

} // namespace

namespace {

struct ButtonDriver : skyramp::testing::DrivingSceneFixture {};

// The button driver works the car through the on-screen buttons only, in taps a thumb can make:
// never left and right at once, each steering tap held for at least 0.1 s, gas and brake never
// together, no nitro; the car takes nothing from the keys either.
TEST_F(ButtonDriver, DrivesWithTheOnScreenButtonsOnly) {
    auto* input = engine.system<VehicleInputSystem>();
    input->autopilot = true;
    input->buttonAutopilot = true;
    ASSERT_NE(loadLevel(1), nullptr);
    std::map<DrivePedal::Role, DrivePedal*> pedals;
    for (DrivePedal* p : gm->controlpanel->getComponentsInChildren<DrivePedal>(true))
        pedals[p->role] = p;
    ASSERT_TRUE(pedals.count(DrivePedal::Role::Left) && pedals.count(DrivePedal::Role::Right));

    std::map<DrivePedal::Role, int> framesHeld;
    int shortestTap = 1 << 30, tap = 0;
    bool wasSteering = false;
    for (int frame = 0; frame < 60 * 60 && !gm->runEnding(); ++frame) {
        engine.runFrame(1.0f / 60);
        for (auto& [role, pedal] : pedals)
            if (pedal->held())
                ++framesHeld[role];
        const RawDriverInput& raw = input->raw;
        EXPECT_FALSE(raw.leftButton && raw.rightButton) << "frame " << frame;
        EXPECT_FALSE(raw.gasButton && raw.brakeButton) << "frame " << frame;
        EXPECT_EQ(raw.keySteer, 0.0f);
        EXPECT_EQ(raw.keyThrottle, 0.0f);
        auto* pilot = car->getComponent<Autopilot>(); // put on the car in the scene's first frame
        ASSERT_NE(pilot, nullptr);
        EXPECT_EQ(pilot->skill(), Autopilot::Skill::Buttons);
        EXPECT_FALSE(pilot->nitroHeld());
        EXPECT_EQ(raw.leftButton, pedals[DrivePedal::Role::Left]->held()) << "the buttons write the input";
        const bool steering = raw.leftButton || raw.rightButton;
        if (steering)
            ++tap;
        else if (wasSteering) {
            shortestTap = std::min(shortestTap, tap);
            tap = 0;
        }
        wasSteering = steering;
    }
    EXPECT_TRUE(gm->runEnding()) << "level 1 is finished on the buttons";
    EXPECT_GT(framesHeld[DrivePedal::Role::Gas], 60) << "it drives on the gas button";
    EXPECT_GT(framesHeld[DrivePedal::Role::Left], 0);
    EXPECT_GT(framesHeld[DrivePedal::Role::Right], 0);
    EXPECT_GE(shortestTap, 6) << "a steering tap lasts at least 0.1 s (6 frames of 1/60 s)";
}

} // namespace
