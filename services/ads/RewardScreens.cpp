#include "services/ads/RewardScreens.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace skyramp::reward_screens {

namespace {
struct Entry {
    RewardScreen screen;
    const Component* controller;
    std::weak_ptr<void> life;
    std::function<RewardPanels()> panels;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> all;
    return all;
}

void forgetGone() {
    auto& all = entries();
    all.erase(std::remove_if(all.begin(), all.end(), [](const Entry& e) { return e.life.expired(); }),
              all.end());
}
} // namespace

void add(RewardScreen screen, const Component& controller, std::function<RewardPanels()> panels) {
    forgetGone();
    entries().push_back({screen, &controller, controller.lifeToken(), std::move(panels)});
}

void remove(const Component& controller) {
    auto& all = entries();
    all.erase(
        std::remove_if(all.begin(), all.end(), [&](const Entry& e) { return e.controller == &controller; }),
        all.end());
}

std::optional<RewardPanels> alive(RewardScreen screen) {
    forgetGone();
    // The latest registration wins: a scene's controller replaces the previous scene's.
    auto& all = entries();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->screen == screen && !it->controller->destroyed())
            return it->panels();
    return std::nullopt;
}

} // namespace skyramp::reward_screens
