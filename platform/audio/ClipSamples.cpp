/*
 * Turns sound files into what a mixer voice can play, along two paths. WAVE files and short clips
 * are decoded whole, brought to 16-bit stereo at the mixer's rate, then folded to one channel when
 * both sides match. Long Ogg Vorbis clips keep their file bytes, and view() gives each voice a
 * ClipStream to decode them. A helper that fails returns a short reason, which the public
 * functions put after the file's path.
 */
#include "platform/audio/ClipSamples.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstring>
#include <vorbis/vorbisfile.h>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/DeviceLoader.h"

namespace skyramp {

// For a decoded clip the pointer leads into this object's own vector, so the ClipSamples must stay
// alive and unchanged while a voice plays it. An encoded clip is held by shared ownership instead.
Mixer::Samples ClipSamples::view() const {
    if (encoded)
        return {nullptr, encoded->frames, 2, std::make_shared<ClipStream>(encoded, AudioSystem::kSampleRate)};
    return {data.data(), frames(), channels, nullptr};
}

ClipSamples foldedClipSamples(const int16_t* stereo, size_t frames) {
    ClipSamples out;
    bool same = true;
    // {5,5,7,7} folds to {5,7} with one channel; {5,5,7,8} differs at its second frame and stays
    // stereo. Zero frames count as equal and give an empty one-channel clip.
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

namespace {

// Converts decoded samples to the mixer's 16-bit stereo at its rate in one go (SDL's converter:
// the length comes out exact, twice as many frames from a 22.05 kHz file).
bool toMixerFormat(SDL_AudioFormat format, int channels, int rate, const void* data, size_t bytes,
                   std::vector<int16_t>& stereo, std::string& error) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, Uint8(channels), rate, AUDIO_S16SYS, 2, AudioSystem::kSampleRate) <
        0) {
        error = SDL_GetError();
        return false;
    }
    // SDL converts in place, so the buffer needs room for len_mult times the input: 1000 mono
    // 16-bit frames at 22.05 kHz go in as 2000 bytes and come out as 8000.
    std::vector<Uint8> buffer(bytes * size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(buffer.data(), data, bytes);
    cvt.buf = buffer.data();
    cvt.len = int(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return false;
    }
    const size_t converted = cvt.needed ? size_t(cvt.len_cvt) : bytes;
    stereo.resize(converted / sizeof(int16_t));
    std::memcpy(stereo.data(), buffer.data(), stereo.size() * sizeof(int16_t));
    return true;
}

bool decodeVorbis(const std::filesystem::path& file, std::vector<int16_t>& stereo, std::string& error) {
    OggVorbis_File vorbis;
    if (ov_fopen(file.string().c_str(), &vorbis) != 0) {
        error = "not an Ogg Vorbis file";
        return false;
    }
    // info belongs to the open file, so its values are copied before ov_clear.
    const vorbis_info* info = ov_info(&vorbis, -1);
    const int channels = info ? info->channels : 0, rate = info ? int(info->rate) : 0;
    std::vector<char> pcm;
    char buffer[16384];
    int section = 0;
    long got = 0;
    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    while ((got = ov_read(&vorbis, buffer, int(sizeof buffer), bigEndian, 2, 1, &section)) > 0)
        pcm.insert(pcm.end(), buffer, buffer + got);
    ov_clear(&vorbis);
    // A negative read code at any point rejects the whole file, even when earlier blocks decoded.
    if (got < 0 || channels <= 0 || rate <= 0) {
        error = "a damaged Ogg Vorbis stream";
        return false;
    }
    return toMixerFormat(AUDIO_S16SYS, channels, rate, pcm.data(), pcm.size(), stereo, error);
}

bool decodeWave(const std::filesystem::path& file, std::vector<int16_t>& stereo, std::string& error) {
    SDL_AudioSpec format;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &format, &data, &bytes)) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = toMixerFormat(format.format, format.channels, format.freq, data, bytes, stereo, error);
    SDL_FreeWAV(data);
    return ok;
}

} // namespace

std::optional<ClipSamples> decodeClipFile(const std::filesystem::path& file, std::string& error) {
    // A file that cannot be measured gives -1, which is below the limit, so it goes to the whole
    // decode and fails there with its reason. Testing the extension first spares a WAVE file from
    // being loaded once just to be measured.
    if (file.extension() == ".wav" ||
        measureClipSeconds(file, AudioSystem::kSampleRate) < kStreamedClipSeconds)
        return decodeWholeClipFile(file, error);
    std::string why;
    auto encoded = encodedClipFile(file, AudioSystem::kSampleRate, why);
    if (!encoded) {
        error = "audio: cannot read " + file.string() + ": " + why;
        return std::nullopt;
    }
    ClipSamples out;
    out.encoded = std::make_shared<const EncodedClip>(std::move(*encoded));
    return out;
}

std::optional<ClipSamples> decodeWholeClipFile(const std::filesystem::path& file, std::string& error) {
    // The game ships Ogg Vorbis and WAVE sounds: decoded here, so no codec library of SDL_mixer's
    // (MIDI synthesis, trackers, MP3, FLAC, Opus) is ever loaded.
    std::vector<int16_t> stereo;
    std::string why;
    const bool wave = file.extension() == ".wav";
    if (!(wave ? decodeWave(file, stereo, why) : decodeVorbis(file, stereo, why))) {
        error = "audio: cannot read " + file.string() + ": " + why;
        return std::nullopt;
    }
    return foldedClipSamples(stereo.data(), stereo.size() / 2);
}

} // namespace skyramp
