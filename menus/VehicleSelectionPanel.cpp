/*
 * Runs a garage screen whose centre is carindex, the vehicle on show. start() prepares the saved
 * unlock flags, restores the last choice and calls checklocks(), which derives the buttons, the
 * price text and checklock from those flags. update() then refreshes the coin total and moves the
 * bars toward the current vehicle's figures each frame. Browsing changes carindex and runs
 * checklocks() again, while nextbtnfun() reads checklock to decide between a purchase prompt and
 * leaving. Leaving shows the loading panel first and changes scene after a delay, and only the way
 * to the gameplay scene saves carindex.
 */
#include "menus/VehicleSelectionPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/SavedState.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "services/ads/TaviskAdsManager.h"
#include "services/analytics/CustomAnalytics.h"
#include "services/analytics/FireBaseCustomAnalytics.h"

namespace skyramp {

using settings::setVisible;

namespace {

// Daily rewards name the vehicle by its number from 1; the garage counts from 0.
constexpr std::array<std::pair<int, int>, 4> kRewardCars{{{4, 3}, {10, 9}, {11, 10}, {12, 11}}};

// Reads without running off the list: a negative or too large index gives the fallback, which is 0
// for prices and null for objects. T is deduced from both the list and the fallback, so callers
// cast nullptr to the element type; a bare nullptr would not compile.
template <class T> T at(const std::vector<T>& list, int i, T fallback = T{}) {
    return i >= 0 && i < int(list.size()) ? list[size_t(i)] : fallback;
}

} // namespace

// Whole numbers, or one decimal for small values ("8.7watt"), so a gliding bar never shows a
// long tail of digits.
std::string VehicleSelectionPanel::barLabel(float value, const char* unit) {
    // The unit is appended after rounding, and the decimal appears only if rounding left one: 8.66
    // gives "8.7", 8.0 gives "8", and 9.97 rounds to 10.0 and gives "10". From 10 upwards 93.5
    // becomes "94".
    char buffer[48];
    const double rounded =
        std::fabs(value) < 10.0f ? std::round(double(value) * 10.0) / 10.0 : std::round(value);
    std::snprintf(buffer, sizeof buffer, "%.*f%s", rounded == std::trunc(rounded) ? 0 : 1, rounded, unit);
    return buffer;
}

// ---- lifecycle -----------------------------------------------------------------------------

void VehicleSelectionPanel::awake() {
    instance = this;
    const int face = saved::get(keys::Face);
    // A stored face outside totalface leaves the picture as it is.
    if (UserProfile1 && face >= 0 && face < int(totalface.size()))
        UserProfile1->sprite = totalface[size_t(face)];
    engine().device().setTargetFrameRate(60);
}

void VehicleSelectionPanel::start() {
    if (auto* ads = TaviskAdsManager::Instance) {
        ads->HideLargeAdmobBanner();
        ads->HideSmallAdmobBanner();
        ads->ShowInterstitial();
    }
    // Vehicle 0 is marked as owned on every start, before checklocks() reads the flags, so even a
    // new save has one vehicle that can be selected.
    saved::set(keys::vehicleUnlocked(0), 1);
    if (soundslider)
        soundslider->setValue(settings::storedVolume(bgsound));
    settings::applyStoredQuality(nullptr, nullptr, nullptr);
    // A claimed reward becomes a normal unlock flag here: reward number 4 opens index 3. This has
    // to come before checklocks(), or a reward vehicle on show would first appear locked.
    for (auto [rewardNumber, index] : kRewardCars)
        if (saved::get(keys::dailyRewardCar(rewardNumber)) == 1)
            saved::set(keys::vehicleUnlocked(index), 1);
    Device& device = engine().device();
    if (device.networkReachable())
        CustomAnalytics::MainMenu("MainMenu");
    device.setScreenNeverSleeps(true);

    // A stored vehicle beyond the garage (an old or edited save) shows the nearest one there is.
    carindex = std::clamp(saved::get(keys::Vehicle, 0), 0, std::max(0, int(totalcar.size()) - 1));
    // The inner max above keeps the clamp's upper bound from falling below 0, which std::clamp
    // does not allow. With an empty garage carindex is therefore 0, and at() yields null instead
    // of reading the list.
    setVisible(at(totalcar, carindex, static_cast<SceneObject*>(nullptr)), true);

    // Shadows, sound and control markers; the volume and quality were applied above already.
    settings::applyStoredSound(soundonimg, soundoffimg, muted);
    settings::applyStoredShadows(onshawdo, offshawdo, checkshadow);
    Cindex = saved::get(keys::Control);
    settings::markControlScheme(touch, steering, tilt, settings::controlSchemeInUse(Cindex));

    if (usernametext && saved::get(keys::MyName) == 1)
        usernametext->setText(saved::get(keys::AvatarName));
    checklocks();
    if (saved::get(keys::UnlockedAllCars) == 1) {
        if (buypricetext)
            buypricetext->gameObject().hide();
        for (int i = 0; i < keys::kGarageVehicles; ++i)
            saved::set(keys::vehicleUnlocked(i), 1);
    }
}

void VehicleSelectionPanel::update() {
    // The saved balance is the source and totalscore a copy renewed each frame, so coins changed
    // elsewhere show up on the next update.
    totalscore = saved::get(keys::TotalEarning);
    if (totalscoretext)
        totalscoretext->setText(std::to_string(totalscore) + "$");
    musicFollowsSlider();
    if (auto* input = engine().system<InputSystem>())
        if (input->backHeld())
            setVisible(exitpanel, true);
    glideBars();
}

void VehicleSelectionPanel::onDestroy() {
    // If a newer panel has already registered itself in awake(), its pointer must survive the
    // destruction of this one.
    if (instance == this)
        instance = nullptr;
}

void VehicleSelectionPanel::glideBars() {
    // The share of the gap closed per frame grows with the frame time: at 60 frames a second it is
    // about 0.05, so a bar at 40 heading for 100 moves to 43. The cap at 1 stops a frame longer
    // than a third of a second from overshooting the target.
    const float f = std::min(1.0f, engine().time().deltaTime() * 3.0f);
    struct Bar {
        Slider* slider;
        UiText* label;
        // A reference, so the table rebuilt on every call does not copy the figures.
        const std::vector<float>& targets;
        const char* unit;
    };
    const Bar bars[] = {{speedslider, speedtext, maxspeed, "mph"},
                        {brakeslider, braketext, maxbrake, "watt"},
                        {accelslider, acceltext, maxaccel, "m/s2"},
                        {gripslider, griptext, maxgrip, "watt"}};
    for (const Bar& bar : bars) {
        if (!bar.slider)
            continue;
        const float value = bar.slider->value();
        // The current value is the fallback, so a vehicle without a figure leaves the bar where it
        // stands instead of dropping it to 0.
        const float target = at(bar.targets, carindex, value);
        // The glide closes a share of the gap each frame; the last hundredth snaps onto the target.
        const float next = value + (target - value) * f;
        bar.slider->setValueWithoutNotify(std::fabs(target - next) < 0.01f ? target : next);
        if (bar.label)
            bar.label->setText(barLabel(bar.slider->value(), bar.unit));
    }
}

// ---- browsing and buying ---------------------------------------------------------------------

void VehicleSelectionPanel::checklocks() {
    const int i = carindex;
    // Everything is first set to the locked state and then reversed if the flag says owned. An
    // index at or beyond kGarageVehicles has no flag read for it and stays locked.
    setVisible(buybtn, true);
    setVisible(lockimg, true);
    setVisible(selectbtn, false);
    checklock = true;
    if (buypricetext)
        buypricetext->setText(std::to_string(at(carprices, i)) + "$");
    if (i >= 0 && i < keys::kGarageVehicles && saved::get(keys::vehicleUnlocked(i)) == 1) {
        setVisible(buybtn, false);
        setVisible(lockimg, false);
        setVisible(selectbtn, true);
        checklock = false;
        // The price of an owned vehicle is cleared in this panel's list only, not in the save.
        // Later reads of carprices for this vehicle then give 0.
        if (i < int(carprices.size()))
            carprices[size_t(i)] = 0;
        if (buypricetext)
            buypricetext->setText("0$");
    }
}

void VehicleSelectionPanel::browse(int step) {
    clicksound();
    const int count = int(totalcar.size());
    if (count == 0)
        return;
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder. With 12 vehicles, stepping left from 0 gives -1, then 11; stepping right from 11
    // gives 12, then 0.
    carindex = ((carindex + step) % count + count) % count;
    setalloff(totalcar);
    setallon(totalcar, carindex);
    checklocks();
}

void VehicleSelectionPanel::rightfun() {
    browse(1);
}

void VehicleSelectionPanel::leftbtfun() {
    browse(-1);
}

void VehicleSelectionPanel::setalloff(const std::vector<SceneObject*>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        setVisible(list[i], false);
        // The same positions are hidden in totalcar too, so a different list passed in hides as
        // many vehicles as it has entries.
        setVisible(at(totalcar, int(i), static_cast<SceneObject*>(nullptr)), false);
    }
}

void VehicleSelectionPanel::setallon(const std::vector<SceneObject*>& list, int n) {
    setVisible(at(list, n, static_cast<SceneObject*>(nullptr)), true);
    setVisible(at(totalcar, n, static_cast<SceneObject*>(nullptr)), true);
}

void VehicleSelectionPanel::showunlockpanel() {
    // Compares against the saved balance, and an exact match is enough: 5000 coins buy a vehicle
    // priced 5000, while 4999 bring up the insufficient cash panel.
    const bool affordable = saved::get(keys::TotalEarning) >= at(carprices, carindex);
    const bool locked =
        carindex >= 0 && carindex < keys::kGarageVehicles && saved::get(keys::vehicleUnlocked(carindex)) == 0;
    setVisible(affordable && locked ? carunlockpanel : insufficientcashpanel, true);
}

void VehicleSelectionPanel::unlockcarfun() {
    const int price = at(carprices, carindex);
    // The balance and range are checked again here, so the purchase does not depend on
    // showunlockpanel() having been called first.
    if (totalscore < price || carindex < 0 || carindex >= keys::kGarageVehicles)
        return;
    totalscore = saved::add(keys::TotalEarning, -price);
    if (totalscoretext)
        totalscoretext->setText(std::to_string(totalscore) + "$");
    saved::set(keys::vehicleUnlocked(carindex), 1);
    setVisible(buybtn, false);
    setVisible(lockimg, false);
    setVisible(selectbtn, true);
    // With checklock cleared, the next press of nextbtnfun() goes on to loading instead of opening
    // the purchase prompt.
    checklock = false;
}

void VehicleSelectionPanel::unlockyesfun() {
    clicksound();
    unlockcarfun();
    // Closes whether or not unlockcarfun() went through with the purchase.
    setVisible(carunlockpanel, false);
}

void VehicleSelectionPanel::unlocknofun() {
    clicksound();
    setVisible(carunlockpanel, false);
}

void VehicleSelectionPanel::insufficientok() {
    clicksound();
    setVisible(insufficientcashpanel, false);
}

// ---- leaving ---------------------------------------------------------------------------------

void VehicleSelectionPanel::leavingBanners() {
    if (auto* ads = TaviskAdsManager::Instance) {
        // Both sizes are hidden first, so the large banner is the only one requested for the
        // loading time.
        ads->HideLargeAdmobBanner();
        ads->HideSmallAdmobBanner();
        ads->ShowLargeAdmobBanner();
    }
}

void VehicleSelectionPanel::nextbtnfun() {
    clicksound();
    if (checklock) {
        showunlockpanel();
        return;
    }
    setVisible(loadingpanel, true);
    // The sequence suspends at its wait, so the banners and the analytics below are handled while
    // the loading panel is up, before the scene changes.
    startSequence(activemodefun(), "activemodefun");
    leavingBanners();
    if (engine().device().networkReachable()) {
        CustomAnalytics::VehicleSelection(carindex);
        FireBaseCustomAnalytics::logSelectVehicle(std::to_string(carindex));
    }
}

Sequence VehicleSelectionPanel::activemodefun() {
    co_await Wait{2.0f};
    // Saved before the scene is loaded, so the choice is stored by the time the next scene starts.
    // carindex is read after the two seconds, not when the button was pressed.
    saved::set(keys::Vehicle, carindex);
    engine().loadScene("GameplayPanel");
}

void VehicleSelectionPanel::BackBtn() {
    clicksound();
    setVisible(loadingpanel, true);
    // Unlike activemodefun(), this way out does not store carindex, so a vehicle that was only
    // browsed is not remembered.
    invoke(
        "activemainmenu", [this] { activemainmenu(); }, 2.0f);
    leavingBanners();
}

void VehicleSelectionPanel::activemainmenu() {
    engine().loadScene("LevelPanel");
}

// ---- prompts ---------------------------------------------------------------------------------

void VehicleSelectionPanel::exitbtnfun() {
    if (auto* ads = TaviskAdsManager::Instance) {
        ads->HideLargeAdmobBanner();
        ads->HideSmallAdmobBanner();
        ads->ShowLargeAdmobBanner();
        ads->ShowInterstitial();
    }
    clicksound();
    setVisible(exitpanel, true);
    // The garage is hidden behind the prompt here and brought back by exitnofun(). The back key in
    // update() shows the same prompt but leaves the garage visible.
    setVisible(vehiclepanel, false);
}

void VehicleSelectionPanel::exityesfun() {
    clicksound();
    engine().device().quit();
}

void VehicleSelectionPanel::exitnofun() {
    clicksound();
    setVisible(exitpanel, false);
    setVisible(vehiclepanel, true);
    if (auto* ads = TaviskAdsManager::Instance) {
        ads->HideLargeAdmobBanner();
        ads->HideSmallAdmobBanner();
    }
}

void VehicleSelectionPanel::rateuspanelfun() {
    clicksound();
    setVisible(rateuspanel, true);
}

void VehicleSelectionPanel::rateuslaterbtnfun() {
    clicksound();
    setVisible(rateuspanel, false);
}

void VehicleSelectionPanel::rateStars(int k) {
    clicksound();
    // Stars fill from the left: k = 3 shows entries 0 to 2 and hides 3 and 4. The loop covers the
    // whole array, so a lower rating also clears stars lit by a higher one. The rate button below
    // responds only from four stars up.
    for (int i = 0; i < int(totalrateus.size()); ++i)
        setVisible(totalrateus[size_t(i)], i < k);
    if (rateusnow)
        rateusnow->interactable = k >= 4;
}

void VehicleSelectionPanel::ratenowbtnfun() {
    clicksound();
    engine().device().openLink(ratelink);
}

void VehicleSelectionPanel::RateUsBtn() {
    engine().device().openLink(ratelink);
}

void VehicleSelectionPanel::MoreAppBtn() {
    engine().device().openLink(moreapplink);
}

void VehicleSelectionPanel::ProfileBtn() {
    engine().device().openLink(profilelink);
}

void VehicleSelectionPanel::AvatarBtn() {
    clicksound();
    setVisible(AvatarPanel, true);
}

void VehicleSelectionPanel::AvatarNoBtn() {
    clicksound();
    setVisible(AvatarPanel, false);
}

void VehicleSelectionPanel::AvatarYesBtn() {
    clicksound();
    setVisible(loadingpanel, true);
    // The scene change waits three seconds behind the loading panel, one second longer than the
    // other two exits.
    invoke(
        "AvatarActive", [this] { AvatarActive(); }, 3.0f);
}

void VehicleSelectionPanel::AvatarActive() {
    engine().loadScene("ProfilePanel");
}

void VehicleSelectionPanel::clicksound() {
    // The source is looked up on each click, and an object without one stays silent. The settings
    // controls reach this too, through SettingsClick().
    if (auto* source = gameObject().getComponent<AudioSource>())
        source->playOneShot(click);
}

} // namespace skyramp
