/*
 * Passes banner and interstitial calls on to the ad manager. The methods are registered by name in
 * awake, so calls by name work only once that has run.
 */
#include "services/ads/AdsScript.h"

#include "services/ads/TaviskAdsManager.h"

namespace skyramp {

void AdsScript::awake() {
    registerMethod("ShowSmallBanner", [this] { ShowSmallBanner(); });
    registerMethod("HideSmallBanner", [this] { HideSmallBanner(); });
    registerMethod("ShowMediumBanner", [this] { ShowMediumBanner(); });
    registerMethod("HideMediumBanner", [this] { HideMediumBanner(); });
    registerMethod("ShowInterstitial", [this] { ShowInterstitial(); });
}

// A scene started on its own (a tool, a test) may have no manager: then these do nothing.

void AdsScript::ShowSmallBanner() {
    if (auto* ads = TaviskAdsManager::Instance)
        ads->ShowSmallAdmobBanner();
}

void AdsScript::HideSmallBanner() {
    if (auto* ads = TaviskAdsManager::Instance)
        ads->HideSmallAdmobBanner();
}

void AdsScript::ShowMediumBanner() {
    // Medium here is what the manager calls its large banner, an ad of the medium rectangle size.
    if (auto* ads = TaviskAdsManager::Instance)
        ads->ShowLargeAdmobBanner();
}

void AdsScript::HideMediumBanner() {
    if (auto* ads = TaviskAdsManager::Instance)
        ads->HideLargeAdmobBanner();
}

void AdsScript::ShowInterstitial() {
    // The second flag chooses the interstitial over the secondary network; no callback is given.
    if (auto* ads = TaviskAdsManager::Instance)
        ads->VantorAdmob(true, true, nullptr);
}

} // namespace skyramp
