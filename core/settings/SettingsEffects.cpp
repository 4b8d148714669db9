/*
 * Connects the settings panels to the engine: small setters and getters for sound, shadows,
 * quality and input mode, marker helpers, and the rules that turn saved values into engine state
 * at start-up. The start-up rules read a value, check it, and then go through the same setters and
 * marker helpers that serve the panels' buttons. Audio and vehicle input are looked up on the
 * current engine at each call, and a missing system makes their setters do nothing.
 */
#include "core/settings/SettingsEffects.h"

#include "core/QualitySettingsAdjuster.h"
#include "core/SavedState.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"

namespace skyramp::settings {

void setListenerPaused(bool paused) {
    if (auto* audio = Engine::current().system<AudioSystem>())
        audio->setPaused(paused);
}

bool listenerPaused() {
    auto* audio = Engine::current().system<AudioSystem>();
    return audio && audio->paused();
}

void setShadowsOn(bool on) {
    Engine::current().device().setShadowQuality(on ? Device::ShadowQuality::All
                                                   : Device::ShadowQuality::Disable);
}

bool shadowsOn() {
    // A shadow quality other than All counts as off.
    return Engine::current().device().shadowQuality() == Device::ShadowQuality::All;
}

void setQualityLevel(int level) {
    Engine::current().device().setQualityLevel(level);
}

void storeQualityChoice(int level) {
    const keys::IntKey flags[] = {keys::LowQuality, keys::MediumQuality, keys::HighQuality};
    // Choosing 0 after 2 clears flags 1 and 2, then sets flag 0. Lower flags are left alone:
    // choosing 2 after 0 leaves both set, and applyStoredQuality() still ends on 2.
    for (int higher = level + 1; higher < 3; ++higher)
        saved::set(flags[higher], 0);
    if (level >= 0 && level < 3)
        saved::set(flags[level], 1);
}

void chooseQualityLevel(int level) {
    setQualityLevel(level);
    if (QualitySettingsAdjuster* adjuster = QualitySettingsAdjuster::instance)
        adjuster->QualityChange();
}
int qualityLevel() {
    return Engine::current().device().qualityLevel();
}

void setControllerMode(ControllerMode mode) {
    if (auto* input = Engine::current().system<VehicleInputSystem>())
        input->mode = mode;
}
ControllerMode controllerMode() {
    auto* input = Engine::current().system<VehicleInputSystem>();
    // Without an input system the answer is touch buttons, so controlSchemeInUse() then falls back
    // to 1.
    return input ? input->mode : ControllerMode::TouchButtons;
}

void setVisible(SceneObject* object, bool visible) {
    if (object)
        object->setActive(visible);
}

void showPair(SceneObject* shownWhenTrue, SceneObject* shownWhenFalse, bool value) {
    setVisible(shownWhenTrue, value);
    setVisible(shownWhenFalse, !value);
}

void showOnly(std::initializer_list<SceneObject*> group, SceneObject* shown) {
    for (SceneObject* o : group)
        setVisible(o, o == shown);
}

int controlSchemeInUse(int stored) {
    if (stored >= 1 && stored <= 3)
        return stored;
    switch (controllerMode()) {
    case ControllerMode::SteeringWheel:
        return 2;
    case ControllerMode::Tilt:
        return 3;
    default:
        return 1;
    }
}

// A scheme outside 1 to 3 passes null to showOnly() and so hides all three markers.
void markControlScheme(SceneObject* touch, SceneObject* steering, SceneObject* tilt, int scheme) {
    showOnly({touch, steering, tilt}, scheme == 1   ? touch
                                      : scheme == 2 ? steering
                                      : scheme == 3 ? tilt
                                                    : nullptr);
}

bool applyStoredShadows(SceneObject* onMarker, SceneObject* offMarker, bool& checkshadow) {
    int stored = saved::get(keys::Shadows);
    // Other values leave checkshadow, the markers and the engine as they were.
    if (stored != 0 && stored != 1)
        return false;
    checkshadow = stored == 1;
    showPair(onMarker, offMarker, !checkshadow);
    setShadowsOn(!checkshadow);
    return true;
}

bool applyStoredSound(SceneObject* onMarker, SceneObject* offMarker, bool& muted) {
    int stored = saved::get(keys::Muted);
    if (stored != 0 && stored != 1)
        return false;
    muted = stored == 1;
    showPair(onMarker, offMarker, !muted);
    setListenerPaused(muted);
    return true;
}

void applyStoredQuality(SceneObject* low, SceneObject* medium, SceneObject* high) {
    const std::pair<keys::IntKey, SceneObject*> levels[] = {
        {keys::LowQuality, low}, {keys::MediumQuality, medium}, {keys::HighQuality, high}};
    // Runs from low to high without stopping, so the last flag found is the one that stays: with
    // flags 0 and 1 set, level 0 is applied and then replaced by 1.
    for (int level = 0; level < 3; ++level) {
        if (saved::get(levels[level].first) != 1)
            continue;
        setQualityLevel(level);
        if (low || medium || high)
            showOnly({low, medium, high}, levels[level].second);
    }
}

void setVolume(AudioSource* music, float value) {
    if (music)
        music->volume = value;
    // With no current engine, only the music source gets the new volume.
    if (Engine::hasCurrent())
        if (auto* audio = Engine::current().system<AudioSystem>())
            audio->setPlayerVolume(value);
}

float storedVolume(const AudioSource* music) {
    return saved::get(keys::Volume, music ? music->volume : 1.0f);
}

} // namespace skyramp::settings
