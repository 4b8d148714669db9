#pragma once
#include <functional>
#include <optional>

namespace skyramp {

class Component;
class SceneObject;

// The screens whose reward panels the advertising manager opens when a rewarded video pays or
// fails. A screen controller registers itself in its engine when it is created (awake) and
// leaves when it is destroyed; an entry whose controller is gone is never used, so a screen counts as alive
// exactly while its scene is loaded. The driving scene's controller is found through
// GamePlayManager::instance until it registers itself.
enum class RewardScreen { MainMenu, Results, Driving };

struct RewardPanels {
    SceneObject* success = nullptr;
    SceneObject* fail = nullptr;
    SceneObject* reviveFail = nullptr; // the driving scene only
};

namespace reward_screens {
// `panels` is asked each time, so panels set after registration are found.
void add(RewardScreen screen, const Component& controller, std::function<RewardPanels()> panels);
void remove(const Component& controller);
// The panels of the current engine's alive controller of that screen, or nothing when none is.
std::optional<RewardPanels> alive(RewardScreen screen);
} // namespace reward_screens

} // namespace skyramp
