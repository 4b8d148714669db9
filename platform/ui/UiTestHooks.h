#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>

namespace skyramp {

class Engine;
class SceneObject;
class UiSelectable;

// Drives the interface the way a player would, by object name: what tests and scripts use.
// A press goes to the control exactly as a finger on it would (press, release, click), so a
// hidden or non-interactable control refuses it and says why, and so does one that something
// else covers at its middle (an ad card, a cover, another panel), since a finger there would
// reach that instead. Reach::UnderCovers is for the few checks that mean to reach under.
class UiTestHooks {
public:
    struct Result {
        bool ok = true;
        std::string error;
    };

    explicit UiTestHooks(Engine& engine) : engine_(engine) {}

    // By name in the loaded scene, then the persistent one, hidden objects included;
    // "Menu/Play" walks from an object to its direct child.
    SceneObject* find(std::string_view name) const;

    enum class Reach { AsAFinger, UnderCovers };

    Result press(std::string_view name, Reach reach = Reach::AsAFinger);
    // The two halves of a press, for hold buttons (nitro, pedals).
    Result pressAndHold(std::string_view name, Reach reach = Reach::AsAFinger);
    Result release(std::string_view name);
    // Press and release at a screen position (pixels): whatever is on top there gets it.
    Result click(glm::vec2 screen);
    Result setSlider(std::string_view name, float value);
    // Focuses the field and types the text, as the keyboard would (the limit applies).
    Result type(std::string_view name, std::string_view text);

private:
    UiSelectable* control(std::string_view name, Result& result) const;
    // Why a finger at the control's middle would not reach it; empty when it would.
    std::string covered(std::string_view name, UiSelectable& control) const;

    Engine& engine_;
    std::map<std::string, int, std::less<>> held_; // name → pointer of a held press
    int nextPointer_ = 100;                        // clear of the mouse and fingers
};

} // namespace skyramp
