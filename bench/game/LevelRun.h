#pragma once
#include <cstdint>
#include <string>

namespace skyramp::bench {

// Who drives the player's car: the autopilot at full skill, as a casual player, or as a casual
// player on the four on-screen buttons.
enum class Driver { Full, Casual, Buttons };
const char* driverName(Driver driver);

// One career level played headless, start countdown to results screen, by the autopilot in the
// real driving scene with frames of 1/60 s, as `skyramp --headless --autopilot` runs it.
struct LevelRun {
    double setupSeconds = 0.0;   // the engine, its systems, the content and the driving scene
    double frameSeconds = 0.0;   // the frames, without the look at the world after each step
    double physicsSeconds = 0.0; // of the frames, in the physics world's step
    double gameSeconds = 0.0;    // unscaled game time from the scene load to the results screen
    int64_t frames = 0;
    int64_t steps = 0;
    double totals[7] = {}; // PhysicsWorld::Figures summed over the steps, in kFigureNames' order
    uint64_t digest = 0;   // of every body's state after every step
    // The outcome: how the run ended ("LevelComplete", "TimeUp", ...), the points it scored,
    // what its end pays (the results screen adds a coin per whole second left) and the seconds
    // left of the limit at the finish line (-1: none).
    std::string end;
    int score = 0;
    int earning = 0;
    float secondsLeft = -1.0f;
};
inline constexpr const char* kFigureNames[7] = {"bodies", "awake",    "static",  "triggers",
                                                "pairs",  "touching", "contacts"};

LevelRun runLevel(int level, Driver driver, int car = 0);

} // namespace skyramp::bench
