#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace skyramp {

// Stand-in for the advertising manager until the ad networks are wired: it takes the calls the
// screens make and remembers them, so the screens' banner habits can be checked.
class TaviskAdsManager : public Component {
public:
    static inline TaviskAdsManager* Instance = nullptr;

    void awake() override;
    void onDestroy() override;

    void ShowSmallAdmobBanner() { calls.push_back("ShowSmallAdmobBanner"); }
    void ShowBSmallAdmobBanner() { calls.push_back("ShowBSmallAdmobBanner"); }
    void HideSmallAdmobBanner() { calls.push_back("HideSmallAdmobBanner"); }
    void ShowLargeAdmobBanner() { calls.push_back("ShowLargeAdmobBanner"); }
    void HideLargeAdmobBanner() { calls.push_back("HideLargeAdmobBanner"); }
    bool ShowInterstitial() {
        calls.push_back("ShowInterstitial");
        return false;
    }

    std::vector<std::string> calls;
};

} // namespace skyramp
