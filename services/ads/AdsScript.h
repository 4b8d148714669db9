#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

// Lets scene controls and animation events call the advertising manager. The methods are
// also registered by name, so an animation event or invoke("ShowInterstitial", t) finds them.
class AdsScript : public Component {
public:
    void awake() override;

    void ShowSmallBanner();
    void HideSmallBanner();
    void ShowMediumBanner();
    void HideMediumBanner();
    void ShowInterstitial();
};

} // namespace skyramp
