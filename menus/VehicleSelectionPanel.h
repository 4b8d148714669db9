#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/settings/GarageSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace skyramp {

class Button;
struct Image;
class Slider;
class UiImage;
class UiText;

// The garage: the player browses the twelve vehicles one at a time with four performance bars,
// buys locked ones with coins and confirms one for the next run. It also carries the garage's
// settings panel, the exit, rating and avatar prompts.
class VehicleSelectionPanel : public Component, public GarageSettings {
public:
    static inline VehicleSelectionPanel* instance = nullptr;

    std::vector<SceneObject*> totalcar;
    std::vector<int> carprices;
    std::vector<float> maxspeed, maxbrake, maxaccel, maxgrip;
    Slider* speedslider = nullptr;
    Slider* brakeslider = nullptr;
    Slider* accelslider = nullptr;
    Slider* gripslider = nullptr;
    UiText* speedtext = nullptr;
    UiText* braketext = nullptr;
    UiText* acceltext = nullptr;
    UiText* griptext = nullptr;
    SceneObject* leftbtn = nullptr;
    SceneObject* rightbtn = nullptr;
    SceneObject* lockimg = nullptr;
    SceneObject* buybtn = nullptr;
    SceneObject* selectbtn = nullptr;
    UiText* buypricetext = nullptr;
    UiText* totalscoretext = nullptr;
    SceneObject* carunlockpanel = nullptr;
    SceneObject* insufficientcashpanel = nullptr;
    SceneObject* vehiclepanel = nullptr;
    SceneObject* loadingpanel = nullptr;
    SceneObject* exitpanel = nullptr;
    SceneObject* rateuspanel = nullptr;
    std::array<SceneObject*, 5> totalrateus{};
    Button* rateusnow = nullptr;
    SceneObject* AvatarPanel = nullptr;
    std::vector<std::shared_ptr<const Image>> totalface;
    UiImage* UserProfile1 = nullptr;
    UiText* usernametext = nullptr;
    AudioClipRef click;
    // Links of the rating and more-apps buttons; empty unless the build configures them.
    std::string ratelink;
    std::string moreapplink;
    std::string profilelink;

    int carindex = 0;
    bool checklock = false;
    int totalscore = 0;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void leftbtfun();
    void rightfun();
    void nextbtnfun();
    void showunlockpanel();
    void unlockyesfun();
    void unlocknofun();
    void insufficientok();
    void BackBtn();
    void activemainmenu();
    void exitbtnfun();
    void exityesfun();
    void exitnofun();
    void rateuspanelfun();
    void rateuslaterbtnfun();
    void star1btnfun() { rateStars(1); }
    void star2btnfun() { rateStars(2); }
    void star3btnfun() { rateStars(3); }
    void star4btnfun() { rateStars(4); }
    void star5btnfun() { rateStars(5); }
    void ratenowbtnfun();
    void RateUsBtn();
    void MoreAppBtn();
    void ProfileBtn();
    void AvatarBtn();
    void AvatarNoBtn();
    void AvatarYesBtn();
    void AvatarActive();

    void checklocks();
    void unlockcarfun();
    void setalloff(const std::vector<SceneObject*>& list);
    void setallon(const std::vector<SceneObject*>& list, int n);
    void clicksound();

    // The label of a bar: its value in general format followed by the unit ("93.5mph").
    static std::string barLabel(float value, const char* unit);

protected:
    void SettingsClick() override { clicksound(); }

private:
    void browse(int step);
    void rateStars(int k);
    void leavingBanners();
    void glideBars();
    Sequence activemodefun();
};

} // namespace skyramp
