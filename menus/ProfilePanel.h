#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace skyramp {

class AudioSource;
class InputField;
class Slider;
class UiImage;
class UiText;

// The profile screen: after a short loading bar the player enters a name, picks a face and a
// country and agrees to the privacy terms; accepting stores the profile and opens the main menu.
class ProfilePanel : public Component {
public:
    InputField* UserName = nullptr;
    UiText* status = nullptr;
    float myamount = 0.0f;
    float speed = 50.0f;
    UiImage* circleloadingbar = nullptr;
    UiImage* lineloadingbar = nullptr;
    SceneObject* mainloadingpanel = nullptr;
    SceneObject* avatarpanel = nullptr;
    SceneObject* loadingpanel = nullptr;
    std::vector<SceneObject*> totalface;
    int activeindex = 0;
    SceneObject* checkboxon = nullptr;
    SceneObject* checkboxoff = nullptr;
    SceneObject* acceptbtn = nullptr;
    SceneObject* acceptbtn2 = nullptr;
    std::vector<SceneObject*> countryselected;
    SceneObject* cancelbtn = nullptr; // shown on a return visit: leaves without storing
    AudioClipRef click;
    Slider* soundslider = nullptr;
    AudioSource* bgsound = nullptr;

    void awake() override;
    void start() override;
    void update() override;

    void leftbtfun();
    void rightfun();
    void checkboxonfun();
    void checkboxoffun();
    void activecountry(int n);
    void offallcountry();
    void OpenPrivacyURL();
    void acceptbtnfun();
    void cancelbtnfun();
    void activeavatar();
    Sequence LoadingActive();
    void clicksound();

private:
    void setalloff(const std::vector<SceneObject*>& list);
    void setallon(const std::vector<SceneObject*>& list, int n);
    void showFace(int index);
    void setAcceptUsable(bool usable);
    int markedCountry() const;
    void banners(bool large);
};

} // namespace skyramp
