/*
 * Fills the time panel once, in start, from the saved outcome, level and times. It first decides
 * whether the panel applies at all, then writes the run's side and the best side; text fields the
 * scene left null are skipped.
 */
#include "results/RunTimePanel.h"

#include "core/SavedState.h"
#include "core/settings/SettingsEffects.h"
#include "platform/ui/UiText.h"

namespace skyramp {

namespace {
constexpr glm::vec4 kGoldColour{1.0f, 0.82f, 0.15f, 1.0f};
constexpr glm::vec4 kSilverColour{0.82f, 0.86f, 0.92f, 1.0f};
constexpr glm::vec4 kBronzeColour{0.86f, 0.55f, 0.3f, 1.0f};
constexpr glm::vec4 kMissedColour{0.7f, 0.72f, 0.78f, 1.0f};

void say(UiText* t, const std::string& s, glm::vec4 colour) {
    if (!t)
        return;
    t->setText(s);
    t->color = colour;
}
} // namespace

void RunTimePanel::start() {
    const int level = saved::get(keys::Level);
    // The range check also guards the per-level key below: bestTime is asked only for levels from
    // 1 to kCareerLevelCount.
    const bool shown = saved::get(keys::GameOver) == "LevelComplete" && saved::get(keys::FreeMode) != 1 &&
                       level >= 1 && level <= keys::kCareerLevelCount;
    settings::setVisible(runside, shown);
    settings::setVisible(bestside, shown);
    if (!shown)
        return;
    const float run = saved::get(keys::RunTime);
    const float best = saved::get(keys::bestTime(level));
    say(runtimetext, runTimeText(run), glm::vec4(1.0f));
    const StarTime earned = starTimeEarned(run, starTimes);
    if (earned != StarTime::None) {
        const glm::vec4 colour = earned == StarTime::Gold     ? kGoldColour
                                 : earned == StarTime::Silver ? kSilverColour
                                                              : kBronzeColour;
        say(startimetext, std::string(starTimeName(earned)) + " TIME", colour);
    } else {
        // Tells a missed star time from a level that has none, where the text is left empty.
        say(startimetext, starTimes.given() ? "NO STAR TIME" : "", kMissedColour);
    }
    // The driving scene saved this run as the best already when it was.
    const bool newBest = best > 0.0f && run > 0.0f && run <= best;
    // A best of 0 counts as none stored, so the run's own time stands in. With best and run both
    // 17.9 the label reads NEW BEST; a run of 18.4 against 17.9 reads BEST.
    say(besttimetext, runTimeText(best > 0.0f ? best : run), glm::vec4(1.0f));
    say(bestlabeltext, newBest ? "NEW BEST" : "BEST", newBest ? kGoldColour : kMissedColour);
}

} // namespace skyramp
