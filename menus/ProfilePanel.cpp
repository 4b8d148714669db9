/*
 * Runs the profile screen. start loads the stored profile into the widgets, and update plays a
 * timed progress bar before revealing the editing panel. Until the player accepts, choices live in
 * the scene: the face in activeindex, the country in whichever mark is active, and the name in the
 * input field. acceptbtnfun writes them to the saved state, cancelbtnfun writes nothing, and both
 * leave through LoadingActive for the main menu.
 */
#include "menus/ProfilePanel.h"

#include <algorithm>

#include "BuildConfig.h"
#include "core/SavedState.h"
#include "core/settings/SettingsEffects.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "services/ads/TaviskAdsManager.h"

namespace skyramp {

using settings::setVisible;

void ProfilePanel::awake() {
    settings::setQualityLevel(0);
}

// The inner max keeps the upper bound at 0 when there are no faces, because std::clamp is
// undefined if its upper bound lies below the lower one. With six faces a stored 9 becomes 5; with
// none the index is 0.
void ProfilePanel::start() {
    // A stored face outside the set (an old or edited save) shows the nearest one there is.
    activeindex = std::clamp(saved::get(keys::Face), 0, std::max(0, int(totalface.size()) - 1));
    banners(false);
    if (soundslider) {
        soundslider->setValue(settings::storedVolume(bgsound));
        if (bgsound)
            settings::setVolume(bgsound, soundslider->value());
    }
    settings::applyStoredQuality(nullptr, nullptr, nullptr);
    if (saved::get(keys::MyName) == 1 && UserName)
        UserName->setText(saved::get(keys::AvatarName));
    showFace(activeindex);
    // A return visit: the terms were agreed to when the profile was accepted, and the country
    // chosen then is still the player's; a cancel leaves without changing anything.
    const bool accepted = saved::get(keys::CheckProfile) == 1;
    if (accepted) {
        setVisible(checkboxon, false);
        setVisible(checkboxoff, true);
        setAcceptUsable(true);
        // The range check also covers -1, which acceptbtnfun stores when no country was marked.
        const int country = saved::get(keys::Country);
        if (country >= 0 && size_t(country) < countryselected.size())
            setVisible(countryselected[size_t(country)], true);
    }
    setVisible(cancelbtn, accepted);
    engine().device().setScreenNeverSleeps(true);
}

// The bar measures time, not real loading: at the default speed of 50 it fills in two seconds. The
// last step may overshoot, for example from 99.5 to 100.3, which still prints as 100%; the text
// turns to DONE on the next update.
void ProfilePanel::update() {
    if (myamount < 100.0f) {
        myamount += speed * engine().time().deltaTime();
        if (status)
            status->setText(std::to_string(int(myamount)) + "%");
    } else if (status) {
        status->setText("DONE");
    }
    for (UiImage* bar : {circleloadingbar, lineloadingbar})
        if (bar)
            bar->fillAmount = myamount / 100.0f;
    // This holds on every later update too, so code that hides avatarpanel after the bar is full
    // would see it shown again a frame later.
    if (myamount >= 100.0f) {
        setVisible(mainloadingpanel, false);
        setVisible(avatarpanel, true);
    }
}

void ProfilePanel::banners(bool large) {
    auto* ads = TaviskAdsManager::Instance;
    if (!ads)
        return;
    ads->HideLargeAdmobBanner();
    ads->HideSmallAdmobBanner();
    if (large)
        ads->ShowLargeAdmobBanner();
    else
        ads->ShowSmallAdmobBanner();
}

void ProfilePanel::clicksound() {
    if (auto* source = gameObject().getComponent<AudioSource>())
        source->playOneShot(click);
}

void ProfilePanel::setalloff(const std::vector<SceneObject*>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        setVisible(list[i], false);
        if (i < totalface.size())
            setVisible(totalface[i], false);
    }
}

void ProfilePanel::setallon(const std::vector<SceneObject*>& list, int n) {
    if (n >= 0 && size_t(n) < list.size())
        setVisible(list[size_t(n)], true);
    if (n >= 0 && size_t(n) < totalface.size())
        setVisible(totalface[size_t(n)], true);
}

// Hiding comes first; the other way round the chosen face would be hidden along with the rest.
void ProfilePanel::showFace(int index) {
    setalloff(totalface);
    setallon(totalface, index);
}

void ProfilePanel::leftbtfun() {
    clicksound();
    const int n = int(totalface.size());
    if (n == 0)
        return;
    // Adding n keeps the left operand from going negative, since % in C++ takes its sign: with six
    // faces, index 0 gives (0 - 1 + 6) % 6 = 5. The early return above avoids a division by zero.
    activeindex = (activeindex - 1 + n) % n;
    showFace(activeindex);
}

void ProfilePanel::rightfun() {
    clicksound();
    const int n = int(totalface.size());
    if (n == 0)
        return;
    activeindex = (activeindex + 1) % n;
    showFace(activeindex);
}

// acceptbtn2 is shown while accepting is blocked. The real button is not hidden, it just stops or
// starts reacting.
void ProfilePanel::setAcceptUsable(bool usable) {
    setVisible(acceptbtn2, !usable);
    if (acceptbtn)
        if (auto* button = acceptbtn->getComponent<Button>())
            button->interactable = usable;
}

// checkboxon is the box shown before agreement, so tapping it swaps in checkboxoff and unlocks the
// accept button. checkboxoffun reverses this.
void ProfilePanel::checkboxonfun() {
    clicksound();
    setVisible(checkboxon, false);
    setVisible(checkboxoff, true);
    setAcceptUsable(true);
}

void ProfilePanel::checkboxoffun() {
    clicksound();
    setVisible(checkboxon, true);
    setVisible(checkboxoff, false);
    setAcceptUsable(false);
}

// Old marks are cleared first so that at most one is active, which markedCountry relies on. An n
// outside the list leaves no country marked.
void ProfilePanel::activecountry(int n) {
    clicksound();
    offallcountry();
    if (n >= 0 && size_t(n) < countryselected.size())
        setVisible(countryselected[size_t(n)], true);
}

void ProfilePanel::offallcountry() {
    clicksound();
    for (SceneObject* mark : countryselected)
        setVisible(mark, false);
}

void ProfilePanel::OpenPrivacyURL() {
    engine().device().openLink(build::kPrivacyUrl);
}

void ProfilePanel::acceptbtnfun() {
    saved::set(keys::CheckProfile, 1);
    clicksound();
    setVisible(loadingpanel, true);
    const std::string name = UserName ? UserName->text() : std::string();
    // With an empty name the player is stored as a guest, and a name saved earlier stays
    // untouched. A non-empty name implies that UserName is not null, so the else branch can use it
    // unchecked.
    if (name.empty()) {
        saved::set(keys::Guest, 1);
    } else {
        saved::set(keys::MyName, 1);
        saved::set(keys::AvatarName, name);
        UserName->setText(saved::get(keys::AvatarName));
    }
    saved::set(keys::Face, activeindex);
    // Face and country are stored before the sequence starts, so they are in place when the main
    // menu reads the saved state.
    saved::set(keys::Country, markedCountry());
    startSequence(LoadingActive(), "LoadingActive");
    banners(true);
}

void ProfilePanel::cancelbtnfun() {
    clicksound();
    setVisible(loadingpanel, true);
    startSequence(LoadingActive(), "LoadingActive");
    banners(true);
}

// Recovers the choice from the scene, as no field holds it: the index of the first active mark, or
// -1 if there is none.
int ProfilePanel::markedCountry() const {
    for (size_t i = 0; i < countryselected.size(); ++i)
        if (countryselected[i] && countryselected[i]->activeSelf())
            return int(i);
    return -1;
}

void ProfilePanel::activeavatar() {
    setVisible(mainloadingpanel, false);
    setVisible(avatarpanel, true);
}

// Gives the loading panel three seconds on screen before the main menu replaces this scene.
Sequence ProfilePanel::LoadingActive() {
    co_await Wait{3.0f};
    engine().loadScene("MainMenuPanel");
}

} // namespace skyramp
