#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DrivingSceneFixture.h"
#include "content/builders/MusicClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/DriverInput.h"
#include "results/GameStatusManager.h"

namespace skyramp {
namespace {

using content::kMenuMusic;
using content::kResultsFailMusic;
using content::kResultsMusic;
using content::locationMusicName;

std::vector<std::string> allMusic() {
    std::vector<std::string> names{kMenuMusic, kResultsMusic, kResultsFailMusic};
    for (int i = 0; i < kSkyLocationCount; ++i)
        names.emplace_back(locationMusicName(SkyLocation(i)));
    return names;
}

struct SceneMusic : testing::DrivingSceneFixture {
    AudioSystem& audio() { return *engine.system<AudioSystem>(); }
    // The one piece of music playing now ("" for none, "several" for more than one).
    std::string musicPlaying() {
        std::string playing;
        for (const std::string& name : allMusic())
            if (audio().isClipPlaying(name))
                playing = playing.empty() ? name : "several";
        return playing;
    }

    // The mix's loudness (RMS, 1 = full scale) over each half second from now for `seconds`, or
    // until `until` holds, from the running totals the mixer keeps of everything it wrote.
    template <class Until = bool (*)()>
    std::vector<double> halfSecondLevels(
        float seconds, Until until = [] { return false; }) {
        std::vector<double> out;
        Mixer::Levels before = audio().levels();
        for (int i = 0; i < int(seconds * 2) && !until(); ++i) {
            run(0.5f);
            const Mixer::Levels after = audio().levels();
            const double energy =
                after.mixRms * after.mixRms * after.seconds - before.mixRms * before.mixRms * before.seconds;
            out.push_back(std::sqrt(std::max(energy, 0.0) / (after.seconds - before.seconds)));
            before = after;
        }
        return out;
    }
    bool resultsShown() const { return gm->gamestatuscanvas->activeInHierarchy(); }
};

constexpr double kSilence = 0.001; // -60 dBFS: anything quieter counts as silent

// Every piece is stereo and plays one to two minutes before it repeats.
TEST_F(SceneMusic, EachPieceIsStereoAndOneToTwoMinutesLong) {
    for (const std::string& name : allMusic()) {
        const AudioClipRef clip = loadClip(name);
        EXPECT_GE(clip->seconds(), 60.0f) << name;
        EXPECT_LE(clip->seconds(), 120.0f) << name;
        EXPECT_EQ(clip->samples().channels, 2) << name << " has the same samples on both sides";
    }
}

// The menus share their music; each location drives to a piece of its own.
TEST_F(SceneMusic, EverySceneAndLocationPlaysItsOwnMusic) {
    for (const char* scene : {"Splash", "ProfilePanel", "MainMenuPanel", "LevelPanel", "VehiclePanel"}) {
        engine.loadScene(scene);
        run(1.0f);
        EXPECT_EQ(musicPlaying(), kMenuMusic) << scene;
    }
    for (int location = 0; location < kSkyLocationCount; ++location) {
        saved::set(keys::LocationMode, location);
        ASSERT_NE(loadLevel(1), nullptr);
        run(9.0f); // past the countdown
        ASSERT_TRUE(gm->istart) << "the run has started";
        EXPECT_EQ(musicPlaying(), locationMusicName(SkyLocation(location)));
        EXPECT_EQ(gm->bgsound->clip->name(), locationMusicName(SkyLocation(location)));
    }
}

// A location picked in the middle of a run is heard at once; free roam, which picks its sky by
// chance, drives to the music of the sky it picked.
TEST_F(SceneMusic, TheMusicFollowsTheLocationChosenDuringARunAndInFreeRoam) {
    saved::set(keys::LocationMode, 0);
    ASSERT_NE(loadLevel(1), nullptr);
    run(9.0f);
    gm->DubaiMode(2);
    run(0.5f);
    EXPECT_EQ(musicPlaying(), locationMusicName(SkyLocation::Dubai));

    saved::set(keys::FreeMode, 1);
    for (int seed = 0; seed < 3; ++seed) {
        engine.random().seed(uint64_t(seed));
        ASSERT_NE(loadLevel(1), nullptr);
        run(6.0f);
        const MaterialPtr& sky = RenderSystem::in(engine)->skyMaterial();
        const auto shown = std::find(gm->GameSkybox.begin(), gm->GameSkybox.end(), sky);
        ASSERT_NE(shown, gm->GameSkybox.end());
        EXPECT_EQ(musicPlaying(), locationMusicName(SkyLocation(shown - gm->GameSkybox.begin())));
    }
}

// Going from menu to menu the music goes on where it was instead of starting over; a scene
// with other music starts that from its beginning.
TEST_F(SceneMusic, TheMenuMusicCarriesOnFromMenuToMenu) {
    auto musicTime = [this] {
        SceneObject* music = engine.find("bgsound");
        return music ? music->getComponent<AudioSource>()->time() : -1.0;
    };
    engine.loadScene("MainMenuPanel");
    run(5.0f);
    double before = musicTime();
    ASSERT_GT(before, 4.5);
    for (const char* scene : {"LevelPanel", "VehiclePanel", "MainMenuPanel"}) {
        engine.loadScene(scene);
        run(1.0f);
        EXPECT_NEAR(musicTime(), before + 1.0, 0.05) << scene;
        before += 1.0;
    }
    EXPECT_EQ(audio().playCount(kMenuMusic), 4u) << "each menu plays it, from where the last left it";
    saved::set(keys::LocationMode, 0);
    ASSERT_NE(loadLevel(1), nullptr);
    run(9.0f);
    EXPECT_LT(gm->bgsound->time(), 3.0) << "the driving music starts from its beginning";
}

// From the finish through a results screen left open for longer than its music lasts, the game is
// never silent, and the results' music is still playing at the end.
TEST_F(SceneMusic, NoSilenceFromTheFinishThroughTheWholeResultsScreen) {
    engine.system<VehicleInputSystem>()->autopilot = true;
    ASSERT_NE(loadLevel(1), nullptr);
    const std::vector<double> drive = halfSecondLevels(90.0f, [this] { return resultsShown(); });
    ASSERT_TRUE(resultsShown()) << "level 1 finished by the autopilot";
    ASSERT_EQ(saved::get(keys::GameOver), "LevelComplete");
    ASSERT_GE(drive.size(), 8u);
    for (size_t i = drive.size() - 8; i < drive.size(); ++i) // the finish is 3 s before the results
        EXPECT_GT(drive[i], kSilence)
            << "silent " << double(drive.size() - i) * 0.5 << " s before the results";
    const std::vector<double> levels = halfSecondLevels(80.0f);
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_GT(levels[i], kSilence) << "silent at " << double(i) * 0.5 << " s into the results";
    EXPECT_EQ(musicPlaying(), kResultsMusic);
}

// Time runs out with the car standing: the TIME'S UP screen has its own music, and keeps it.
TEST_F(SceneMusic, ATimesUpResultsScreenIsNotSilent) {
    ASSERT_NE(loadLevel(1), nullptr);
    for (int i = 0; i < 90 * 10 && !resultsShown(); ++i)
        run(0.1f);
    ASSERT_TRUE(resultsShown()) << "level 1's time ran out";
    ASSERT_EQ(saved::get(keys::GameOver), "TimeUp");
    run(1.0f);
    EXPECT_EQ(GameStatusManager::instance->statustext->text, "TIME'S UP");
    const std::vector<double> levels = halfSecondLevels(80.0f);
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_GT(levels[i], kSilence) << "silent at " << double(i) * 0.5 + 1.0 << " s into the results";
    EXPECT_EQ(musicPlaying(), kResultsFailMusic);
}

} // namespace
} // namespace skyramp
