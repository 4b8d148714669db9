#include <gtest/gtest.h>

#include <cmath>

#include "DrivingSceneFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/vehicle/DriverInput.h"

namespace skyramp {
namespace {

double dbfs(double level) {
    return level > 0.0 ? 20.0 * std::log10(level) : -120.0;
}

using MixLevels = testing::DrivingSceneFixture;

// Level 1 under the autopilot, mixed as it is played: every group is heard at its own level,
// the music under the engine, the voice and the effects over it, and the whole mix stays clear of
// full scale.
TEST_F(MixLevels, LevelOneMixesEveryGroupAtItsLevelWithHeadroom) {
    engine.system<VehicleInputSystem>()->autopilot = true;
    ASSERT_NE(loadLevel(1), nullptr);
    run(24.0f);
    const Mixer::Levels levels = engine.system<AudioSystem>()->levels();
    EXPECT_NEAR(levels.seconds, 24.0, 0.1);
    struct Case {
        AudioGroup group;
        double atLeastSeconds, lowestDb, highestDb;
    };
    for (const Case& c :
         {Case{AudioGroup::Music, 10.0, -34.0, -22.0}, Case{AudioGroup::Engine, 20.0, -28.0, -16.0},
          Case{AudioGroup::Effects, 1.0, -24.0, -10.0}, Case{AudioGroup::Voice, 1.0, -26.0, -14.0}}) {
        const size_t g = size_t(c.group);
        EXPECT_GE(levels.groupSeconds[g], c.atLeastSeconds) << audioGroupName(c.group);
        EXPECT_GE(dbfs(levels.groupRms[g]), c.lowestDb) << audioGroupName(c.group);
        EXPECT_LE(dbfs(levels.groupRms[g]), c.highestDb) << audioGroupName(c.group);
    }
    EXPECT_LT(levels.groupRms[size_t(AudioGroup::Music)], levels.groupRms[size_t(AudioGroup::Engine)]);
    EXPECT_LE(dbfs(levels.mixPeak), -1.0);
    EXPECT_EQ(levels.fullScaleSamples, 0u);
}

} // namespace
} // namespace skyramp
