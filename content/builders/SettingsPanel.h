#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "content/builders/Prompts.h"

namespace skyramp {
class Slider;
class Toggle;
} // namespace skyramp

namespace skyramp::content {

// What a screen's settings panel does when pressed: each screen's controller has handlers of its
// own, and the panel is the same on every screen.
struct SettingsBindings {
    // The sound button shown while sound plays (a press mutes) and the one shown while muted.
    std::function<void()> soundOn, soundOff;
    // Likewise for shadows: shown while shadows are on (a press turns them off), and while off.
    std::function<void()> shadowsOn, shadowsOff;
    std::function<void()> volumeMoved;             // empty: moving the slider does nothing of itself
    std::array<std::function<void()>, 3> quality;  // low, medium, high
    std::array<std::function<void()>, 3> controls; // touch buttons, steering wheel, tilt
    // The "MAP" switch saves "trackmap" itself; a driving scene also shows or hides its map.
    std::function<void(bool)> trackMapSwitched;
    // With a save handler the panel has "SAVE" and "CLOSE"; without, one "DONE" that runs `close`.
    std::function<void()> save;
    std::function<void()> close;
    // The marks shown before the screen applies the saved settings (none: every mark hidden).
    std::optional<int> qualityShown;
    std::optional<int> controlShown;
};

// The panel's parts a controller keeps: the sound and shadow buttons (one of each pair shows at a
// time), the volume slider, and the marks on the chosen quality and control scheme.
struct SettingsPanel {
    SceneObject* root = nullptr; // shows and hides the panel
    Slider* volume = nullptr;
    SceneObject* soundOn = nullptr;
    SceneObject* soundOff = nullptr;
    SceneObject* shadowsOn = nullptr;
    SceneObject* shadowsOff = nullptr;
    std::array<SceneObject*, 3> quality{};
    std::array<SceneObject*, 3> controls{};
    Toggle* trackMap = nullptr;
    std::array<SceneObject*, 2> touchControls{}; // the marks on "AUTO" and "ALWAYS"
};

// The settings panel ("settingpanel"): sound, shadows (with the HUD map's switch), quality,
// controls and touch-buttons rows on one card.
SettingsPanel settingsPanel(const PromptHost& host, const SettingsBindings& bindings);

} // namespace skyramp::content
