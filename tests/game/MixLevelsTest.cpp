#include <gtest/gtest.h>

#include <cmath>

#include "DrivingSceneFixture.h"
#include "core/settings/SettingsEffects.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Slider.h"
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

TEST_F(MixLevels, TheVolumeSliderSetsEveryGroupAndMuteSilencesThemAll) {
    ASSERT_NE(loadLevel(1), nullptr);
    run(8.0f); // into the run: music and engine playing
    auto* audio = engine.system<AudioSystem>();
    const double engineBefore = audio->levels().groupRms[size_t(AudioGroup::Engine)];
    ASSERT_NE(gm->soundslider, nullptr);
    gm->soundslider->setValue(0.25f);
    run(0.1f);
    EXPECT_FLOAT_EQ(gm->bgsound->volume, 0.25f) << "music and the countdown voice";
    EXPECT_FLOAT_EQ(audio->playerVolume(), 0.25f) << "engine and effects";

    // Measured: the engine alone over the next seconds sits 12 dB lower (a quarter).
    const auto before = audio->levels();
    run(2.0f);
    const auto after = audio->levels();
    const size_t e = size_t(AudioGroup::Engine);
    const double share = after.groupSeconds[e] - before.groupSeconds[e];
    ASSERT_GT(share, 1.5);
    const double energy = after.groupRms[e] * after.groupRms[e] * after.groupSeconds[e] -
                          before.groupRms[e] * before.groupRms[e] * before.groupSeconds[e];
    const double rms = std::sqrt(energy / share);
    EXPECT_LT(rms, engineBefore * 0.45);

    settings::setListenerPaused(true); // mute
    const auto mutedFrom = audio->levels();
    run(1.0f);
    const auto muted = audio->levels();
    EXPECT_DOUBLE_EQ(muted.mixRms * muted.mixRms * muted.seconds,
                     mutedFrom.mixRms * mutedFrom.mixRms * mutedFrom.seconds)
        << "nothing is heard while muted";
    settings::setListenerPaused(false);
}

} // namespace
} // namespace skyramp
