#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct _SDL_AudioStream;

namespace skyramp {

// A long sound kept as its Ogg Vorbis file: a piece of music decoded at the mixer's rate is
// 15 MB, its file half a megabyte. Each voice that plays it decodes its own stream.
struct EncodedClip {
    std::vector<unsigned char> bytes;
    size_t frames = 0; // at the mixer's rate, as the whole decode holds
};

// Reads the file and its length (at `mixRate`) without decoding it; nothing when the file is
// not an Ogg Vorbis stream (`error` says why).
std::optional<EncodedClip> encodedClipFile(const std::filesystem::path& file, int mixRate,
                                           std::string& error);

// One voice's decoder of an encoded clip: 16-bit stereo frames at the mixer's rate, decoded a
// block ahead of where the voice plays, resampled with SDL's converter as a whole decode would
// be. Reading forward decodes on; reading back (a loop's start) or far ahead seeks.
class ClipStream {
public:
    ClipStream(std::shared_ptr<const EncodedClip> clip, int mixRate);
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    size_t frames() const { return clip_->frames; }
    // Sample of a channel (0 left, 1 right) at a frame; silence past the end or when the file
    // cannot be decoded.
    int16_t at(size_t frame, int channel) {
        if (frame < start_ || frame >= start_ + held())
            fill(frame);
        const size_t i = (frame - start_) * 2 + size_t(channel);
        return i < window_.size() ? window_[i] : 0;
    }

private:
    size_t held() const { return window_.size() / 2; }
    void fill(size_t frame);
    bool open();
    void seek(size_t frame);
    bool decodeBlock(); // appends the next block to window_; false at the end of the file

    std::shared_ptr<const EncodedClip> clip_;
    int mixRate_;
    struct Decoder; // the file's decoder and the reader it pulls the bytes through
    std::unique_ptr<Decoder> decoder_;
    _SDL_AudioStream* resampler_ = nullptr;
    long sourceRate_ = 0;
    int sourceChannels_ = 0;
    size_t readAt_ = 0; // where in the file's bytes the decoder reads
    bool failed_ = false, ended_ = false;
    size_t start_ = 0; // the window's first frame
    size_t next_ = 0;  // the frame the decoder delivers next
    std::vector<int16_t> window_;
    std::vector<char> pcm_;
};

} // namespace skyramp
