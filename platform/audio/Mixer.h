#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioGroup.h"
#include "platform/audio/ClipStream.h"

namespace skyramp {

// The game's own mixer: sums every playing voice in floating point (each with its gain, pitch
// and group level), then a peak limiter keeps the sum below full scale before it is written as
// 16-bit stereo. The game thread sets voices; the audio thread calls mix(). Every call is
// thread-safe.
class Mixer {
public:
    using VoiceId = uint64_t;
    static constexpr float kCeiling = 0.89f; // -1 dBFS: the limiter's threshold

    struct Samples { // interleaved 16-bit at the output rate; owned by the caller
        const int16_t* data = nullptr;
        size_t frames = 0;
        int channels = 2;                             // 1: the same samples on both sides
        std::shared_ptr<ClipStream> stream = nullptr; // instead of data: decoded as the voice plays
    };

    // `fromFrame`: where in the samples it starts.
    void add(VoiceId id, Samples samples, bool loop, float gain, float pitch, AudioGroup group,
             double fromFrame = 0.0);
    void set(VoiceId id, bool loop, float gain, float pitch, AudioGroup group);
    // Where the voice is heard, -1 (left only) to 1 (right only); 0, the middle, leaves both
    // sides as they are, and a side is turned down as the voice moves to the other.
    void setPan(VoiceId id, float pan);
    void remove(VoiceId id);
    void clear();
    void setGroupGain(AudioGroup group, float gain);
    void setMasterGain(float gain);
    void setPaused(bool paused);

    // Fills `frames` stereo frames (2 × frames samples).
    void mix(int16_t* out, size_t frames);

    // Of everything mixed so far: the highest absolute sample before the limiter (1 = full
    // scale), and the limiter's lowest gain.
    float peakBeforeLimiter() const;
    float lowestLimiterGain() const;

    // Levels of everything mixed so far (1 = full scale). A group's RMS counts only the time it
    // had a voice playing; the mix's counts all of it, after the limiter.
    struct Levels {
        std::array<double, kAudioGroupCount> groupRms{};
        std::array<double, kAudioGroupCount> groupSeconds{};
        double mixRms = 0.0;
        double mixPeak = 0.0;
        double seconds = 0.0;
        uint64_t fullScaleSamples = 0;
        float lowestLimiterGain = 1.0f;
    };
    Levels levels(int rate) const;

private:
    struct Voice {
        VoiceId id;
        Samples samples;
        bool loop;
        float gain;
        float pitch;
        AudioGroup group;
        float pan = 0.0f;
        double position = 0.0; // in frames
    };
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::array<float, kAudioGroupCount> groupGains_ = kDefaultGroupGains;
    float master_ = 1.0f;
    bool paused_ = false;
    float limiterGain_ = 1.0f;
    float peak_ = 0.0f;
    float lowestGain_ = 1.0f;
    std::vector<float> scratch_;
    std::array<std::vector<float>, kAudioGroupCount> groupScratch_;
    std::array<double, kAudioGroupCount> groupSumSq_{};
    std::array<uint64_t, kAudioGroupCount> groupFrames_{};
    double mixSumSq_ = 0.0;
    uint64_t mixFrames_ = 0;
    float mixPeak_ = 0.0f;
    uint64_t fullScale_ = 0;
};

} // namespace skyramp
