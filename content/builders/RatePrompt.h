#pragma once
#include <array>
#include <functional>

#include "content/builders/Prompts.h"

namespace skyramp {
class UiAnimator;
}

namespace skyramp::content {

// What the star-rating prompt does: a press on star 1 to 5, rate now, later.
struct RateBindings {
    std::array<std::function<void()>, 5> stars;
    std::function<void()> now, later;
};

// The star-rating prompt ("RateUsPanel"): five star buttons ("OpenStars", each showing a dim star
// and holding a dim and a lit star, both hidden) that pulse with the idle row ("AnimatedStars"),
// the rate-now and later buttons in one place (both hidden): the controller shows what a pick
// calls for; and a close button ("RateClose", as LATER) for a player who does not want to rate.
struct RatePrompt {
    SceneObject* root = nullptr;
    SceneObject* animatedStars = nullptr;
    SceneObject* openStars = nullptr;
    UiAnimator* animator = nullptr;
    std::array<SceneObject*, 5> dim{};
    std::array<SceneObject*, 5> lit{};
    SceneObject* rateNow = nullptr;
    SceneObject* rateLater = nullptr;
};

RatePrompt ratePrompt(const PromptHost& host, const RateBindings& bindings);

} // namespace skyramp::content
