/*
 * Resets the time scale, then heads for the next scene if consent is already stored; otherwise it
 * stores it and stays until MainMenu is called.
 */
#include "services/splash/LoadSplash.h"

#include "BuildConfig.h"
#include "core/SavedState.h"
#include "platform/engine/Engine.h"

namespace skyramp {

void LoadSplash::start() {
    engine().time().setTimeScale(1.0f);
    if (saved::get(keys::Consent) == 1) {
        MainMenu();
        return;
    }
    saved::set(keys::Consent, 1); // shown once, whether or not the player accepts it
}

void LoadSplash::MainMenu() {
    if (consent)
        consent->hide();
    invoke(
        "NextScene", [this] { NextScene(); }, kNextSceneDelay);
    saved::set(keys::LowQuality, 1);
}

// The profile key is read when the delay ends, not when it starts.
void LoadSplash::NextScene() {
    engine().loadScene(saved::get(keys::CheckProfile) == 1 ? kMainMenuSceneIndex : kProfileSceneIndex);
}

void LoadSplash::PrivacyPolicy() {
    engine().device().openLink(build::kPrivacyUrl);
}

} // namespace skyramp
