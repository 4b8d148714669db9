#include "platform/audio/AudioSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/files/DataFiles.h"

namespace skyramp {

namespace {
constexpr int kChannels = 32;

float secondsOf(const Mix_Chunk* chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk || !Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0)
        return 0.0f;
    int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    return float(chunk->alen) / float(frequency * channels * bytesPerSample);
}
} // namespace

AudioClipRef loadClip(std::string_view name) {
    if (Engine::hasCurrent())
        if (auto* audio = Engine::current().system<AudioSystem>())
            return audio->clip(name);
    return std::make_shared<AudioClip>(std::string(name), nullptr, 0.0f);
}

AudioSystem::AudioSystem(Engine& engine, Output output) : engine_(engine) {
    openMixer(output);
}

void AudioSystem::openMixer(Output output) {
    auto tryOpen = [&](bool dummy) {
        if (dummy)
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        return true;
    };
    bool silent = output == Output::Silent;
    mixerOpen_ = tryOpen(silent);
    if (!mixerOpen_ && !silent) {
        engine_.log().warning(std::string("audio: no sound device (") + SDL_GetError() +
                              "); playing silently");
        mixerOpen_ = tryOpen(true);
    }
    if (!mixerOpen_) {
        engine_.log().warning(std::string("audio: no mixer (") + SDL_GetError() +
                              "); sounds are only recorded");
        return;
    }
    sdlAudioStarted_ = true;
    Mix_AllocateChannels(kChannels);
}

AudioSystem::~AudioSystem() {
    if (!mixerOpen_)
        return;
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_)
        if (clip->chunk_) {
            Mix_FreeChunk(clip->chunk_);
            clip->chunk_ = nullptr;
        }
    Mix_CloseAudio();
    if (sdlAudioStarted_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::filesystem::path AudioSystem::soundsDir() const {
    return files::asset("sounds");
}

AudioClipRef AudioSystem::clip(std::string_view name) {
    auto it = clips_.find(name);
    if (it != clips_.end())
        return it->second;
    Mix_Chunk* chunk = nullptr;
    std::filesystem::path file;
    for (const char* ext : {".ogg", ".wav"}) {
        std::filesystem::path candidate = soundsDir() / (std::string(name) + ext);
        if (files::isFile(candidate)) {
            file = candidate;
            break;
        }
    }
    if (file.empty())
        engine_.log().warning("audio: no sound file for the clip '" + std::string(name) + "' in " +
                              soundsDir().string());
    else if (mixerOpen_ && !(chunk = Mix_LoadWAV(file.string().c_str())))
        engine_.log().warning("audio: cannot read " + file.string() + ": " + Mix_GetError());
    auto made = std::make_shared<AudioClip>(std::string(name), chunk, secondsOf(chunk));
    clips_.emplace(std::string(name), made);
    return made;
}

void AudioSystem::applyVolume(const Voice& v) {
    if (v.channel < 0)
        return;
    AudioSource* s = v.source.get();
    float level = std::clamp((s ? s->volume : 1.0f) * v.volumeScale * volume_, 0.0f, 1.0f);
    Mix_Volume(v.channel, int(std::lround(level * MIX_MAX_VOLUME)));
}

AudioSystem::VoiceId AudioSystem::start(AudioSource& source, AudioClipRef clip, bool loop, float volumeScale,
                                        bool oneShot) {
    if (!clip)
        return 0;
    Voice v{nextId_++, -1, clip, WeakRef<AudioSource>(&source), loop, volumeScale};
    plays_.push_back({source.gameObject().name(), clip->name(), oneShot, loop, engine_.time().frameCount()});
    if (mixerOpen_ && clip->chunk()) {
        v.channel = Mix_PlayChannel(-1, clip->chunk(), loop ? -1 : 0);
        if (v.channel >= 0) {
            // A voice whose sound already ended in the mixer loses the channel to this one.
            for (Voice& other : voices_)
                if (other.channel == v.channel)
                    other.channel = -1;
            channelOwner_[v.channel] = v.id;
            applyVolume(v);
            if (paused_)
                Mix_Pause(v.channel);
        }
    }
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioSystem::release(const Voice& v) {
    if (mixerOpen_ && v.channel >= 0 && channelOwner_[v.channel] == v.id) {
        Mix_HaltChannel(v.channel);
        channelOwner_.erase(v.channel);
    }
}

void AudioSystem::stop(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
    if (it == voices_.end())
        return;
    release(*it);
    voices_.erase(it);
}

bool AudioSystem::alive(VoiceId id) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
}

double AudioSystem::position(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) {
            double len = v.clip->seconds();
            return v.loop && len > 0.0 ? std::fmod(v.elapsed, len) : v.elapsed;
        }
    return 0.0;
}

size_t AudioSystem::playCount(std::string_view clip) const {
    return size_t(std::count_if(plays_.begin(), plays_.end(), [&](const Play& p) { return p.clip == clip; }));
}

bool AudioSystem::isClipPlaying(std::string_view clip) const {
    return !paused_ && std::any_of(voices_.begin(), voices_.end(),
                                   [&](const Voice& v) { return v.clip->name() == clip; });
}

void AudioSystem::setPaused(bool paused) {
    if (paused == paused_)
        return;
    paused_ = paused;
    if (mixerOpen_) {
        if (paused)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
    }
}

void AudioSystem::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    for (const Voice& v : voices_)
        applyVolume(v);
}

void AudioSystem::endFrame(Engine& e) {
    for (const Voice& v : voices_)
        applyVolume(v);
    if (paused_)
        return;
    double dt = e.time().unscaledDeltaTime();
    std::erase_if(voices_, [&](Voice& v) {
        v.elapsed += dt;
        bool over = !v.loop && v.elapsed >= v.clip->seconds();
        if (over && v.channel >= 0 && channelOwner_[v.channel] == v.id)
            channelOwner_.erase(v.channel); // the mixer ends it on its own
        return over;
    });
}

} // namespace skyramp
