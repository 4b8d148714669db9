/*
 * Derives the look of the stars and buttons from the chosen count alone and keeps no state, so a
 * new choice fully replaces the last.
 */
#include "menus/RatePrompt.h"

#include "core/settings/SettingsEffects.h"
#include "platform/ui/UiAnimator.h"

namespace skyramp {

using settings::setVisible;

void chooseRating(const RatePromptParts& p, int k) {
    for (int i = 0; i < 5; ++i) {
        setVisible(p.litStars[size_t(i)], i < k);
        setVisible(p.dimStars[size_t(i)], i >= k);
    }
    // Exactly one button shows: 5 or 4 offers rateNow, 3 or fewer offers rateLater.
    setVisible(p.rateNow, k >= 4);
    setVisible(p.rateLater, k <= 3);
    // Stays off through further choices until resetRatePrompt turns it on again.
    if (p.idleAnimation)
        p.idleAnimation->setEnabled(false);
    setVisible(p.animatedStars, false);
    setVisible(p.tappableStars, true);
}

void resetRatePrompt(const RatePromptParts& p) {
    if (p.idleAnimation)
        p.idleAnimation->setEnabled(true);
    setVisible(p.animatedStars, true);
    setVisible(p.tappableStars, true);
    for (SceneObject* s : p.litStars)
        setVisible(s, false);
    for (SceneObject* s : p.dimStars)
        setVisible(s, false); // the idle row shows the dim stars while nothing is chosen
    setVisible(p.rateLater, false);
    setVisible(p.rateNow, false);
}

} // namespace skyramp
