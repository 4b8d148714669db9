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
// A long clip (the music) keeps its file instead and each voice decodes it as it plays.
struct ClipSamples {
    std::vector<int16_t> data;
    int channels = 2;
    std::shared_ptr<const EncodedClip> encoded;

    size_t frames() const {
        return encoded ? encoded->frames : channels > 0 ? data.size() / size_t(channels) : 0;
    }
    // What a new voice plays: a stream of its own for an encoded clip.
    Mixer::Samples view() const;
};

// Interleaved stereo as the mixer's device format holds it; one channel when the two are equal.
ClipSamples foldedClipSamples(const int16_t* stereo, size_t frames);

// Sounds at least this long are kept encoded and decoded as they play.
constexpr double kStreamedClipSeconds = 20.0;

// Decodes a sound file (Ogg Vorbis, or WAVE by its extension) at the mixer's rate, as SDL_mixer
// would (SDL's audio must be started); an Ogg Vorbis file of kStreamedClipSeconds or more is
// only read and measured. Nothing when it cannot be read; `error` says why.
std::optional<ClipSamples> decodeClipFile(const std::filesystem::path& file, std::string& error);
// The same, decoded in full whatever its length.
std::optional<ClipSamples> decodeWholeClipFile(const std::filesystem::path& file, std::string& error);

} // namespace skyramp
