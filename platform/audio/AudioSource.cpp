/*
 * Turns plays on a scene object into voices of the AudioSystem and holds nothing but their ids:
 * one main voice for `clip`, where 0 means none, and a list of one-shots layered over it. Voices
 * run out inside the system without telling the source, so a held id may be stale and is checked
 * with alive() before it counts as playing. Without an audio system, or on an inactive object, a
 * play does nothing.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"

namespace skyramp {

// Drops the ids of voices that have ended. It runs before each one-shot is added, so the list does
// not grow with every sound played.
void AudioSource::forget() {
    auto* audio = engine().system<AudioSystem>();
    if (audio && main_ && !audio->alive(main_))
        main_ = 0;
    std::erase_if(oneShots_, [&](uint64_t v) { return !audio || !audio->alive(v); });
}

void AudioSource::play() {
    startMain(std::nullopt);
}

void AudioSource::playAt(const glm::vec3& where) {
    startMain(where);
}

void AudioSource::startMain(std::optional<glm::vec3> where) {
    auto* audio = engine().system<AudioSystem>();
    if (!audio || !clip || !isActiveAndEnabled())
        return;
    if (main_)
        audio->stop(main_);
    main_ = audio->start(*this, clip, loop, 1.0f, false, where);
}

void AudioSource::stop() {
    if (auto* audio = engine().system<AudioSystem>(); audio && main_)
        audio->stop(main_);
    main_ = 0;
}

void AudioSource::playOneShot(AudioClipRef other, float volumeScale) {
    startOneShot(std::move(other), volumeScale, std::nullopt);
}

void AudioSource::playOneShotAt(AudioClipRef other, const glm::vec3& where, float volumeScale) {
    startOneShot(std::move(other), volumeScale, where);
}

void AudioSource::startOneShot(AudioClipRef other, float volumeScale, std::optional<glm::vec3> where) {
    auto* audio = engine().system<AudioSystem>();
    if (!audio || !other || !isActiveAndEnabled())
        return;
    forget();
    oneShots_.push_back(audio->start(*this, std::move(other), false, volumeScale, true, where));
}

bool AudioSource::isPlaying() const {
    auto* audio = engine().system<AudioSystem>();
    if (!audio || audio->paused())
        return false;
    if (main_ && audio->alive(main_))
        return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&](uint64_t v) { return audio->alive(v); });
}

double AudioSource::time() const {
    auto* audio = engine().system<AudioSystem>();
    // The id of a voice that has run out is unknown to the system, whose position() then gives 0.
    return audio && main_ ? audio->position(main_) : 0.0;
}

void AudioSource::onEnable() {
    if (playOnEnable)
        play();
}

// Unlike stop(), this ends the one-shots as well.
void AudioSource::stopAll() {
    if (auto* audio = engine().system<AudioSystem>()) {
        if (main_)
            audio->stop(main_);
        for (uint64_t v : oneShots_)
            audio->stop(v);
    }
    main_ = 0;
    oneShots_.clear();
}

} // namespace skyramp
