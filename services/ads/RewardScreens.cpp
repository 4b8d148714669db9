/*
 * Keeps, for each engine, a list of controllers that can show reward panels. Controllers add
 * themselves and are removed explicitly or once their life token expires; alive asks the newest
 * match for its panels.
 */
#include "services/ads/RewardScreens.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

namespace skyramp::reward_screens {

namespace {
struct Entry {
    RewardScreen screen;
    // A bare pointer that does not keep the controller alive. remove only compares it; alive
    // follows it only after forgetGone has dropped the expired entries.
    const Component* controller;
    std::weak_ptr<void> life;
    std::function<RewardPanels()> panels;
};

// The screens of one engine's scenes.
struct Registry {
    std::vector<Entry> all;
};

std::vector<Entry>& entries(Engine& engine) {
    return engine.moduleState<Registry>().all;
}

void forgetGone(std::vector<Entry>& all) {
    all.erase(std::remove_if(all.begin(), all.end(), [](const Entry& e) { return e.life.expired(); }),
              all.end());
}
} // namespace

void add(RewardScreen screen, const Component& controller, std::function<RewardPanels()> panels) {
    auto& all = entries(controller.engine());
    // Clearing expired entries on each add keeps the list from growing across scene changes.
    forgetGone(all);
    all.push_back({screen, &controller, controller.lifeToken(), std::move(panels)});
}

void remove(const Component& controller) {
    auto& all = entries(controller.engine());
    all.erase(
        std::remove_if(all.begin(), all.end(), [&](const Entry& e) { return e.controller == &controller; }),
        all.end());
}

std::optional<RewardPanels> alive(RewardScreen screen) {
    auto& all = entries(Engine::current());
    // Must come before the loop, which dereferences the controller pointers.
    forgetGone(all);
    // The latest registration wins: a scene's controller replaces the previous scene's.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->screen == screen && !it->controller->destroyed())
            return it->panels();
    return std::nullopt;
}

} // namespace skyramp::reward_screens
