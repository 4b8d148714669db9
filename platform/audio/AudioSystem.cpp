/*
 * Keeps its own list of voices beside the mixer's and ages it by unscaled frame time, so game time
 * and clip length decide when a sound is over, not the device. clip() finds and caches sounds,
 * start() records a play and adds its voice, and endFrame() takes in what the loader has finished,
 * passes each source's current settings to the mixer and removes voices that have run out. With a
 * loader a voice may exist before its samples do; it enters the mixer once they arrive.
 */
#include "platform/audio/AudioSystem.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/audio/DeviceLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/files/DataFiles.h"
#include "platform/render/Camera.h"

namespace skyramp {

namespace {
constexpr int kRate = AudioSystem::kSampleRate;

float secondsOf(const ClipSamples& samples) {
    return float(samples.frames()) / float(kRate);
}
} // namespace

AudioClipRef loadClip(std::string_view name) {
    if (Engine::hasCurrent())
        if (auto* audio = Engine::current().system<AudioSystem>())
            return audio->clip(name);
    return std::make_shared<AudioClip>(std::string(name), 0.0f);
}

AudioSystem::AudioSystem(Engine& engine, Output output) : engine_(engine), output_(output) {
    applyGroupGains();
    // Unheard takes neither branch: loader_ stays null and mixerOpen_ false, so the destructor has
    // nothing to close.
    if (output == Output::Speakers)
        loader_ = std::make_unique<DeviceLoader>(mixer_);
    else if (output == Output::Silent)
        openSilentMixer();
}

void AudioSystem::openSilentMixer() {
    mixerOpen_ = openAudioDevice(true, nullptr);
    // Without a mixer, clips get neither samples nor a length, so a voice that does not loop is
    // removed at the next unpaused endFrame.
    if (!mixerOpen_) {
        engine_.log().warning(std::string("audio: no mixer (") + SDL_GetError() +
                              "); sounds are only recorded");
        return;
    }
    sdlAudioStarted_ = true;
    mixOnGameThread_ = true;
}

AudioSystem::~AudioSystem() {
    if (loader_) {
        loader_->dropQueued();
        loader_->finish(); // the device open included, so it is closed below
        // This last collection may set deviceOpen_, which decides below whether there is a device
        // to close.
        collectLoaded();
        loader_.reset();
        sdlAudioStarted_ = mixerOpen_ = deviceOpen_;
        for (auto& [name, clip] : clips_) // clips still on the way were dropped with the loader
            clip->pending_ = false;
    }
    if (!mixerOpen_)
        return;
    closeAudioDevice(); // its thread stops mixing
    mixer_.clear();
    if (sdlAudioStarted_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::finishLoading() {
    if (!loader_)
        return;
    loader_->finish();
    collectLoaded();
}

void AudioSystem::collectLoaded() {
    if (!loader_)
        return;
    DeviceLoader::Results done = loader_->take();
    for (const std::string& w : done.warnings)
        engine_.log().warning(w);
    if (done.opened)
        mixerOpen_ = deviceOpen_ = done.open;
    for (auto& loaded : done.clips) {
        auto it = clips_.find(loaded.name);
        if (it == clips_.end())
            continue;
        AudioClip& clip = *it->second;
        // A clip that could not be decoded keeps its empty samples and gets length 0: addToMixer
        // skips its voices, and those that do not loop end in the next unpaused endFrame pass.
        if (loaded.samples)
            clip.samples_ = std::move(*loaded.samples);
        clip.seconds_ = secondsOf(clip.samples_);
        clip.pending_ = false;
        ++decodes_;
        for (Voice& v : voices_)
            if (v.clip.get() == &clip)
                addToMixer(v);
    }
}

std::filesystem::path AudioSystem::soundsDir() const {
    return files::asset("sounds");
}

AudioClipRef AudioSystem::clip(std::string_view name) {
    auto it = clips_.find(name);
    if (it != clips_.end())
        return it->second;
    std::filesystem::path file;
    // When both files exist, the .ogg is taken.
    for (const char* ext : {".ogg", ".wav"}) {
        std::filesystem::path candidate = soundsDir() / (std::string(name) + ext);
        if (files::isFile(candidate)) {
            file = candidate;
            break;
        }
    }
    auto made = std::make_shared<AudioClip>(std::string(name), 0.0f);
    // Cached before the file is known to exist or be readable, so a missing or broken sound is
    // searched for and warned about once, and later calls get the same silent clip.
    clips_.emplace(std::string(name), made);
    if (file.empty()) {
        engine_.log().warning("audio: no sound file for the clip '" + std::string(name) + "' in " +
                              soundsDir().string());
    } else if (output_ == Output::Unheard) {
        // Nobody listens: the length is all a play needs.
        const double seconds = measureClipSeconds(file, kRate);
        if (seconds < 0.0)
            engine_.log().warning("audio: cannot read " + file.string());
        made->seconds_ = float(std::max(seconds, 0.0));
    } else if (loader_) {
        made->pending_ = true;
        loader_->decode(std::string(name), file);
    } else if (mixerOpen_) {
        std::string error;
        if (auto samples = decodeClipFile(file, error))
            made->samples_ = std::move(*samples);
        else
            engine_.log().warning(error);
        made->seconds_ = secondsOf(made->samples_);
        ++decodes_;
    }
    return made;
}

// endFrame ages voices by this same clamped rate, which keeps elapsed in step with what is mixed:
// at pitch 2 a 3-second clip is over after 1.5 seconds, at 0 it stands still. One-shots ignore the
// source's pitch, as does a voice whose source is gone.
float AudioSystem::pitchOf(const Voice& v) const {
    const AudioSource* s = v.oneShot ? nullptr : v.source.get();
    return s ? std::clamp(s->pitch, 0.0f, 8.0f) : 1.0f;
}

float AudioSystem::panAt(const glm::vec3& at) const {
    const Camera* camera = Camera::current(engine_);
    if (!camera)
        return 0.0f;
    const SceneObject& ear = camera->gameObject();
    const glm::vec3 to = at - ear.position();
    // Sideways distance over the whole distance (the sine of the angle off straight ahead),
    // doubled so that what shows at the edge of the view is heard at that side. Nearer than two
    // metres counts as two, so a sound at the camera itself does not jump from side to side.
    const float across = 2.0f * glm::dot(to, ear.right()) / std::max(glm::length(to), 2.0f);
    // A sound 3 m to the right and 4 m ahead gives 2 * 3 / 5 = 1.2, cut to 1 and panned 0.8. One
    // 0.5 m to the right and level with the camera gives 2 * 0.5 / 2 = 0.5, panned 0.4.
    return std::clamp(across, -1.0f, 1.0f) * kWidestPan;
}

float AudioSystem::panOf(const Voice& v) const {
    if (v.at)
        return panAt(*v.at);
    const AudioSource* s = v.source.get();
    return s && s->spatial ? panAt(s->gameObject().position()) : 0.0f;
}

void AudioSystem::sync(Voice& v) {
    AudioSource* s = v.source.get();
    if (s && !v.oneShot)
        v.loop = s->loop; // a clip may be set to loop after it started
    // A voice that has lost its source plays on at its own volume scale, in the clip's group or
    // else in Effects.
    const float gain = std::clamp((s ? s->volume : 1.0f) * v.volumeScale, 0.0f, 1.0f);
    const AudioGroup group = v.clip->group.value_or(s ? s->group : AudioGroup::Effects);
    v.pan = panOf(v);
    mixer_.set(v.id, v.loop, gain, pitchOf(v), group);
    mixer_.setPan(v.id, v.pan);
}

void AudioSystem::applyGroupGains() {
    for (int g = 0; g < kAudioGroupCount; ++g) {
        const auto group = AudioGroup(g);
        // Music and Voice are left out because their source's volume already carries the player's
        // setting, and scaling them here would apply it twice. At player volume 0.5, Effects goes
        // from 0.42 to 0.21 while Music stays at 0.32.
        const bool followsPlayer = group == AudioGroup::Engine || group == AudioGroup::Effects;
        mixer_.setGroupGain(group, groupGains_[size_t(g)] * (followsPlayer ? playerVolume_ : 1.0f));
    }
    mixer_.setMasterGain(volume_);
}

void AudioSystem::setPlayerVolume(float volume) {
    playerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyGroupGains();
}

void AudioSystem::setGroupGain(AudioGroup group, float gain) {
    groupGains_[size_t(group)] = std::max(gain, 0.0f);
    applyGroupGains();
}

AudioSystem::VoiceId AudioSystem::start(AudioSource& source, AudioClipRef clip, bool loop, float volumeScale,
                                        bool oneShot, std::optional<glm::vec3> at) {
    if (!clip)
        return 0;
    Voice v{nextId_++, clip, WeakRef<AudioSource>(&source), loop, volumeScale, oneShot, at};
    v.pan = panOf(v);
    if (auto it = left_.find(clip->name());
        it != left_.end() && !oneShot && source.group == AudioGroup::Music) {
        // Taking the entry out means that a second play of the same piece starts from its
        // beginning.
        v.elapsed = it->second; // the piece the last scene was playing goes on
        left_.erase(it);
    }
    // Trimmed in blocks: on reaching 8192 records the oldest 4096 go, so the latest 4096 are still
    // there and the costly erase at the front is rare.
    if (plays_.size() >= 2 * kPlaysKept)
        plays_.erase(plays_.begin(), plays_.begin() + std::ptrdiff_t(kPlaysKept));
    plays_.push_back(
        {source.gameObject().name(), clip->name(), oneShot, loop, engine_.time().frameCount(), v.pan});
    if (auto it = playCounts_.find(clip->name()); it != playCounts_.end())
        ++it->second;
    else
        playCounts_.emplace(clip->name(), 1);
    voices_.push_back(std::move(v));
    addToMixer(voices_.back());
    return voices_.back().id;
}

void AudioSystem::addToMixer(Voice& v) {
    if (v.clip->samples().frames() > 0) {
        // Enters at gain 0, so nothing is heard before sync sets the real gain, pitch, group and
        // pan. The start offset is in sample frames: 2.5 seconds is frame 110250.
        mixer_.add(v.id, v.clip->samples().view(), v.loop, 0.0f, 1.0f, AudioGroup::Effects,
                   v.elapsed * kRate);
        sync(v);
    }
}

void AudioSystem::stop(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
    if (it == voices_.end())
        return;
    const AudioSource* source = it->source.get();
    // Remembers looping main music stopped between sceneUnloading and sceneLoaded, for start() to
    // resume. This has to come before the erase, because position() looks the voice up in the
    // list.
    if (leaving_ && it->loop && !it->oneShot && source && source->group == AudioGroup::Music)
        left_[it->clip->name()] = position(id);
    mixer_.remove(id);
    voices_.erase(it);
}

bool AudioSystem::alive(VoiceId id) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
}

double AudioSystem::position(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) {
            double len = v.clip->seconds();
            // elapsed keeps growing over the repeats of a loop and is wrapped here: 25 seconds
            // into a looping 10-second clip gives 5. The length check avoids a remainder by zero
            // while a clip has no length yet.
            return v.loop && len > 0.0 ? std::fmod(v.elapsed, len) : v.elapsed;
        }
    return 0.0;
}

float AudioSystem::pan(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id)
            return v.pan;
    return 0.0f;
}

size_t AudioSystem::playCount(std::string_view clip) const {
    auto it = playCounts_.find(clip);
    return it == playCounts_.end() ? 0 : it->second;
}

bool AudioSystem::isClipPlaying(std::string_view clip) const {
    return !paused_ && std::any_of(voices_.begin(), voices_.end(),
                                   [&](const Voice& v) { return v.clip->name() == clip; });
}

void AudioSystem::setPaused(bool paused) {
    paused_ = paused;
    mixer_.setPaused(paused);
}

void AudioSystem::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    applyGroupGains();
}

void AudioSystem::sceneLoaded(Engine&, Scene&) {
    leaving_ = false;
    left_.clear(); // what the new scene did not take up starts from the beginning next time
    std::erase_if(clips_, [](const auto& entry) {
        const AudioClip& c = *entry.second;
        // A count of 1 means that the cache alone holds the clip; voices and sources hold
        // references of their own, so a clip in use stays. A pending clip must stay too, or
        // collectLoaded would not find it when its samples arrive.
        return entry.second.use_count() == 1 && !c.pending_ && c.seconds() >= kLongClipSeconds;
    });
}

void AudioSystem::endFrame(Engine& e) {
    collectLoaded();
    for (Voice& v : voices_)
        sync(v);
    // The sync above runs even while paused, so changed settings still reach the mixer, but from
    // here on no voice ages or ends.
    if (paused_)
        return;
    const double dt = e.time().unscaledDeltaTime();
    if (mixOnGameThread_) {
        // The fraction of a sample frame is carried over, so the mix does not drift from game
        // time: at 144 frames a second each needs 306.25, which comes out as 306 three times and
        // then 307.
        unmixedFrames_ += dt * kRate;
        const auto frames = size_t(unmixedFrames_);
        unmixedFrames_ -= double(frames);
        discard_.resize(frames * 2);
        mixer_.mix(discard_.data(), frames);
    }
    std::erase_if(voices_, [&](Voice& v) {
        if (v.clip->pending_)
            return false; // starts when its samples are in
        v.elapsed += dt * double(pitchOf(v));
        // A looping voice does not end by itself; it lasts until it is stopped or its source
        // clears `loop`, and then ends at once if elapsed is already past the length.
        const bool over = !v.loop && v.elapsed >= v.clip->seconds();
        if (over)
            mixer_.remove(v.id);
        return over;
    });
}

} // namespace skyramp
