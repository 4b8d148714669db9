/*
 * Turns a sound file into samples the mixer can play, decoding through SDL_mixer and storing one
 * channel when both sides match.
 */
#include "platform/audio/ClipSamples.h"

#include <SDL2/SDL_mixer.h>

namespace skyramp {

// The scan ends at the first unequal pair: 5,5,7,7 is stored as mono 5,7, while 5,5,7,8 stays
// stereo. Zero frames give an empty mono clip.
ClipSamples foldedClipSamples(const int16_t* stereo, size_t frames) {
    ClipSamples out;
    bool same = true;
    for (size_t f = 0; f < frames && same; ++f)
        same = stereo[f * 2] == stereo[f * 2 + 1];
    out.channels = same ? 1 : 2;
    if (same) {
        out.data.resize(frames);
        for (size_t f = 0; f < frames; ++f)
            out.data[f] = stereo[f * 2];
    } else {
        out.data.assign(stereo, stereo + frames * 2);
    }
    return out;
}

std::optional<ClipSamples> decodeClipFile(const std::filesystem::path& file, std::string& error) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        error = "audio: cannot read " + file.string() + ": " + Mix_GetError();
        return std::nullopt;
    }
    // The mixer is opened at 16-bit stereo: four bytes a frame.
    ClipSamples samples =
        foldedClipSamples(reinterpret_cast<const int16_t*>(chunk->abuf), size_t(chunk->alen) / 4);
    // Safe to free only now, as folding has copied the samples out.
    Mix_FreeChunk(chunk);
    return samples;
}

} // namespace skyramp
