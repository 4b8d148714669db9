/*
 * Runs the audio system with its different outputs and checks how often clips are decoded, how
 * long they are kept and how long a play lasts. Each test builds an AudioEngine, asks for clips
 * and steps frames of a sixtieth of a second to let time pass. With Unheard nothing is decoded,
 * yet lengths and plays behave as if there were sound. Where samples may still be on their way,
 * finishLoading comes before the checks that depend on them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"

namespace skyramp {
namespace {

struct AudioEngine {
    explicit AudioEngine(AudioSystem::Output output) {
        // Set before the audio system is added, because SDL chooses its driver when audio starts.
        // The final 0 keeps a driver that the environment already names.
        setenv("SDL_AUDIODRIVER", "dummy", 0); // tests never sound on a real card
        engine.log().echoToStderr(false);
        audio = &engine.addSystem<AudioSystem>(engine, output);
        source = engine.createObject("GameSounds").addComponent<AudioSource>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame(1.0f / 60.0f);
    }
    Engine engine;
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
};

class MeasuredClip : public testing::TestWithParam<const char*> {};

// A run nobody listens to reads the lengths from the files; they match the decoded ones.
TEST_P(MeasuredClip, LastsAsLongAsTheDecodedClip) {
    // Two engines are alive at once, so each clip is asked of its own audio system rather than
    // through loadClip, which takes no engine.
    AudioEngine decoded(AudioSystem::Output::Silent), measured(AudioSystem::Output::Unheard);
    const float full = decoded.audio->clip(GetParam())->seconds();
    ASSERT_GT(full, 0.0f);
    EXPECT_NEAR(measured.audio->clip(GetParam())->seconds(), full, 0.002f);
    EXPECT_EQ(measured.audio->decodeCount(), 0);
    EXPECT_FALSE(measured.audio->mixing());
}

INSTANTIATE_TEST_SUITE_P(Sounds, MeasuredClip, testing::Values("click", "music-menu", "engine-light", "go"),
                         [](const auto& info) {
                             // GoogleTest allows no hyphens in test names, so "music-menu" becomes
                             // "musicmenu".
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

TEST(AudioOutputs, AnUnheardPlayIsRecordedAndEndsWithItsClip) {
    AudioEngine w(AudioSystem::Output::Unheard);
    w.source->clip = loadClip("click");
    w.source->play();
    EXPECT_TRUE(w.source->isPlaying());
    // The cast drops the part frame and the 2 steps past the end: a clip of 0.11 s gives 6 + 2
    // frames, or 0.13 s.
    w.frames(int(w.source->clip->seconds() * 60.0f) + 2);
    EXPECT_FALSE(w.source->isPlaying());
    EXPECT_EQ(w.audio->playCount("click"), 1u);
}

class EveryOutput : public testing::TestWithParam<AudioSystem::Output> {};

TEST_P(EveryOutput, EachSoundIsDecodedOncePerProcess) {
    AudioEngine w(GetParam());
    auto first = loadClip("click");
    loadClip("coin");
    w.frames(2);
    w.engine.registerScene("Next", nullptr);
    w.engine.loadScene("Next"); // a scene load keeps what was decoded
    w.audio->finishLoading();
    EXPECT_EQ(loadClip("click").get(), first.get());
    loadClip("coin");
    w.audio->finishLoading();
    // Four loads of two clips make two decodes; Unheard needs only their lengths and makes none.
    EXPECT_EQ(w.audio->decodeCount(), GetParam() == AudioSystem::Output::Unheard ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(Outputs, EveryOutput,
                         testing::Values(AudioSystem::Output::Speakers, AudioSystem::Output::Silent,
                                         AudioSystem::Output::Unheard),
                         [](const auto& info) {
                             switch (info.param) {
                             case AudioSystem::Output::Speakers:
                                 return "Speakers";
                             case AudioSystem::Output::Silent:
                                 return "Silent";
                             default:
                                 return "Unheard";
                             }
                         });

// The music of a scene left behind is let go once the next scene has loaded, unless something
// still plays it; short clips stay decoded for good.
TEST(AudioOutputs, LongClipsNobodyHoldsAreLetGoAtASceneLoad) {
    AudioEngine w(AudioSystem::Output::Silent);
    w.engine.registerScene("Next", nullptr);
    // Weak pointers, so that the test itself does not keep the clips alive.
    const std::weak_ptr<AudioClip> click = loadClip("click");
    const std::weak_ptr<AudioClip> menu = loadClip("music-menu");
    ASSERT_GE(menu.lock()->seconds(), AudioSystem::kLongClipSeconds);
    w.source->clip = loadClip("music-results");
    // The source must outlive the scene load, or its hold on the clip would go with it.
    w.source->gameObject().dontDestroyOnLoad();
    w.engine.loadScene("Next");
    EXPECT_FALSE(click.expired());
    EXPECT_TRUE(menu.expired());
    EXPECT_EQ(loadClip("music-results").get(), w.source->clip.get()) << "still held by a source";
    // Taken after the lookup above, so the next load alone accounts for the difference.
    const int decoded = w.audio->decodeCount();
    EXPECT_GT(loadClip("music-menu")->seconds(), 60.0f);
    EXPECT_EQ(w.audio->decodeCount(), decoded + 1) << "decoded again when it is asked for again";
}

// The device opens off the game thread: a sound asked for at once waits for its samples and then
// plays its whole length.
TEST(AudioOutputs, ASpeakerVoiceStartedBeforeItsClipIsInWaitsForIt) {
    AudioEngine w(AudioSystem::Output::Speakers);
    w.source->clip = loadClip("click");
    w.source->play();
    EXPECT_TRUE(w.source->isPlaying());
    w.audio->finishLoading();
    ASSERT_TRUE(w.audio->mixing());
    const float seconds = w.source->clip->seconds();
    ASSERT_GT(seconds, 0.0f);
    EXPECT_TRUE(w.source->isPlaying()) << "no time passed for the voice while it waited";
    // Stops about two frames short of the end; the four frames after that carry the voice past it.
    w.frames(int(seconds * 60.0f) - 2);
    EXPECT_TRUE(w.source->isPlaying());
    w.frames(4);
    EXPECT_FALSE(w.source->isPlaying());
}

} // namespace
} // namespace skyramp
