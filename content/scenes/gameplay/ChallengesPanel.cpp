/*
 * Builds a fixed table of empty text rows once and rewrites its contents each time the panel is
 * opened. The button on the pause card refreshes the list and then shows it, while CLOSE and the
 * back key share one closure that hides it. A refresh fills the rows from the top: trials, stunts,
 * pickups, then the total. Goals come from RoamGoals::instance and progress from the saved state;
 * with no instance the rows keep their earlier text.
 */
#include "content/scenes/gameplay/ChallengesPanel.h"

#include "content/builders/Prompts.h"
#include "content/builders/UiStyle.h"
#include "core/RunTimes.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "driving/RoamGoals.h"
#include "platform/engine/Engine.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiText.h"

namespace skyramp::content {

namespace {

namespace colors = style::colors;
constexpr glm::vec2 kCard{720, 620};
constexpr float kFirstRow = 92.0f;
constexpr float kRowStep = 46.0f;
// Must cover the goals listed plus two. With too few rows the last ones written, pickups and
// total, are the first to be lost.
constexpr int kRows = keys::kRoamTrials + keys::kRoamStunts + 2; // and the pickups and the total

// The three texts of one line, owned by the card and only pointed to here.
struct Row {
    UiText* name = nullptr;
    UiText* state = nullptr;
    UiText* coins = nullptr;
};

// Formats a reward still to be earned: 500 becomes "+500$".
std::string coins(int n) {
    std::string text = "+"; // appended, not "+" + string: GCC 12 warns falsely on that at -O3
    text += std::to_string(n);
    return text + "$";
}

// The list's texts, filled from the saved state each time the panel opens.
class ChallengesList : public Component {
public:
    std::vector<Row> rows;

    void refresh() {
        const RoamGoals* goals = RoamGoals::instance;
        if (!goals)
            return;
        size_t r = 0;
        // Writes the next free row and moves on, ignoring whatever no longer fits. The colour is
        // set on both branches because rows are reused, and a row once greyed would otherwise stay
        // grey.
        auto put = [&](const std::string& name, const std::string& state, const std::string& pay, bool paid) {
            if (r >= rows.size())
                return;
            rows[r].name->setText(name);
            rows[r].state->setText(state);
            rows[r].coins->setText(pay);
            rows[r].coins->color = paid ? colors::kMutedText : colors::kCoin;
            ++r;
        };
        for (const RoamTrial& t : goals->trials) {
            const float best = saved::get(keys::roamTrialBest(t.number));
            const bool paid = saved::get(keys::roamTrialDone(t.number)) == 1;
            // A best time of 0 means none is recorded, so the ring count is shown instead. Time
            // and payment are read from separate keys.
            put(t.title,
                best > 0.0f ? "BEST " + runTimeText(best) : "RINGS: " + std::to_string(t.rings.size()),
                paid ? "PAID" : coins(t.coins), paid);
        }
        for (const RoamStunt& s : goals->stunts) {
            const bool done = saved::get(keys::roamStuntDone(s.number)) == 1;
            std::string what;
            switch (s.kind) {
            case RoamStunt::Kind::LongestJump:
                // The cast drops the fraction, so a target of 35.5 reads "JUMP 35 M".
                what = "JUMP " + std::to_string(int(s.target)) + " M";
                break;
            case RoamStunt::Kind::BiggestAir:
                what = std::to_string(int(s.target)) + " M OF AIR";
                break;
            case RoamStunt::Kind::Loop:
                what = "ROUND A LOOP";
                break;
            case RoamStunt::Kind::CleanRun:
                what = "AVENUE, HIT NOBODY";
                break;
            }
            put(s.title, done ? "DONE" : what, done ? "PAID" : coins(s.coins), done);
        }
        const int found = goals->tokensFound();
        const int all = int(goals->tokens.size());
        // One price stands for the whole row, taken from the first pickup, so it is right only
        // while they all pay alike. The check avoids calling front() on an empty list.
        const int each = goals->tokens.empty() ? 0 : goals->tokens.front().coins;
        put("PICKUPS", std::to_string(found) + "/" + std::to_string(all) + " FOUND",
            found == all ? "PAID" : coins(each) + " EACH", found == all);
        // A running total rather than a reward, so it has no plus sign and is never greyed.
        put("EARNED HERE", "", std::to_string(saved::get(keys::RoamCoins)) + "$", false);
    }
};

// x is the offset of the cell's centre from the middle of the card. The name column at -190, 280
// wide, spans -330 to -50; the state spans -45 to 185 and the coins 195 to 345, inside the card's
// half width of 360.
UiText& cell(SceneObject& card, const std::string& name, float x, float width, float y, TextAlignX align,
             float size = style::kSmallSize) {
    UiText& t = ui::text(card, name, "", {{0.5f, 0}, {x, y}, {width, 42}}, size);
    t.alignX = align;
    return t;
}

} // namespace

void buildChallengesPanel(Engine& engine, GamePlayManager& gm, SceneObject& pauseCard) {
    const Prompt p = prompt(ownCanvas(engine, 8, true), "ChallengesPanel", "CHALLENGES", kCard);
    auto* list = p.root->addComponent<ChallengesList>();
    for (int i = 0; i < kRows; ++i) {
        // Row 3, for example, sits at 92 + 3 * 46 = 230.
        const float y = kFirstRow + kRowStep * float(i);
        const std::string n = std::to_string(i + 1);
        Row row;
        row.name = &cell(*p.card, "Name" + n, -190, 280, y, TextAlignX::Left, style::kBodySize);
        row.name->font = style::kBoldFont;
        row.state = &cell(*p.card, "State" + n, 70, 230, y, TextAlignX::Left);
        row.coins = &cell(*p.card, "Coins" + n, 270, 150, y, TextAlignX::Right);
        list->rows.push_back(row);
    }
    GamePlayManager* g = &gm;
    SceneObject* panel = p.root;
    // Captures plain pointers by value, since copies of it outlive this function in the button and
    // the back key.
    auto close = [g, panel] {
        g->clicksound();
        panel->hide();
    };
    style::button(*p.card, "CloseChallenges", "CLOSE", {{0.5f, 1}, {0, -30}, {240, 72}}, close, Icon::Close,
                  colors::kSecondary);
    panel->addComponent<BackKey>()->onBack = close;
    style::button(
        pauseCard, "ChallengesButton", "CHALLENGES", {{0.5f, 0}, {0, 484}, {640, 84}},
        [g, panel, list] {
            g->clicksound();
            // Refreshed before showing, so the player does not see the texts from the last visit.
            list->refresh();
            panel->show();
        },
        Icon::Star, colors::kCoin * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
}

} // namespace skyramp::content
