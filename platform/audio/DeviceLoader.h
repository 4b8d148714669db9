#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/ClipSamples.h"

namespace skyramp {

class Mixer;

// Opens the sound device and decodes clips on a thread of its own, so the game's first frames
// never wait for a sound server (or for the timeouts of a machine without one). Results are
// collected by the game thread with take(); the game thread calls no SDL audio function while
// the loader lives.
class DeviceLoader {
public:
    // Opens the device (SDL's dummy driver when none opens) and hooks `mixer` to it.
    explicit DeviceLoader(Mixer& mixer);
    ~DeviceLoader(); // waits for the clip being decoded
    DeviceLoader(const DeviceLoader&) = delete;
    DeviceLoader& operator=(const DeviceLoader&) = delete;

    void decode(std::string name, std::filesystem::path file);

    struct Results {
        bool opened = false; // the device open has finished (this time)
        bool open = false;   // ... and a mixer plays
        std::vector<std::string> warnings;
        struct Clip {
            std::string name;
            std::optional<ClipSamples> samples; // none: it could not be read (a warning says why)
        };
        std::vector<Clip> clips;
    };
    Results take();
    // Blocks until every queued clip is decoded (tests, and the end of the game).
    void finish();
    // Forgets the clips not yet begun (the game is ending).
    void dropQueued();

private:
    void run();        // the loader's thread: opens the device, then decodes what is queued
    void openDevice(); // sets open_ and the results' opened/open
    void decodeNow(std::string name, const std::filesystem::path& file); // without a thread

    Mixer& mixer_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::pair<std::string, std::filesystem::path>> queue_;
    Results done_;
    bool busy_ = true; // opening, or decoding a clip
    bool open_ = false;
    bool stop_ = false;
    std::thread thread_;
};

// Opens SDL's audio and its device at the game's rate, 16-bit stereo (SDL converts for the
// device); `dummy` picks SDL's dummy driver. With `mixer` the device's thread plays what it mixes;
// without, the device stays silent (a mix made on the game thread). closeAudioDevice() closes it.
bool openAudioDevice(bool dummy, Mixer* mixer);
void closeAudioDevice();

// A clip's length in seconds at the mixer's rate, read from the file's header and last page
// without decoding it; negative when the file cannot be read.
double measureClipSeconds(const std::filesystem::path& file, int mixRate);

} // namespace skyramp
