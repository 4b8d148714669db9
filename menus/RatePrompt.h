#pragma once
#include <array>

namespace skyramp {

class SceneObject;
class UiAnimator;

// The star-rating prompt as the main menu and the results screen show it: an idle row of
// animated stars, a row of five tappable stars that light up to the one chosen, and a rate-now
// button for four or five stars or a later button for fewer.
struct RatePromptParts {
    std::array<SceneObject*, 5> litStars{};
    std::array<SceneObject*, 5> dimStars{}; // under each tappable star: shown when it is not chosen
    SceneObject* rateNow = nullptr;
    SceneObject* rateLater = nullptr;
    UiAnimator* idleAnimation = nullptr;
    SceneObject* animatedStars = nullptr;
    SceneObject* tappableStars = nullptr;
};

// Star k (1 to 5) chosen: the first k light up, the others show dim, and the matching button is
// offered.
void chooseRating(const RatePromptParts& prompt, int k);
// Back to the idle look, as the prompt opens next time.
void resetRatePrompt(const RatePromptParts& prompt);

} // namespace skyramp
