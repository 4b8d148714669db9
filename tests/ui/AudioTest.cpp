#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "platform/audio/AudioSource.h"

namespace skyramp {
namespace {

using test::UiWorld;

// The tests use the committed sounds; the click is well under a second, the music loops.
struct AudioWorld : UiWorld {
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
    ASSERT_EQ(w.audio.plays().size(), 1u);
    EXPECT_EQ(w.audio.plays()[0].source, "GameSounds");
    EXPECT_EQ(w.audio.plays()[0].clip, "click");
    w.frames(int(w.effects.clip->seconds() * 60.0f) + 2);
    EXPECT_FALSE(w.effects.isPlaying());
    EXPECT_EQ(w.audio.playCount("click"), 1u);
}

TEST(Audio, ClipsAreLoadedOnceAndMissingOnesStaySilentButRecorded) {
    AudioWorld w;
    EXPECT_EQ(loadClip("click").get(), loadClip("click").get());
    w.effects.playOneShot(loadClip("no-such-sound"));
    EXPECT_EQ(w.audio.playCount("no-such-sound"), 1u);
    EXPECT_TRUE(w.engine.log().contains("no-such-sound"));
}

TEST(Audio, ListenerPauseStopsEverySourceAndResumeContinuesWhereItWas) {
    AudioWorld w;
    w.music.clip = loadClip("music-drive");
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
    w.music.clip = loadClip("music-drive");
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
        s->clip = loadClip("music-drive");
        s->playOnEnable = true;
    }
    EXPECT_EQ(w.audio.playCount("music-drive"), 0u);
    menu.show();
    EXPECT_EQ(w.audio.playCount("music-drive"), 1u);
}

} // namespace
} // namespace skyramp
