/*
 * Drives the daily reward calendar: it lays out the day rows, counts down to the next claim, pays
 * a claimed day and switches between the calendar and the main menu. The DailyRewards component on
 * the same object owns the claim state and reports back through two events, subscribed while this
 * component is enabled. UpdateUI re-reads that state and rebuilds everything; update() watches the
 * countdown and calls UpdateUI when it runs out, while fixedUpdate() only ticks the row timers.
 * The methods share readyToClaim, which stops the countdown while a day is on offer, and dayNum,
 * the day on offer or 0.
 */
#include "services/rewards/DailyRewardsInterface.h"

#include <algorithm>
#include <chrono>

#include "core/SavedState.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/rewards/DailyRewardUI.h"
#include "platform/rewards/DailyRewards.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiText.h"
#include "services/rewards/SavedRewardRecord.h"

namespace skyramp {

using State = DailyRewardUI::DailyRewardState;

namespace {

constexpr double kSecondsPerDay = 86400.0;

void setShown(SceneObject* object, bool shown) {
    if (object)
        object->setActive(shown);
}

void setText(UiText* text, std::string value) {
    if (text)
        text->setText(std::move(value));
}

// Gives null for an index past the end, which setShown ignores, so a scene may fill these lists
// only partly.
SceneObject* at(const std::vector<SceneObject*>& list, size_t index) {
    return index < list.size() ? list[index] : nullptr;
}

} // namespace

void DailyRewardsInterface::awake() {
    // The newest instance takes over the pointer, which is why onDestroy clears it only if it is
    // still its own.
    instance = this;
    dailyRewards = gameObject().getComponent<DailyRewards>();
    // A record that was set earlier is kept.
    if (dailyRewards && !dailyRewards->record)
        dailyRewards->record = savedRewardRecord(); // the calendar's claim lives in the saved keys
}

void DailyRewardsInterface::onEnable() {
    if (!dailyRewards)
        return;
    // The handles are kept because the listeners capture this: onDisable must remove exactly these
    // before the object can go away.
    initializeListener_ = dailyRewards->onInitialize.add(
        [this](bool error, std::string message) { OnInitialize(error, message); });
    claimListener_ = dailyRewards->onClaimPrize.add([this](int day) { OnClaimPrize(day); });
}

void DailyRewardsInterface::onDisable() {
    // The calendar component may be destroyed first, and its events must not be touched after
    // that.
    if (!dailyRewards || dailyRewards->destroyed())
        return;
    dailyRewards->onInitialize.remove(initializeListener_);
    dailyRewards->onClaimPrize.remove(claimListener_);
}

void DailyRewardsInterface::onDestroy() {
    if (instance == this)
        instance = nullptr;
}

void DailyRewardsInterface::start() {
    InitializeDailyRewardsUI();
    setShown(panelDebug, isDebug);
    // Moves the calendar's clock forward and redraws at once, so a day that comes due by the jump
    // is offered immediately.
    auto advance = [this](std::chrono::hours span) {
        if (!dailyRewards)
            return;
        dailyRewards->debugTime += span;
        UpdateUI();
    };
    if (buttonAdvanceDay)
        buttonAdvanceDay->onClick = [advance] { advance(std::chrono::hours{24}); };
    if (buttonAdvanceHour)
        buttonAdvanceHour->onClick = [advance] { advance(std::chrono::hours{1}); };
    if (buttonReset)
        buttonReset->onClick = [this] {
            if (!dailyRewards)
                return;
            dailyRewards->Reset();
            dailyRewards->debugTime = rewards::Ticks{0};
            // Lets update() work out the countdown again; if it is already at zero,
            // CheckTimeDifference redraws the calendar.
            readyToClaim = false;
        };
    if (buttonReloadScene)
        buttonReloadScene->onClick = [this] { engine().loadScene(engine().activeScene().name()); };
}

void DailyRewardsInterface::InitializeDailyRewardsUI() {
    for (size_t i = 0; i < dailyRewardsUI.size(); ++i) {
        DailyRewardUI* row = dailyRewardsUI[i];
        if (!row)
            continue;
        // Days count from 1 and rows from 0. A day with no configured reward leaves the row's own
        // reward as it was.
        row->day = int(i) + 1;
        if (dailyRewards)
            if (const DailyRewards::Reward* reward = dailyRewards->GetReward(row->day))
                row->reward = *reward;
    }
}

void DailyRewardsInterface::OnInitialize(bool error, std::string errorMessage) {
    if (error || !dailyRewards)
        return;
    // Both values are read before UpdateUI, whose CheckRewards call may recompute the reward
    // state.
    const bool keepOpen = dailyRewards->keepOpen;
    const bool available = dailyRewards->availableReward > 0;
    UpdateUI();
    // UpdateUI closes the panel when no day is on offer, so keepOpen only works when applied after
    // it.
    if (keepOpen || available)
        setShown(DailyRewardPanel, true);
    setShown(VehicleSelectionPanel, true);
    CheckTimeDifference();
}

// Callers make sure dailyRewards is set. With lastReward 3 and availableReward 4, rows 1 to 3 are
// claimed, row 4 is available and later rows are unavailable. The available day is tested first
// because it also lies beyond lastReward and would otherwise count as unavailable.
void DailyRewardsInterface::refreshRowStates() {
    for (DailyRewardUI* row : dailyRewardsUI) {
        if (!row)
            continue;
        if (row->day == dailyRewards->availableReward)
            row->state = State::UNCLAIMED_AVAILABLE;
        else if (row->day > dailyRewards->lastReward)
            row->state = State::UNCLAIMED_UNAVAILABLE;
        else
            row->state = State::CLAIMED;
        row->Refresh();
    }
}

static bool anyAvailable(const std::vector<DailyRewardUI*>& rows) {
    return std::any_of(rows.begin(), rows.end(),
                       [](const DailyRewardUI* r) { return r && r->state == State::UNCLAIMED_AVAILABLE; });
}

void DailyRewardsInterface::UpdateUI() {
    if (!dailyRewards)
        return;
    // Must come first: the row states, panels and timers below are all derived from the values it
    // brings up to date.
    dailyRewards->CheckRewards();
    refreshRowStates();
    // Decided by the rows, not by availableReward, so a day that has no row does not open the
    // calendar.
    if (!anyAvailable(dailyRewardsUI)) {
        setShown(VehicleSelectionPanel, true);
        // Starts the same menu reveal as RewardOffFun, since the player has nothing to claim.
        invoke(
            "MMCar0", [this] { MMCar0(); }, 0.0f);
        invoke(
            "ActiveMMAnim", [this] { ActiveMMAnim(); }, 4.0f);
        setShown(DailyRewardPanel, false);
        readyToClaim = false;
    } else {
        // The calendar takes the place of the menu until RewardOffFun, or a later UpdateUI with
        // nothing on offer, brings the menu back.
        setShown(DailyRewardPanel, true);
        setShown(VehicleSelectionPanel, false);
        setShown(MenuObjects, false);
        setText(textTimeDue, "You can claim your reward!");
        // Stops CheckTimeDifference from overwriting this text and from calling UpdateUI every
        // frame.
        readyToClaim = true;
    }
    dayNum = dailyRewards->availableReward;
    // Each waiting row counts down to the moment it can be claimed: the next row when the status
    // line's countdown ends (at once when a day is on offer), each later row a day after the one
    // before, so the rows and the status line always agree.
    const int next = dayNum > 0 ? dayNum - 1 : dailyRewards->lastReward;
    // In seconds, and never negative even if the due moment has just passed.
    const double untilNext =
        dayNum > 0
            ? 0.0
            : std::max(0.0, std::chrono::duration<double>(dailyRewards->GetTimeUntilNextReward()).count());
    for (size_t i = 0; i < dailyRewardsUI.size() && i < TimerUI.size(); ++i) {
        DailyRewardUI* row = dailyRewardsUI[i];
        if (int(i) < dayNum || (row && row->state == State::CLAIMED)) {
            TimerUI[i] = 0.0;
            // The day on offer is not claimed yet: its row shows the claim buttons, no label.
            if (row)
                setText(row->textTimer, row->state == State::UNCLAIMED_AVAILABLE ? "" : "CLAIMED");
        } else {
            // With lastReward 3, no day on offer and 5 hours left, next is 3: index 3 (day 4) gets
            // 18000 seconds and index 4 gets 18000 + 86400 = 104400. With day 4 on offer,
            // untilNext is 0 and index 4 gets 86400.
            TimerUI[i] = untilNext + kSecondsPerDay * double(int(i) - next);
            if (row)
                setText(row->textTimer, SetTimeSpan(TimerUI[i]));
        }
    }
}

void DailyRewardsInterface::CheckUI() {
    if (!dailyRewards)
        return;
    // Unlike UpdateUI, this neither calls CheckRewards nor switches panels, so the reward just
    // claimed stays on screen.
    refreshRowStates();
    if (anyAvailable(dailyRewardsUI)) {
        SnapToReward();
        setText(textTimeDue, "You can claim your reward!");
        readyToClaim = true;
        return;
    }
    // Lets CheckTimeDifference resume the countdown to the next day.
    readyToClaim = false;
    dayNum = dailyRewards->availableReward;
    for (size_t i = 0; i < dailyRewardsUI.size() && i < TimerUI.size() && int(i) < dayNum; ++i) {
        TimerUI[i] = 0.0;
        if (dailyRewardsUI[i])
            setText(dailyRewardsUI[i]->textTimer, "CLAIMED");
    }
}

void DailyRewardsInterface::SnapToReward() {
    const int last = dailyRewards ? dailyRewards->lastReward : 0;
    // As a row index, lastReward already points at the row after the last claimed one. It is
    // capped at the final row, so 10 with ten rows gives 9, and an empty list gives -1. The result
    // is only logged.
    const int id = std::min(last, int(dailyRewardsUI.size()) - 1);
    engine().log().info("Last Reward id is=" + std::to_string(id));
}

void DailyRewardsInterface::update() {
    // Read back from the saved value each frame, so coins earned anywhere appear without a
    // notification.
    totalscore = saved::get(keys::TotalEarning);
    setText(totalscoretext, std::to_string(totalscore) + "$");
    // Before initialization has finished, the time left is not asked for.
    if (dailyRewards && dailyRewards->initialized())
        CheckTimeDifference();
}

void DailyRewardsInterface::CheckTimeDifference() {
    if (readyToClaim || !dailyRewards)
        return;
    const rewards::Ticks left = dailyRewards->GetTimeUntilNextReward();
    if (left.count() <= 0) {
        // UpdateUI has the last word on this flag: if it finds no day to offer it lowers it again,
        // and the next frame checks once more.
        readyToClaim = true;
        UpdateUI();
        return;
    }
    setText(textTimeDue, "Come back in " + DailyRewards::GetFormattedTime(left) + " for your next reward");
}

void DailyRewardsInterface::fixedUpdate() {
    const double step = engine().time().deltaTime();
    // Starts after the day on offer, since day 4 is index 3 and dayNum 4 is the index behind it.
    // With no day on offer it starts at 0 and relies on the test below to pass over claimed rows.
    for (size_t i = size_t(std::max(dayNum, 0)); i < dailyRewardsUI.size() && i < TimerUI.size(); ++i) {
        DailyRewardUI* row = dailyRewardsUI[i];
        // Claimed rows keep their "CLAIMED" until the calendar is laid out again.
        if (row && row->state == State::CLAIMED)
            continue;
        TimerUI[i] -= step;
        if (row)
            setText(row->textTimer, SetTimeSpan(TimerUI[i]));
    }
}

// Takes seconds, as TimerUI holds them, and converts them to the calendar's tick unit for
// formatting.
std::string DailyRewardsInterface::SetTimeSpan(double time) {
    return rewards::formatHours(
        std::chrono::duration_cast<rewards::Ticks>(std::chrono::duration<double>(time)));
}

void DailyRewardsInterface::ButtonClaimFunc() {
    // Nothing is paid here: OnClaimPrize does that when the calendar raises onClaimPrize.
    if (dailyRewards)
        dailyRewards->ClaimPrize();
    CheckUI();
}

void DailyRewardsInterface::OnClaimPrize(int day) {
    // The day is used as an index below, and day 0 would turn into a huge value once cast to
    // size_t.
    if (day < 1 || day > kDays || !dailyRewards)
        return;
    const DailyRewards::Reward* reward = dailyRewards->GetReward(day);
    const int amount = reward ? reward->reward : 0;
    // Clears the picture of an earlier claim, so that only this day's is visible.
    setoffallreward();
    setShown(at(TotalRewards, size_t(day - 1)), true);
    setShown(panelReward, true);
    // Runs before the amount is looked at, so a day's grant is given even if its coin amount is 0
    // or has no reward entry.
    if (const auto& grant = ClaimGrants[size_t(day - 1)])
        grant();
    switch (day) {
    case 1:
    case 3:
    case 5:
    case 6:
    case 8:
        // Coin days with nothing to pay stop here and leave the texts unchanged.
        if (amount < 1)
            return;
        setText(dayText, "DAY " + std::to_string(day));
        setText(textReward, std::to_string(amount));
        saved::add(keys::TotalEarning, amount);
        break;
    // These days only display the amount and add nothing to TotalEarning; anything they give comes
    // from their ClaimGrants entry.
    case 2:
    case 4:
    case 7:
        setText(dayText, "DAY " + std::to_string(day));
        setText(textReward, std::to_string(amount));
        break;
    // Pays the coins as well and joins the label directly to the number: 5000 reads "5000CAR9".
    case 9:
        setText(dayText, "DAY " + std::to_string(day));
        setText(textReward, std::to_string(amount) + "CAR9");
        saved::add(keys::TotalEarning, amount);
        break;
    case 10:
        setText(dayText, "DAY " + std::to_string(day));
        setText(textReward, std::to_string(amount) + "EVERYTHING");
        saved::add(keys::TotalEarning, amount);
        break;
    default:
        break;
    }
}

// Marks the car's key and overwrites Vehicle. In all four car methods Vehicle is one less than the
// number in the key: 4 gives 3, 10 gives 9, 11 gives 10 and 12 gives 11.
void DailyRewardsInterface::CarNo4() {
    saved::set(keys::dailyRewardCar(4), 1);
    saved::set(keys::Vehicle, 3);
}

void DailyRewardsInterface::CarNo9() {
    saved::set(keys::dailyRewardCar(10), 1);
    saved::set(keys::Vehicle, 9);
}

void DailyRewardsInterface::CarNo11() {
    saved::set(keys::dailyRewardCar(11), 1);
    saved::set(keys::Vehicle, 10);
}

void DailyRewardsInterface::CarNo12() {
    saved::set(keys::dailyRewardCar(12), 1);
    saved::set(keys::Vehicle, 11);
}

// Sets a single flag for all cars and leaves the separate car keys and Vehicle alone.
void DailyRewardsInterface::Day10() {
    saved::set(keys::UnlockedAllCars, 1);
}

// Closes the calendar without claiming; a day still on offer stays unclaimed.
void DailyRewardsInterface::RewardOffFun() {
    clicksound();
    setShown(DailyRewardPanel, false);
    setShown(VehicleSelectionPanel, true);
    invoke(
        "MMCar0", [this] { MMCar0(); }, 0.0f);
    invoke(
        "ActiveMMAnim", [this] { ActiveMMAnim(); }, 4.0f);
}

// First step of the menu reveal. Counted from this call, index 3 of MMLiveCars appears at 0, index
// 0 at 3 and the menu objects at 6; the callers schedule the animator for 4.
void DailyRewardsInterface::MMCar0() {
    setShown(at(MMLiveCars, 3), true);
    invoke(
        "MMCar1", [this] { MMCar1(); }, 3.0f);
    invoke(
        "ActiveMMObjects", [this] { ActiveMMObjects(); }, 6.0f);
}

void DailyRewardsInterface::MMCar1() {
    setShown(at(MMLiveCars, 0), true);
}

void DailyRewardsInterface::ActiveMMObjects() {
    setShown(MenuObjects, true);
    // Only the opening car is hidden; the one MMCar1 showed stays behind the menu.
    setShown(at(MMLiveCars, 3), false);
}

void DailyRewardsInterface::ActiveMMAnim() {
    if (MainMenuAnim)
        MainMenuAnim->setEnabled(true);
}

void DailyRewardsInterface::clicksound() {
    // Without an AudioSource on this object the click is silent, and the button still does its
    // work.
    if (auto* source = gameObject().getComponent<AudioSource>())
        source->playOneShot(click);
}

void DailyRewardsInterface::setoffallreward() {
    for (SceneObject* picture : TotalRewards)
        setShown(picture, false);
}

} // namespace skyramp
