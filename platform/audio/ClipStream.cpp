/*
 * Keeps a long Ogg Vorbis sound as bytes in memory and decodes it piece by piece for one voice.
 * encodedClipFile reads the file and works out its length; a ClipStream opens its decoder when
 * at() first needs a frame. From then on fill() slides a window of stereo frames forward through
 * libvorbisfile and SDL's resampler, or seeks when the frame is behind or far ahead. start_ plus
 * the frames held equals next_, and once failed_ is set nothing more is decoded.
 */
#include "platform/audio/ClipStream.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vorbis/vorbisfile.h>

namespace skyramp {

namespace {

constexpr int kBlockBytes = 8192;    // decoded 16-bit samples per read, before resampling
// The mixer reads frames i and i+1 for the left side, then both again for the right. If i+1 starts
// a new block, i must survive the fill, or the second read would fall before start_ and force a
// seek.
constexpr size_t kKeptFrames = 2;    // kept from the last block: interpolation reads one back
constexpr size_t kSeekAhead = 16384; // a read further ahead than this seeks instead of decoding on
constexpr long kPreroll = 256;       // source frames decoded before a point sought

// The file's bytes in memory, read by the decoder through these.
struct Reader {
    const std::vector<unsigned char>* bytes;
    size_t* at;
};

// Works like fread: copies whole items only and returns their count. With 10 bytes left and items
// of 4, two are copied and the position moves by 8; at the end the count is 0.
size_t readBytes(void* into, size_t size, size_t count, void* source) {
    auto* r = static_cast<Reader*>(source);
    const size_t left = r->bytes->size() - std::min(*r->at, r->bytes->size());
    const size_t n = size ? std::min(count, left / size) : 0;
    std::memcpy(into, r->bytes->data() + *r->at, n * size);
    *r->at += n * size;
    return n;
}

// Positions from 0 up to the size itself are accepted, since the decoder seeks to the end to learn
// the length. Anything else returns -1 and leaves the position alone.
int seekBytes(void* source, ogg_int64_t offset, int whence) {
    auto* r = static_cast<Reader*>(source);
    const auto size = ogg_int64_t(r->bytes->size());
    ogg_int64_t to = whence == SEEK_SET   ? offset
                     : whence == SEEK_CUR ? ogg_int64_t(*r->at) + offset
                                          : size + offset;
    if (to < 0 || to > size)
        return -1;
    *r->at = size_t(to);
    return 0;
}

long tellBytes(void* source) {
    return long(*static_cast<Reader*>(source)->at);
}

// There is no close callback: the bytes belong to the clip, so ov_clear has no file to close.
const ov_callbacks kFromMemory{readBytes, seekBytes, nullptr, tellBytes};

} // namespace

struct ClipStream::Decoder {
    OggVorbis_File file;
    Reader reader;
};

std::optional<EncodedClip> encodedClipFile(const std::filesystem::path& file, int mixRate,
                                           std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    EncodedClip clip;
    clip.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    size_t at = 0;
    Reader reader{&clip.bytes, &at};
    OggVorbis_File vorbis;
    if (ov_open_callbacks(&reader, &vorbis, nullptr, 0, kFromMemory) != 0) {
        error = "not an Ogg Vorbis file";
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&vorbis, -1);
    const ogg_int64_t frames = ov_pcm_total(&vorbis, -1);
    const long rate = info ? info->rate : 0;
    const int channels = info ? info->channels : 0;
    ov_clear(&vorbis);
    if (frames <= 0 || rate <= 0 || channels <= 0 || channels > 2) {
        error = "a damaged Ogg Vorbis stream";
        return std::nullopt;
    }
    // Whole-number division rounds down: 100 frames at 48000 Hz become 91 at 44100.
    clip.frames = size_t(frames * mixRate / rate);
    return clip;
}

ClipStream::ClipStream(std::shared_ptr<const EncodedClip> clip, int mixRate)
    : clip_(std::move(clip)), mixRate_(mixRate) {}

ClipStream::~ClipStream() {
    if (resampler_)
        SDL_FreeAudioStream(resampler_);
    if (decoder_)
        ov_clear(&decoder_->file);
}

bool ClipStream::open() {
    auto decoder = std::make_unique<Decoder>();
    decoder->reader = {&clip_->bytes, &readAt_};
    // The decoder keeps the reader's address, so both live in one heap object that does not move.
    // decoder_ is set only after the open succeeds, so the destructor clears only an opened file.
    if (ov_open_callbacks(&decoder->reader, &decoder->file, nullptr, 0, kFromMemory) != 0)
        return false;
    decoder_ = std::move(decoder);
    const vorbis_info* info = ov_info(&decoder_->file, -1);
    sourceRate_ = info ? info->rate : 0;
    sourceChannels_ = info ? info->channels : 0;
    if (sourceRate_ <= 0 || sourceChannels_ <= 0)
        return false;
    resampler_ =
        SDL_NewAudioStream(AUDIO_S16SYS, Uint8(sourceChannels_), int(sourceRate_), AUDIO_S16SYS, 2, mixRate_);
    return resampler_ != nullptr;
}

void ClipStream::seek(size_t frame) {
    // Decoding starts a little earlier, so the converter has the frames before it in its filter
    // as a decode from the start would.
    const auto source = std::max<ogg_int64_t>(ogg_int64_t(frame) * sourceRate_ / mixRate_ - kPreroll, 0);
    if (ov_pcm_seek(&decoder_->file, source) != 0) {
        failed_ = true;
        return;
    }
    // Frames still in the converter belong to the old place and would be heard at the new one.
    SDL_AudioStreamClear(resampler_);
    ended_ = false;
    // For a 22050 Hz file mixed at 44100, frame 100000 is source frame 50000, or 49744 with the
    // preroll. The window then restarts at 99488 and fill() decodes on to the frame wanted.
    next_ = size_t(source * mixRate_ / sourceRate_);
    start_ = next_;
    window_.clear();
}

bool ClipStream::decodeBlock() {
    pcm_.resize(kBlockBytes);
    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    // The converter can hold input back before it gives output, so several reads may be needed. A
    // gap in the data (OV_HOLE) is passed over and reading goes on.
    while (!ended_ && SDL_AudioStreamAvailable(resampler_) == 0) {
        int section = 0;
        const long got = ov_read(&decoder_->file, pcm_.data(), kBlockBytes, bigEndian, 2, 1, &section);
        if (got > 0) {
            SDL_AudioStreamPut(resampler_, pcm_.data(), int(got));
        } else if (got == 0) {
            SDL_AudioStreamFlush(resampler_); // the converter's last frames
            ended_ = true;
        } else if (got != OV_HOLE) {
            failed_ = true;
            return false;
        }
    }
    const int bytes = SDL_AudioStreamAvailable(resampler_);
    if (bytes <= 0)
        return false;
    const size_t held = window_.size();
    window_.resize(held + size_t(bytes) / sizeof(int16_t));
    const int got = SDL_AudioStreamGet(resampler_, window_.data() + held, bytes);
    window_.resize(held + size_t(std::max(got, 0)) / sizeof(int16_t));
    next_ = start_ + this->held();
    return got > 0;
}

void ClipStream::fill(size_t frame) {
    if (failed_ || frame >= frames())
        return;
    if (!decoder_ && !open()) {
        failed_ = true;
        return;
    }
    if (frame < start_ || frame > next_ + kSeekAhead) {
        seek(frame);
        if (failed_)
            return;
    }
    while (next_ <= frame) {
        // What the voice has played is let go, but for the last frames interpolation still reads.
        if (held() > kKeptFrames) {
            // With 2048 frames held, 2046 go and start_ rises by as much, so next_ still marks the
            // window's end.
            const size_t drop = held() - kKeptFrames;
            window_.erase(window_.begin(), window_.begin() + std::ptrdiff_t(drop * 2));
            start_ += drop;
        }
        if (!decodeBlock()) {
            if (failed_)
                return;
            // The decode ended a little short of the clip's length: silence up to it.
            const size_t pad = std::min(frames() - next_, size_t(4096));
            // next_ is below frames() here because frame is, so pad is at least 1 and the loop
            // moves on.
            window_.resize(window_.size() + pad * 2, 0);
            next_ += pad;
        }
    }
}

} // namespace skyramp
