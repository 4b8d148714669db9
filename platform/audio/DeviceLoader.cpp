/*
 * Opens the sound device and decodes queued clips away from the game thread, or in place where
 * there are no threads. The loader's thread opens the device first, then takes one clip at a time
 * from the queue and adds the outcome to done_, which take() empties. mutex_ guards the queue, the
 * results and the flags, but is let go during slow work. wake_ tells the thread of new clips or
 * the end; idle_ tells finish() that nothing is left.
 */
#include "platform/audio/DeviceLoader.h"

#include <SDL2/SDL.h>
#include <cmath>
#include <vorbis/vorbisfile.h>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Threads.h"

namespace skyramp {

namespace {
constexpr int kFrameBytes = 4; // 16-bit stereo

SDL_AudioDeviceID device = 0;

// Called on the audio thread: the game's mixer writes the whole buffer.
void mixInto(void* mixer, Uint8* stream, int bytes) {
    static_cast<Mixer*>(mixer)->mix(reinterpret_cast<int16_t*>(stream), size_t(bytes / kFrameBytes));
}
} // namespace

bool openAudioDevice(bool dummy, Mixer* mixer) {
    // Override priority lets this hint win over a driver chosen in the environment.
    if (dummy)
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    // Exactly 44.1 kHz 16-bit stereo (SDL converts for the device), which the mixer expects.
    SDL_AudioSpec want{};
    want.freq = AudioSystem::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = mixer ? mixInto : nullptr;
    want.userdata = mixer;
    // No obtained spec is asked for and no change is allowed, so the callback gets exactly the
    // format wanted whatever the hardware uses.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        // Undoes the init above, so that a second call with the dummy driver starts the subsystem
        // afresh and picks its driver again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens a device paused; the callback runs only from here on.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void closeAudioDevice() {
    if (device != 0)
        SDL_CloseAudioDevice(device);
    device = 0;
}

DeviceLoader::DeviceLoader(Mixer& mixer) : mixer_(mixer) {
    if (kThreadsAvailable)
        thread_ = std::thread([this] { run(); });
    else
        openDevice(); // a browser's audio opens without waiting for anything
}

DeviceLoader::~DeviceLoader() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the thread cannot miss it between testing its condition and going
        // to sleep.
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void DeviceLoader::decode(std::string name, std::filesystem::path file) {
    if (!kThreadsAvailable) {
        decodeNow(std::move(name), file);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(std::move(name), std::move(file));
    }
    wake_.notify_all();
}

DeviceLoader::Results DeviceLoader::take() {
    std::lock_guard lock(mutex_);
    Results out = std::move(done_);
    // Moving copies the plain flags and leaves them set, so a fresh Results is needed for opened
    // to be reported just once.
    done_ = Results{};
    return out;
}

void DeviceLoader::dropQueued() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

void DeviceLoader::finish() {
    std::unique_lock lock(mutex_);
    // busy_ starts out true, so a call made before the device has opened waits for that too.
    // Without threads the queue stays empty and this returns at once.
    idle_.wait(lock, [&] { return !busy_ && queue_.empty(); });
}

void DeviceLoader::openDevice() {
    std::vector<std::string> warnings;
    bool open = openAudioDevice(false, &mixer_);
    if (!open) {
        warnings.push_back(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
        open = openAudioDevice(true, &mixer_);
    }
    if (!open) {
        warnings.push_back(std::string("audio: no mixer (") + SDL_GetError() + "); sounds are only recorded");
    }
    // Locked only after the opening, which may take long, so take() is not held up meanwhile.
    std::lock_guard lock(mutex_);
    open_ = open;
    done_.opened = true;
    done_.open = open;
    for (auto& w : warnings)
        done_.warnings.push_back(std::move(w));
    busy_ = false;
}

void DeviceLoader::decodeNow(std::string name, const std::filesystem::path& file) {
    std::string warning;
    // With no mixer the clip is still reported, without samples and without a warning of its own.
    std::optional<ClipSamples> samples = open_ ? decodeClipFile(file, warning) : std::nullopt;
    std::lock_guard lock(mutex_);
    done_.clips.push_back({std::move(name), std::move(samples)});
    if (!warning.empty())
        done_.warnings.push_back(std::move(warning));
}

void DeviceLoader::run() {
    openDevice();
    std::unique_lock lock(mutex_);
    const bool open = open_;
    for (;;) {
        busy_ = false;
        idle_.notify_all();
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_)
            return;
        auto [name, file] = std::move(queue_.front());
        queue_.pop_front();
        // Set before the lock is let go: the queue may now be empty, and finish() would otherwise
        // return while this clip is still being decoded.
        busy_ = true;
        lock.unlock();
        std::string warning;
        std::optional<ClipSamples> samples = open ? decodeClipFile(file, warning) : std::nullopt;
        lock.lock();
        done_.clips.push_back({std::move(name), std::move(samples)});
        if (!warning.empty())
            done_.warnings.push_back(std::move(warning));
    }
}

double measureClipSeconds(const std::filesystem::path& file, int mixRate) {
    if (file.extension() == ".wav") {
        SDL_AudioSpec wav;
        Uint8* data = nullptr;
        Uint32 bytes = 0;
        if (!SDL_LoadWAV(file.string().c_str(), &wav, &data, &bytes))
            return -1.0;
        SDL_FreeWAV(data);
        // Bytes per frame are the sample's bytes times the channels: 16 / 8 * 2 = 4 for 16-bit
        // stereo. The floor below drops a part frame at the mixer's rate.
        const double frames = double(bytes) / double(SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels);
        return std::floor(frames * mixRate / wav.freq) / mixRate;
    }
    OggVorbis_File vorbis;
    if (ov_fopen(file.string().c_str(), &vorbis) != 0)
        return -1.0;
    const vorbis_info* info = ov_info(&vorbis, -1);
    const ogg_int64_t frames = ov_pcm_total(&vorbis, -1);
    const long rate = info ? info->rate : 0;
    ov_clear(&vorbis);
    if (frames < 0 || rate <= 0)
        return -1.0;
    // As many frames as the resampled decode holds.
    return double(frames * mixRate / rate) / mixRate;
}

} // namespace skyramp
