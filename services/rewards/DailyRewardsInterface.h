#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace skyramp {

class Button;
class DailyRewardUI;
class DailyRewards;
class UiAnimator;
class UiImage;
class UiText;

// The main menu's reward calendar: turns each claimed day into coins or vehicles, keeps the
// rows, timers and status text up to date, and plays the menu's opening sequence once the
// calendar is closed or has nothing to offer. The calendar's rule lives in DailyRewards, on the
// same object.
class DailyRewardsInterface : public Component {
public:
    static constexpr int kDays = 10;
    static inline DailyRewardsInterface* instance = nullptr;

    UiAnimator* MainMenuAnim = nullptr;
    std::vector<UiAnimator*> LiveCarsAnim;
    std::vector<SceneObject*> MMLiveCars;
    int totalscore = 0;
    SceneObject* DailyRewardPanel = nullptr;
    SceneObject* VehicleSelectionPanel = nullptr;
    SceneObject* MenuObjects = nullptr;
    UiText* totalscoretext = nullptr;
    AudioClipRef click;
    int dayNum = 0;
    bool isDebug = false;
    SceneObject* panelDebug = nullptr;
    Button* buttonAdvanceDay = nullptr;
    Button* buttonAdvanceHour = nullptr;
    Button* buttonReset = nullptr;
    Button* buttonReloadScene = nullptr;
    SceneObject* panelReward = nullptr;
    UiText* textReward = nullptr;
    UiText* dayText = nullptr;
    std::vector<SceneObject*> TotalRewards;
    UiImage* RewardPrizeImage = nullptr;
    UiText* textTimeDue = nullptr;
    bool readyToClaim = false;
    std::vector<DailyRewardUI*> dailyRewardsUI;
    DailyRewards* dailyRewards = nullptr;
    // Seconds in double precision: a float holds a week's worth only to a sixteenth of a second,
    // so each physics step taken off the later rows rounded to nearly twice its length.
    std::array<double, kDays> TimerUI{};
    // What a day's claim hands over besides coins (its vehicles), index = day − 1; run as the
    // claim is saved, so a game ended before the pop-up's COLLECT loses nothing.
    std::array<std::function<void()>, kDays> ClaimGrants{};
    int VSAdChecker = 0;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;

    void ButtonClaimFunc();
    void RewardOffFun();
    void CarNo4();
    void CarNo9();
    void CarNo11();
    void CarNo12();
    void Day10();
    void MMCar0();
    void MMCar1();
    void ActiveMMObjects();
    void ActiveMMAnim();
    void clicksound();
    void setoffallreward();
    void UpdateUI();
    void CheckUI();
    void CheckTimeDifference();
    void InitializeDailyRewardsUI();
    void SnapToReward();
    std::string SetTimeSpan(double time);
    void OnClaimPrize(int day);
    void OnInitialize(bool error, std::string errorMessage);

private:
    void refreshRowStates();
    int initializeListener_ = 0;
    int claimListener_ = 0;
};

} // namespace skyramp
