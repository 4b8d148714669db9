#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineSystem.h"

namespace skyramp {

class AudioSource;
class DeviceLoader;
class Engine;

// The game's audio: the mixer, the clip cache and the listener (global pause and volume).
// Playback time is the engine's unscaled frame time (sound does not slow down with the time
// scale) and stands still while the listener is paused; the game's own Mixer plays the
// samples (SDL_mixer opens the device and decodes the files). Silent, the game thread mixes
// each frame's worth itself, so what is heard follows game time exactly and can be measured. With
// Output::Silent, or when no device opens, SDL's dummy driver stands in, so clips still load,
// have lengths and "play" without a sound card. Every play is recorded (source object, clip,
// where it was heard) so tests and scripts can see what the game played.
//
// The listener hears with the camera that renders: a voice placed in the world (a spatial
// source, or a play at a point) is panned by how far to the camera's left or right it lies.
// Long clips (the music) are let go when a scene has loaded and nothing holds them any more,
// so the music of scenes left behind does not stay in memory; short ones are kept for good.
// Music looping when its scene is left carries on where it was if the next scene starts the same
// piece (the menus share theirs), rather than from its first bar again.
class AudioSystem : public EngineSystem {
public:
    // Speakers: the device is opened and clips decoded off the game thread; a voice started
    // before its clip is in waits for it. Silent: as described above. Unheard (headless runs
    // nobody listens to or measures): no device and no mix; clips are measured, not decoded,
    // so voices still last as long as their clips.
    enum class Output { Speakers, Silent, Unheard };
    using VoiceId = uint64_t;

    AudioSystem(Engine& engine, Output output);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool mixing() const { return mixerOpen_; }
    // Waits until the device is open and every requested clip decoded (Speakers).
    void finishLoading();
    // Clips decoded so far in this process (each at most once).
    int decodeCount() const { return decodes_; }
    // Loaded once from <asset dir>/sounds/NAME.ogg (or .wav) and cached.
    AudioClipRef clip(std::string_view name);
    std::filesystem::path soundsDir() const;

    // The listener.
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    void setVolume(float volume);
    float volume() const { return volume_; }
    // The player's volume setting for the groups the music source does not carry (engine and
    // effects); music and the countdown voice follow it through the music source's volume.
    void setPlayerVolume(float volume);
    float playerVolume() const { return playerVolume_; }
    // A group's level in the mix (before the player's volume).
    void setGroupGain(AudioGroup group, float gain);
    float groupGain(AudioGroup group) const { return groupGains_[size_t(group)]; }
    Mixer& mixer() { return mixer_; }
    static constexpr int kSampleRate = 44100;
    Mixer::Levels levels() const { return mixer_.levels(kSampleRate); }
    // How far a placed voice is panned at most (1 would silence the far side).
    static constexpr float kWidestPan = 0.8f;
    // Clips at least this long are dropped from the cache when unused (see above).
    static constexpr float kLongClipSeconds = 20.0f;

    // Voices, started and stopped by audio sources.
    VoiceId start(AudioSource& source, AudioClipRef clip, bool loop, float volumeScale, bool oneShot,
                  std::optional<glm::vec3> at = std::nullopt);
    void stop(VoiceId voice);
    bool alive(VoiceId voice) const;
    double position(VoiceId voice) const; // seconds into the clip
    float pan(VoiceId voice) const;       // -1 left to 1 right, as now mixed
    // Where a voice placed at `at` is heard from the current listener: -1 left to 1 right.
    float panAt(const glm::vec3& at) const;
    size_t voiceCount() const { return voices_.size(); }

    // What was played, in order: the latest kPlaysKept at least (a long session would grow it
    // for ever), and how often each clip was played since the last clearPlays.
    static constexpr size_t kPlaysKept = 4096;
    struct Play {
        std::string source; // the source's object name
        std::string clip;
        bool oneShot = false;
        bool loop = false;
        int64_t frame = 0;
        float pan = 0.0f; // where it was heard when it started: -1 left, 0 middle, 1 right
    };
    const std::vector<Play>& plays() const { return plays_; }
    size_t playCount(std::string_view clip) const;
    bool isClipPlaying(std::string_view clip) const;
    void clearPlays() {
        plays_.clear();
        playCounts_.clear();
    }

    void endFrame(Engine&) override;
    void sceneUnloading(Engine&, Scene&) override { leaving_ = true; }
    void sceneLoaded(Engine&, Scene&) override;

private:
    struct Voice {
        VoiceId id;
        AudioClipRef clip;
        WeakRef<AudioSource> source;
        bool loop;
        float volumeScale;
        bool oneShot;
        std::optional<glm::vec3> at; // played at a point of the world
        double elapsed = 0.0;        // seconds into the clip at its own rate
        float pan = 0.0f;
    };
    void openSilentMixer();
    void collectLoaded();
    void addToMixer(Voice& v);
    void sync(Voice& v);
    void applyGroupGains();
    float pitchOf(const Voice& v) const;
    float panOf(const Voice& v) const;

    Engine& engine_;
    Output output_;
    std::unique_ptr<DeviceLoader> loader_;
    bool deviceOpen_ = false;
    int decodes_ = 0;
    bool mixerOpen_ = false;
    bool sdlAudioStarted_ = false;
    bool mixOnGameThread_ = false;
    double unmixedFrames_ = 0.0;
    std::vector<int16_t> discard_;
    bool paused_ = false;
    float volume_ = 1.0f;
    float playerVolume_ = 1.0f;
    std::array<float, kAudioGroupCount> groupGains_ = kDefaultGroupGains;
    Mixer mixer_;
    std::map<std::string, AudioClipRef, std::less<>> clips_;
    std::vector<Voice> voices_;
    std::vector<Play> plays_;
    std::map<std::string, size_t, std::less<>> playCounts_;
    VoiceId nextId_ = 1;
    bool leaving_ = false;                            // a scene is being switched
    std::map<std::string, double, std::less<>> left_; // music stopped by it: seconds into each
};

} // namespace skyramp
