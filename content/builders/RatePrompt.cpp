/*
 * Lays out the star-rating card on the shared prompt frame and hands back pointers for a
 * controller to drive. One row object carries the animator, and the five star buttons in a second
 * row follow that object's rect, so one animation moves them all. What a press does lies in the
 * bindings: nothing here records a pick or lights a star. The overlay stars and both answer
 * buttons are hidden one by one, apart from the hidden root, so each has to be shown separately.
 */
#include "content/builders/RatePrompt.h"

#include "content/builders/Artwork.h"
#include "content/builders/Stars.h"
#include "content/builders/UiStyle.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace skyramp::content {

namespace {
using ui::Place;
constexpr glm::vec2 kCard{720, 420};
constexpr float kStarStep = 115.0f;
constexpr glm::vec2 kStar{100, 100};
const Place kStarRow{{0.5f, 0.5f}, {0, -10}, {600, 110}};
// Both answer buttons use this spot, so only one of them should be visible at a time.
const Place kAnswer{{0.5f, 1}, {0, -40}, {280, 80}};

// `i` runs from 0 to 4 with 2 in the middle: the offsets are -230, -115, 0, 115 and 230, so the
// stars span 560 of the row's 600.
Place starAt(int i) {
    return {{0.5f, 0.5f}, {float(i - 2) * kStarStep, 0}, kStar};
}
} // namespace

RatePrompt ratePrompt(const PromptHost& host, const RateBindings& b) {
    Prompt frame = prompt(host, "RateUsPanel", "ENJOYING SKYRAMP? RATE US!", kCard);
    RatePrompt r;
    r.root = frame.root;
    SceneObject& card = *frame.card;
    // The idle row's pulse; the star buttons themselves show the dim stars and pulse with it,
    // so what pulses is what a finger taps.
    r.animatedStars = &ui::box(card, "AnimatedStars", kStarRow);
    r.animator = r.animatedStars->addComponent<UiAnimator>();
    auto* pulse = r.animatedStars->getComponent<UiRect>();
    r.openStars = &ui::box(card, "OpenStars", kStarRow);
    for (int i = 0; i < 5; ++i) {
        Button& pick =
            ui::button(*r.openStars, "Star" + std::to_string(i + 1), "", starAt(i), b.stars[size_t(i)]);
        UiImage& look = *pick.gameObject().getComponent<UiImage>();
        look.color = kStarDim;
        starShaped(look);
        // The buttons are not children of the animated row, so without this they would stay still
        // while it pulses.
        pick.gameObject().addComponent<UiMotionFollow>()->leader = pulse;
        r.dim[size_t(i)] = &star(pick.gameObject(), "Dim", {{0.5f, 0.5f}, {0, 0}, kStar}, kStarDim);
        r.lit[size_t(i)] = &star(pick.gameObject(), "Lit", {{0.5f, 0.5f}, {0, 0}, kStar}, kStarLit);
        r.dim[size_t(i)]->hide();
        r.lit[size_t(i)]->hide();
    }
    r.rateNow = &style::button(card, "RateNow", "RATE NOW", kAnswer, b.now, Icon::Star).gameObject();
    r.rateLater =
        &style::button(card, "RateLater", "LATER", kAnswer, b.later, std::nullopt, style::colors::kSecondary)
             .gameObject();
    r.rateNow->hide();
    r.rateLater->hide();
    // A way out before any star is picked: LATER shows only once one is.
    style::button(card, "RateClose", "", {{1, 0}, {-36, 36}, {52, 52}}, b.later, Icon::Close,
                  style::colors::kSecondary);
    return r;
}

} // namespace skyramp::content
