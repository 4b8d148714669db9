/*
 * Drives the Mixer without a device or an engine: a test adds voices, mixes a number of frames and
 * looks at the interleaved 16-bit stereo that comes out. Clips are mostly synthetic, so the right
 * level or length can be worked out by hand, and one real piece of music compares streaming with a
 * whole decode. Tests that check a level or a sounding length set the gain of the groups they use,
 * so that the result does not rest on a group's starting level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/audio/ClipSamples.h"
#include "platform/audio/Mixer.h"
#include "platform/files/DataFiles.h"

namespace skyramp {
namespace {

// A stereo clip whose every sample is `level` (1 = full scale).
std::vector<int16_t> constant(float level, size_t frames) {
    // Scaling by 32767 keeps level 1 within 16 bits; 0.5 gives 16383.5, which rounds to 16384.
    return std::vector<int16_t>(frames * 2, int16_t(std::lround(level * 32767.0f)));
}

// Points into the clip without copying it, so the vector must outlive the voice that plays it. Two
// samples make one frame.
Mixer::Samples samplesOf(const std::vector<int16_t>& clip) {
    return {clip.data(), clip.size() / 2};
}

std::vector<int16_t> mixFrames(Mixer& mixer, size_t frames) {
    // The non-zero fill shows up if the mixer leaves part of the buffer unwritten: silence has to
    // be written as zeros.
    std::vector<int16_t> out(frames * 2, 1234);
    mixer.mix(out.data(), frames);
    return out;
}

float level(int16_t sample) {
    return float(sample) / 32767.0f;
}

TEST(Mixer, AClipWithEqualChannelsKeepsOneAndPlaysExactlyAsItsStereoForm) {
    // A rising and falling tone, as SDL_mixer hands a mono file over: both channels equal.
    std::vector<int16_t> stereo(3000 * 2);
    for (size_t f = 0; f < 3000; ++f)
        stereo[f * 2] = stereo[f * 2 + 1] = int16_t(std::lround(20000.0 * std::sin(double(f) * 0.05)));
    const ClipSamples mono = foldedClipSamples(stereo.data(), 3000);
    ASSERT_EQ(mono.channels, 1);
    EXPECT_EQ(mono.data.size(), 3000u) << "half the samples";
    EXPECT_EQ(mono.frames(), 3000u);

    struct Case {
        float pitch;
        bool loop;
    };
    // The uneven pitches make the read position fall between frames. Mixing 5000 frames also
    // passes the end of the 3000 frame clip: at 0.73 it reads 3650 frames and wraps once, at 1.6
    // it reads 8000 and wraps twice, and the unlooped case ends in silence.
    for (const Case& c : {Case{1.0f, false}, Case{0.73f, true}, Case{1.6f, true}}) {
        Mixer asStereo, asMono;
        asStereo.add(1, samplesOf(stereo), c.loop, 0.8f, c.pitch, AudioGroup::Music);
        asMono.add(1, mono.view(), c.loop, 0.8f, c.pitch, AudioGroup::Music);
        EXPECT_EQ(mixFrames(asStereo, 5000), mixFrames(asMono, 5000)) << "pitch " << c.pitch;
    }

    stereo[17 * 2 + 1] += 1; // one sample apart: a true stereo clip stays as it is
    const ClipSamples kept = foldedClipSamples(stereo.data(), 3000);
    EXPECT_EQ(kept.channels, 2);
    EXPECT_EQ(kept.data, stereo);
}

// A piece of music is kept as its file and decoded as it plays: what the mixer makes of it is
// what it made of the whole decode, from the start, from a point resumed mid-piece, across the
// loop back to the first bar, and at a slower pitch that reads each frame twice.
TEST(Mixer, AStreamedPiecePlaysTheSamplesOfItsWholeDecode) {
    const auto file = files::asset("sounds/music-results.ogg");
    std::string error;
    const auto whole = decodeWholeClipFile(file, error);
    const auto streamed = decodeClipFile(file, error);
    ASSERT_TRUE(whole && streamed) << error;
    ASSERT_TRUE(streamed->encoded) << "a long piece stays encoded";
    EXPECT_TRUE(streamed->data.empty());
    // Bytes against bytes: the encoded piece must take less than a twentieth of its decoded
    // samples.
    EXPECT_LT(streamed->encoded->bytes.size() * 20, whole->data.size() * sizeof(int16_t));
    ASSERT_EQ(streamed->frames(), whole->frames());
    const size_t frames = whole->frames();

    struct Case {
        const char* what;
        double from;
        float pitch;
        size_t mixed;
    };
    // The resumed case starts at a fractional position. The loop case starts 44100 frames before
    // the end and mixes twice that, so the wrap falls near the middle. At half pitch, 44100 mixed
    // frames use up 22050 of the piece.
    for (const Case& c : {Case{"from the start", 0.0, 1.0f, 3 * 44100},
                          Case{"resumed", double(frames) * 0.4 + 0.5, 1.0f, 2 * 44100},
                          Case{"over the loop", double(frames) - 44100.0, 1.0f, 2 * 44100},
                          Case{"at half pitch", 1000.0, 0.5f, 44100}}) {
        Mixer a, b;
        a.add(1, whole->view(), true, 0.7f, c.pitch, AudioGroup::Music, c.from);
        b.add(1, streamed->view(), true, 0.7f, c.pitch, AudioGroup::Music, c.from);
        std::vector<int16_t> wa, wb;
        // Rounds up to whole blocks: 132300 frames take 130 blocks, or 133120 frames. Both mixers
        // get the same block sizes, so their outputs stay aligned.
        for (size_t done = 0; done < c.mixed; done += 1024) { // as the device asks for them
            const auto x = mixFrames(a, 1024), y = mixFrames(b, 1024);
            wa.insert(wa.end(), x.begin(), x.end());
            wb.insert(wb.end(), y.begin(), y.end());
        }
        int most = 0;
        // Two silent outputs would also agree, so the energy proves that there was something to
        // compare.
        double energy = 0.0;
        for (size_t i = 0; i < wa.size(); ++i) {
            most = std::max(most, std::abs(int(wa[i]) - int(wb[i])));
            energy += double(wa[i]) * double(wa[i]);
        }
        EXPECT_GT(energy, 0.0) << c.what << ": music was mixed";
        // Allows a difference of two steps of the 16-bit scale in any sample.
        EXPECT_LE(most, 2) << c.what;
    }
}

TEST(Mixer, GainsMultiplyPerVoicePerGroupAndForTheListener) {
    const auto clip = constant(0.5f, 64);
    struct Case {
        float voiceGain, groupGain, master;
        bool paused;
        float expected;
    };
    // The clip's level of 0.5 is multiplied by all three gains: the third case gives 0.5 * 1 * 0.5
    // * 0.5 = 0.125. A pause silences the mix whatever the gains are.
    for (const Case& c : {Case{1.0f, 1.0f, 1.0f, false, 0.5f}, Case{0.5f, 1.0f, 1.0f, false, 0.25f},
                          Case{1.0f, 0.5f, 0.5f, false, 0.125f}, Case{1.0f, 1.0f, 0.0f, false, 0.0f},
                          Case{1.0f, 1.0f, 1.0f, true, 0.0f}}) {
        Mixer mixer;
        mixer.setGroupGain(AudioGroup::Effects, c.groupGain);
        mixer.setMasterGain(c.master);
        mixer.setPaused(c.paused);
        mixer.add(1, samplesOf(clip), true, c.voiceGain, 1.0f, AudioGroup::Effects);
        const auto out = mixFrames(mixer, 32);
        EXPECT_NEAR(level(out[10]), c.expected, 0.002f)
            << "voice " << c.voiceGain << " group " << c.groupGain << " master " << c.master;
    }
}

TEST(Mixer, OnlyItsOwnGroupLevelActsOnAVoice) {
    const auto clip = constant(0.4f, 64);
    Mixer mixer;
    mixer.setGroupGain(AudioGroup::Music, 0.0f);
    mixer.setGroupGain(AudioGroup::Engine, 1.0f);
    mixer.add(1, samplesOf(clip), true, 1.0f, 1.0f, AudioGroup::Music);
    mixer.add(2, samplesOf(clip), true, 1.0f, 1.0f, AudioGroup::Engine);
    // Both voices play 0.4, so a result of 0.4 and not 0.8 shows that the Music voice alone is
    // muted.
    EXPECT_NEAR(level(mixFrames(mixer, 16)[4]), 0.4f, 0.002f);
    mixer.set(2, true, 1.0f, 1.0f, AudioGroup::Music); // moved into the muted group
    EXPECT_NEAR(level(mixFrames(mixer, 16)[4]), 0.0f, 0.002f);
}

TEST(Mixer, TheLimiterKeepsEverythingPlayingAtOnceBelowFullScale) {
    // Five full-scale voices of opposite-signed square waves: their sum is five times full scale.
    std::vector<int16_t> square(2000 * 2);
    // i / 2 is the frame, so both channels change sign together every 50 frames. Using -32767
    // keeps the two halves equally loud.
    for (size_t i = 0; i < square.size(); ++i)
        square[i] = (i / 2 / 50) % 2 ? 32767 : -32767;
    Mixer mixer;
    for (int g = 0; g < kAudioGroupCount; ++g)
        mixer.setGroupGain(AudioGroup(g), 1.0f);
    // The modulo spreads the voices over the groups. All five start at the same frame, so their
    // peaks coincide and add up.
    for (int v = 1; v <= 5; ++v)
        mixer.add(Mixer::VoiceId(v), samplesOf(square), true, 1.0f, 1.0f, AudioGroup(v % kAudioGroupCount));
    const auto out = mixFrames(mixer, 8000);
    const int peak = std::abs(*std::max_element(
        out.begin(), out.end(), [](int16_t a, int16_t b) { return std::abs(int(a)) < std::abs(int(b)); }));
    EXPECT_GT(mixer.peakBeforeLimiter(), 4.9f);
    // The extra 1 leaves room for rounding to a whole sample.
    EXPECT_LE(peak, int(Mixer::kCeiling * 32767.0f) + 1);
    EXPECT_GT(peak, int(0.8f * 32767.0f)) << "limited, not silenced";
    // Bringing a peak of 5 down to the ceiling takes a gain of kCeiling / 5, which is under 0.2
    // for a ceiling below full scale.
    EXPECT_LT(mixer.lowestLimiterGain(), 0.2f);
}

TEST(Mixer, QuietMaterialPassesTheLimiterUntouched) {
    const auto clip = constant(0.3f, 64);
    Mixer mixer;
    mixer.setGroupGain(AudioGroup::Effects, 1.0f);
    mixer.add(1, samplesOf(clip), true, 1.0f, 1.0f, AudioGroup::Effects);
    mixFrames(mixer, 4410);
    // The lowest gain over the whole run, so even a brief dip would show.
    EXPECT_FLOAT_EQ(mixer.lowestLimiterGain(), 1.0f);
}

TEST(Mixer, PitchSetsTheRateAndAOneOffVoiceEndsWhileALoopWraps) {
    const auto clip = constant(0.5f, 100);
    struct Case {
        float pitch;
        bool loop;
        size_t soundingFrames; // of 300 mixed
    };
    // A clip of 100 frames lasts 100 / pitch mixed frames: 50 at pitch 2 and 200 at 0.5. The loop
    // fills all 300.
    for (const Case& c :
         {Case{1.0f, false, 100}, Case{2.0f, false, 50}, Case{0.5f, false, 200}, Case{1.0f, true, 300}}) {
        Mixer mixer;
        mixer.setGroupGain(AudioGroup::Effects, 1.0f);
        mixer.add(1, samplesOf(clip), c.loop, 1.0f, c.pitch, AudioGroup::Effects);
        const auto out = mixFrames(mixer, 300);
        size_t sounding = 0;
        // The clip holds no zero samples, so a zero on the left channel means that the voice has
        // ended.
        for (size_t f = 0; f < 300; ++f)
            sounding += out[f * 2] != 0 ? 1 : 0;
        EXPECT_NEAR(double(sounding), double(c.soundingFrames), 1.0)
            << "pitch " << c.pitch << " loop " << c.loop;
    }
}

TEST(Mixer, AClipSetToLoopAfterItStartedKeepsPlaying) {
    const auto clip = constant(0.5f, 100);
    Mixer mixer;
    mixer.setGroupGain(AudioGroup::Music, 1.0f);
    mixer.add(1, samplesOf(clip), false, 1.0f, 1.0f, AudioGroup::Music);
    mixFrames(mixer, 10);
    // Only 10 of the 100 frames have played, so the voice is still there to be changed.
    mixer.set(1, true, 1.0f, 1.0f, AudioGroup::Music);
    const auto out = mixFrames(mixer, 400);
    // The last of these frames is number 409 since the start, in the clip's fifth round, so the
    // voice has wrapped several times.
    EXPECT_NE(out[399 * 2], 0);
    mixer.remove(1);
    EXPECT_EQ(mixFrames(mixer, 4)[0], 0);
}

} // namespace
} // namespace skyramp
