#include <gtest/gtest.h>

#include <cmath>

#include "UiTestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"

namespace skyramp {
namespace {

using test::UiWorld;

// The tests use the committed sounds; the click is well under a second, the music loops.
struct AudioWorld : UiWorld {
    // The UiWorld base is constructed before these members, so root already exists when their
    // initialisers add children to it.
    AudioSource& music = *root.createChild("bgsound").addComponent<AudioSource>();
    AudioSource& effects = *root.createChild("GameSounds").addComponent<AudioSource>();
};

TEST(Audio, APlayedClipIsRecordedAndPlaysUntilItEnds) {
    AudioWorld w;
    ASSERT_TRUE(w.audio.mixing()) << "SDL's dummy audio driver should stand in for a device";
    w.effects.clip = loadClip("click");
    ASSERT_GT(w.effects.clip->seconds(), 0.0f);
    w.effects.play();
    EXPECT_TRUE(w.effects.isPlaying());
    EXPECT_TRUE(w.audio.isClipPlaying("click"));
    // Fatal on failure, because the next lines index the first entry.
    ASSERT_EQ(w.audio.plays().size(), 1u);
    EXPECT_EQ(w.audio.plays()[0].source, "GameSounds");
    EXPECT_EQ(w.audio.plays()[0].clip, "click");
    w.frames(int(w.effects.clip->seconds() * 60.0f) + 2);
    EXPECT_FALSE(w.effects.isPlaying());
    // The voice has ended, but its play stays on record.
    EXPECT_EQ(w.audio.playCount("click"), 1u);
}

// A long session plays thousands of sounds: the history keeps the latest, not all of them, and
// the counts stay whole.
TEST(Audio, ThePlayHistoryStaysBoundedWhileTheCountsStayExact) {
    AudioWorld w;
    const AudioClipRef click = loadClip("click");
    const size_t played = 5 * AudioSystem::kPlaysKept + 3;
    for (size_t i = 0; i < played; ++i) {
        w.effects.playOneShot(click);
        if (i % 64 == 0)
            w.frames(1); // let the voices end now and then
    }
    EXPECT_LE(w.audio.plays().size(), 2 * AudioSystem::kPlaysKept);
    EXPECT_GE(w.audio.plays().size(), AudioSystem::kPlaysKept);
    EXPECT_EQ(w.audio.plays().back().clip, "click");
    EXPECT_EQ(w.audio.playCount("click"), played);
    w.audio.clearPlays();
    EXPECT_EQ(w.audio.playCount("click"), 0u);
}

TEST(Audio, ClipsAreLoadedOnceAndMissingOnesStaySilentButRecorded) {
    AudioWorld w;
    EXPECT_EQ(loadClip("click").get(), loadClip("click").get());
    // A name with no sound behind it still gives a clip that can be played, so the caller needs no
    // check; the miss shows up in the log.
    w.effects.playOneShot(loadClip("no-such-sound"));
    EXPECT_EQ(w.audio.playCount("no-such-sound"), 1u);
    EXPECT_TRUE(w.engine.log().contains("no-such-sound"));
}

TEST(Audio, ListenerPauseStopsEverySourceAndResumeContinuesWhereItWas) {
    AudioWorld w;
    w.music.clip = loadClip("music-results");
    w.music.loop = true;
    w.music.play();
    w.effects.clip = loadClip("siren");
    w.effects.loop = true;
    w.effects.play();
    w.frames(30);
    double before = w.music.time();
    EXPECT_GT(before, 0.4);
    w.audio.setPaused(true);
    w.frames(120);
    EXPECT_FALSE(w.music.isPlaying());
    EXPECT_FALSE(w.effects.isPlaying());
    EXPECT_DOUBLE_EQ(w.music.time(), before);
    w.audio.setPaused(false);
    EXPECT_TRUE(w.music.isPlaying());
    EXPECT_TRUE(w.effects.isPlaying());
    w.frames(1);
    EXPECT_NEAR(w.music.time(), before + 1.0 / 60.0, 1e-6);
}

TEST(Audio, HidingOrDisablingASourceStopsItAndOneShotsLayerOnTop) {
    AudioWorld w;
    w.music.clip = loadClip("music-results");
    w.music.loop = true;
    w.music.play();
    w.music.playOneShot(loadClip("click"));
    EXPECT_EQ(w.audio.voiceCount(), 2u);
    EXPECT_TRUE(w.audio.plays().back().oneShot);
    w.music.gameObject().hide();
    EXPECT_FALSE(w.music.isPlaying());
    EXPECT_EQ(w.audio.voiceCount(), 0u);
    w.music.gameObject().show();
    w.music.play();
    w.music.setEnabled(false);
    EXPECT_EQ(w.audio.voiceCount(), 0u);
    w.music.play(); // a disabled source does not play
    EXPECT_EQ(w.audio.voiceCount(), 0u);
}

TEST(Audio, PlayOnEnableStartsMusicWhenItsObjectIsShown) {
    AudioWorld w;
    SceneObject& menu = w.root.createChild("Menu");
    menu.hide();
    {
        Engine::ConstructionScope scope(w.engine);
        auto* s = menu.createChild("Music").addComponent<AudioSource>();
        s->clip = loadClip("music-results");
        s->playOnEnable = true;
    }
    EXPECT_EQ(w.audio.playCount("music-results"), 0u);
    menu.show();
    EXPECT_EQ(w.audio.playCount("music-results"), 1u);
}

TEST(Audio, MusicSetToLoopRightAfterItStartedPlaysOnPastItsLength) {
    AudioWorld w;
    w.music.clip = loadClip("music-results");
    w.music.play();
    w.music.loop = true; // the order the driving scene uses
    const float length = w.music.clip->seconds();
    ASSERT_GT(length, 1.0f);
    w.frames(int(length * 60.0f * 2.5f));
    EXPECT_TRUE(w.music.isPlaying());
    EXPECT_EQ(w.audio.playCount("music-results"), 1u);
    w.music.loop = false; // and a loop let go ends at the end of the round it is in
    w.frames(int(length * 60.0f) + 2);
    EXPECT_FALSE(w.music.isPlaying());
}

TEST(Audio, PitchPlaysAClipFasterOrSlower) {
    AudioWorld w;
    w.effects.clip = loadClip("football");
    const float length = w.effects.clip->seconds();
    ASSERT_GT(length, 0.1f);
    struct Case {
        float pitch;
        float playingAt; // share of the clip's length
        bool playing;
    };
    // A clip lasts its length divided by the pitch. At pitch 2 it is over after 0.5 lengths, so it
    // is silent at 0.6; at pitch 0.5 it lasts 2 lengths, so it plays at 1.6 and is silent at 2.2.
    for (const Case& c :
         {Case{2.0f, 0.6f, false}, Case{1.0f, 0.6f, true}, Case{0.5f, 1.6f, true}, Case{0.5f, 2.2f, false}}) {
        w.effects.pitch = c.pitch;
        w.effects.play();
        w.frames(int(length * c.playingAt * 60.0f));
        EXPECT_EQ(w.effects.isPlaying(), c.playing) << "pitch " << c.pitch << " at " << c.playingAt;
        // Some cases leave the voice playing, so it is stopped before the next one starts.
        w.effects.stop();
    }
}

// The loudness of each side over the next `frames` of the mix.
std::array<double, 2> sideLevels(Mixer& mixer, size_t frames) {
    std::vector<int16_t> out(frames * 2);
    mixer.mix(out.data(), frames);
    std::array<double, 2> sum{};
    for (size_t f = 0; f < frames; ++f)
        for (size_t c = 0; c < 2; ++c)
            sum[c] += double(out[f * 2 + c]) * double(out[f * 2 + c]);
    return {std::sqrt(sum[0] / double(frames)), std::sqrt(sum[1] / double(frames))};
}

// The listener is the camera: a sound to its left is heard on the left, one to its right on the
// right, one straight ahead in the middle; a source that is not spatial (music, the engine)
// stays in the middle wherever its object is, and a spatial one follows its object.
TEST(Audio, PlacedSoundsAreHeardOnTheSideOfTheCameraTheyAreOn) {
    AudioWorld w;
    SceneObject& eye = w.root.createChild("Main Camera");
    eye.setPosition({0, 1, 0});
    eye.setEulerAngles({0, 90, 0}); // looking along +X: its right is -Z
    eye.addComponent<Camera>();
    w.effects.clip = loadClip("box");
    struct Case {
        const char* what;
        Vec3 at;
        int side; // -1 left, 0 middle, 1 right
    };
    for (const Case& c : {Case{"left", {6, 1, 8}, -1}, Case{"right", {6, 1, -8}, 1},
                          Case{"ahead", {12, 1, 0}, 0}, Case{"behind, left", {-5, 1, 5}, -1}}) {
        w.effects.playAt(c.at);
        const float pan = w.audio.plays().back().pan;
        const auto [left, right] = sideLevels(w.audio.mixer(), 2048);
        ASSERT_GT(left + right, 100.0) << c.what << ": the box is heard";
        if (c.side == 0) {
            EXPECT_NEAR(pan, 0.0f, 0.01f) << c.what;
            EXPECT_NEAR(left / right, 1.0, 0.01) << c.what;
        } else {
            EXPECT_GT(pan * float(c.side), 0.5f) << c.what;
            const double near = c.side < 0 ? left : right, far = c.side < 0 ? right : left;
            EXPECT_GT(near, 3.0 * far) << c.what;
            EXPECT_GT(far, 0.0) << c.what << ": the far side still hears a little";
        }
        w.effects.stop();
    }
    // Not spatial: in the middle, though the object stands far to the left.
    w.effects.gameObject().setPosition({6, 1, 8});
    w.effects.play();
    EXPECT_FLOAT_EQ(w.audio.plays().back().pan, 0.0f);
    // Spatial: heard where the object is, and it follows the object.
    w.effects.spatial = true;
    w.effects.play();
    EXPECT_LT(w.audio.plays().back().pan, -0.5f);
    w.effects.gameObject().setPosition({6, 1, -8});
    w.frames(1);
    const auto [left, right] = sideLevels(w.audio.mixer(), 1024);
    EXPECT_GT(right, 3.0 * left) << "moved to the right";
}

TEST(Audio, ThePlayerVolumeActsOnTheEngineAndEffectsGroupsAndTheListenerOnAll) {
    AudioWorld w;
    w.audio.setPlayerVolume(0.5f);
    EXPECT_FLOAT_EQ(w.audio.playerVolume(), 0.5f);
    // Measured through the mixer: one full-volume voice per group, each alone.
    std::vector<int16_t> out(64 * 2);
    for (int g = 0; g < kAudioGroupCount; ++g) {
        const auto group = AudioGroup(g);
        // 64 stereo frames at a constant 16384, which is half of full scale, so any sample of the
        // output shows the gain.
        const std::vector<int16_t> clip(64 * 2, 16384);
        Mixer& mixer = w.audio.mixer();
        mixer.add(99, {clip.data(), 64}, true, 1.0f, 1.0f, group);
        mixer.mix(out.data(), 64);
        // Removed before clip goes out of scope, since the mixer was given a pointer to its
        // samples.
        mixer.remove(99);
        const bool followsPlayer = group == AudioGroup::Engine || group == AudioGroup::Effects;
        // The leading 0.5 is the sample level. With a group gain of 1, an Effects voice comes out
        // at 0.5 × 1 × 0.5 = 0.25 and a Voice one at 0.5.
        const float expected = 0.5f * w.audio.groupGain(group) * (followsPlayer ? 0.5f : 1.0f);
        EXPECT_NEAR(float(out[8]) / 32767.0f, expected, 0.002f) << audioGroupName(group);
    }
    w.audio.setVolume(0.0f); // the pause menu's listener volume silences every group
    const std::vector<int16_t> clip(64 * 2, 16384);
    // The Voice group does not follow the player volume, so silence here can only come from the
    // listener volume.
    w.audio.mixer().add(98, {clip.data(), 64}, true, 1.0f, 1.0f, AudioGroup::Voice);
    w.audio.mixer().mix(out.data(), 64);
    EXPECT_EQ(out[8], 0);
}

} // namespace
} // namespace skyramp
