#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"

namespace skyramp {

// A clip's decoded samples at the mixer's rate, 16-bit, interleaved. The game's sounds are
// mono files: decoded to the device's stereo both channels are equal, and such a clip keeps one
// channel (half the memory; the mixer plays it on both sides as it was).
struct ClipSamples {
    std::vector<int16_t> data;
    int channels = 2;

    size_t frames() const { return channels > 0 ? data.size() / size_t(channels) : 0; }
    Mixer::Samples view() const { return {data.data(), frames(), channels}; }
};

// Interleaved stereo as the mixer's device format holds it; one channel when the two are equal.
ClipSamples foldedClipSamples(const int16_t* stereo, size_t frames);

// Decodes a sound file (Ogg Vorbis, or WAVE by its extension) at the mixer's rate, as SDL_mixer
// would (SDL's audio must be started). Nothing when it cannot be read; `error` says why.
std::optional<ClipSamples> decodeClipFile(const std::filesystem::path& file, std::string& error);

} // namespace skyramp
