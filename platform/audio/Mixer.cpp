/*
 * Mixes the playing voices into 16-bit stereo and keeps running measurements of the result. mix()
 * reads each voice at its own fractional position, adds it to a common float sum and to its
 * group's sum, then runs the common sum through the limiter and writes it out. The setters change
 * voices and gains between calls, and the level getters report what mix() has gathered. One mutex
 * covers it all, so a setter waits while a buffer is being mixed, stream decoding included.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace skyramp {

namespace {
// The limiter lets go over about a fifth of a second at 44.1 kHz, slow enough not to pump.
constexpr float kRelease = 1.0f / (0.2f * 44100.0f);

// Dividing by 32768 maps the lowest sample, -32768, to exactly -1. The data branch has no bounds
// check, so frame must be below s.frames.
float sampleAt(const Mixer::Samples& s, size_t frame, int channel) {
    if (s.stream)
        return float(s.stream->at(frame, channel)) * (1.0f / 32768.0f);
    const size_t at = s.channels == 1 ? frame : frame * 2 + size_t(channel);
    return float(s.data[at]) * (1.0f / 32768.0f);
}
} // namespace

const char* audioGroupName(AudioGroup group) {
    switch (group) {
    case AudioGroup::Music:
        return "music";
    case AudioGroup::Engine:
        return "engine";
    case AudioGroup::Effects:
        return "effects";
    case AudioGroup::Voice:
        return "voice";
    }
    return "?";
}

// Samples with nothing to play are dropped without adding a voice. Ids are not checked for
// duplicates: two voices with one id are both changed by set() and both taken out by remove().
void Mixer::add(VoiceId id, Samples samples, bool loop, float gain, float pitch, AudioGroup group,
                double fromFrame) {
    std::lock_guard lock(mutex_);
    if ((!samples.data && !samples.stream) || samples.frames == 0)
        return;
    voices_.push_back({id, std::move(samples), loop, gain, pitch, group, 0.0f, std::max(fromFrame, 0.0)});
}

// Position and pan are left as they are, so a playing voice carries on without a jump. An unknown
// id changes nothing.
void Mixer::set(VoiceId id, bool loop, float gain, float pitch, AudioGroup group) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == id) {
            v.loop = loop;
            v.gain = gain;
            v.pitch = pitch;
            v.group = group;
        }
}

void Mixer::setPan(VoiceId id, float pan) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == id)
            v.pan = std::clamp(pan, -1.0f, 1.0f);
}

void Mixer::remove(VoiceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.id == id; });
}

void Mixer::clear() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

void Mixer::setGroupGain(AudioGroup group, float gain) {
    std::lock_guard lock(mutex_);
    // A group may be raised above 1, unlike the master gain, as the limiter catches the excess.
    groupGains_[size_t(group)] = std::max(gain, 0.0f);
}

void Mixer::setMasterGain(float gain) {
    std::lock_guard lock(mutex_);
    master_ = std::clamp(gain, 0.0f, 1.0f);
}

void Mixer::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

void Mixer::mix(int16_t* out, size_t frames) {
    std::lock_guard lock(mutex_);
    scratch_.assign(frames * 2, 0.0f);
    std::array<bool, kAudioGroupCount> sounding{};
    // While paused the voices keep their positions and silence is written, which still counts
    // towards the mix's time.
    if (!paused_) {
        for (Voice& v : voices_) {
            std::vector<float>& group = groupScratch_[size_t(v.group)];
            // A group's buffer is cleared by its first voice in this call, so later voices add to
            // it and groups without voices cost nothing.
            if (!sounding[size_t(v.group)])
                group.assign(frames * 2, 0.0f);
            sounding[size_t(v.group)] = true;
            const float gain = v.gain * groupGains_[size_t(v.group)] * master_;
            // Pan 0.5 gives the left side half the gain and the right side min(1, 1.5) = 1, so
            // panning never makes a side louder.
            const std::array<float, 2> sides{gain * std::min(1.0f, 1.0f - v.pan),
                                             gain * std::min(1.0f, 1.0f + v.pan)};
            const double step = std::max(double(v.pitch), 0.0);
            const size_t n = v.samples.frames;
            for (size_t f = 0; f < frames; ++f) {
                // A voice that has ended adds nothing more but stays in the list until remove() or
                // clear().
                if (v.position >= double(n)) {
                    if (!v.loop)
                        break;
                    // Keeps the overshoot, so loops do not drift: with 100 frames, position 100.5
                    // becomes 0.5.
                    v.position = std::fmod(v.position, double(n));
                }
                // Linear interpolation between neighbouring frames; a loop wraps to its start.
                const size_t i = size_t(v.position);
                const float t = float(v.position - double(i));
                // At frame 99 of 100 the neighbour is frame 0 for a loop and frame 99 itself
                // otherwise, so the read stays inside the samples.
                size_t j = i + 1;
                if (j >= n)
                    j = v.loop ? 0 : i;
                for (int c = 0; c < 2; ++c) {
                    const float a = sampleAt(v.samples, i, c), b = sampleAt(v.samples, j, c);
                    const float x = (a + (b - a) * t) * sides[size_t(c)];
                    scratch_[f * 2 + size_t(c)] += x;
                    group[f * 2 + size_t(c)] += x;
                }
                v.position += step;
            }
        }
    }
    for (int g = 0; g < kAudioGroupCount; ++g) {
        if (!sounding[size_t(g)])
            continue;
        for (float x : groupScratch_[size_t(g)])
            groupSumSq_[size_t(g)] += double(x) * double(x);
        // Counts the whole buffer, even if the group's voices ended partway through it.
        groupFrames_[size_t(g)] += frames;
    }
    for (size_t f = 0; f < frames; ++f) {
        float l = scratch_[f * 2], r = scratch_[f * 2 + 1];
        const float level = std::max(std::fabs(l), std::fabs(r));
        peak_ = std::max(peak_, level);
        // Each frame recovers 1/8820 of what is missing from full gain, so the level climbs back
        // smoothly after a peak.
        limiterGain_ = std::min(1.0f, limiterGain_ + (1.0f - limiterGain_) * kRelease);
        // A level of 1.78 at full gain sets the gain to 0.89 / 1.78 = 0.5. Both sides share it,
        // which keeps their balance.
        if (level * limiterGain_ > kCeiling)
            limiterGain_ = kCeiling / level; // instant attack: no sample passes the ceiling
        lowestGain_ = std::min(lowestGain_, limiterGain_);
        l *= limiterGain_;
        r *= limiterGain_;
        // The clamp keeps the rounded value within 16 bits, from -32767 to 32767.
        out[f * 2] = int16_t(std::lround(std::clamp(l, -1.0f, 1.0f) * 32767.0f));
        out[f * 2 + 1] = int16_t(std::lround(std::clamp(r, -1.0f, 1.0f) * 32767.0f));
        for (int c = 0; c < 2; ++c) {
            const float y = float(out[f * 2 + size_t(c)]) / 32767.0f;
            mixSumSq_ += double(y) * double(y);
            mixPeak_ = std::max(mixPeak_, std::fabs(y));
            fullScale_ += std::fabs(y) >= 1.0f ? 1 : 0;
        }
    }
    mixFrames_ += frames;
}

Mixer::Levels Mixer::levels(int rate) const {
    std::lock_guard lock(mutex_);
    Levels out;
    for (size_t g = 0; g < size_t(kAudioGroupCount); ++g) {
        out.groupSeconds[g] = double(groupFrames_[g]) / double(rate);
        // The sums hold two samples per frame, hence the division by twice the frames. A group
        // that never sounded gives 0 instead of dividing by zero.
        out.groupRms[g] = groupFrames_[g] ? std::sqrt(groupSumSq_[g] / double(groupFrames_[g] * 2)) : 0.0;
    }
    out.seconds = double(mixFrames_) / double(rate);
    out.mixRms = mixFrames_ ? std::sqrt(mixSumSq_ / double(mixFrames_ * 2)) : 0.0;
    out.mixPeak = mixPeak_;
    out.fullScaleSamples = fullScale_;
    out.lowestLimiterGain = lowestGain_;
    return out;
}

float Mixer::peakBeforeLimiter() const {
    std::lock_guard lock(mutex_);
    return peak_;
}

float Mixer::lowestLimiterGain() const {
    std::lock_guard lock(mutex_);
    return lowestGain_;
}

} // namespace skyramp
