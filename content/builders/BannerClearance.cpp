/*
 * Lays out screen content around the ad banners. The column's width is worked out once, when the
 * box is built, and a component on the box then checks on every update whether a bottom-left
 * banner is showing and insets or widens the box to match.
 */
#include "content/builders/BannerClearance.h"

#include <algorithm>

#include "platform/ads/AdTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiRect.h"
#include "services/ads/TaviskAdsManager.h"

namespace skyramp::content {

namespace {
constexpr float kMargin = 16.0f;

bool showing(const std::unique_ptr<BannerView>& view) {
    return view && view->isShowing();
}

// Keeps the box clear of the bottom-left banners while one shows, and gives it the whole width
// when none does (offline, no fill, hidden), so centred content centres on the screen.
class BannerColumn : public Component {
public:
    float column = 0.0f;
    void awake() override { follow(); }
    void update() override { follow(); }

private:
    void follow() {
        // Without an ads manager the box simply takes the full width.
        const TaviskAdsManager* ads = TaviskAdsManager::Instance;
        const bool banner = ads && (showing(ads->smallBannerViewB) || showing(ads->largeBannerView));
        auto* rect = gameObject().getComponent<UiRect>();
        const float left = banner ? column : 0.0f;
        // Shrinking by the column and shifting by half of it moves only the left edge: with a
        // column of 300, the centre goes 150 right and the right edge stays put.
        rect->sizeDelta = {-left, 0.0f};
        rect->anchoredPosition = {left * 0.5f, 0.0f};
    }
};
} // namespace

float belowTopBanner() {
    return adSizeDp(AdSize::Banner).y * kCanvasUnitsPerDp + kMargin;
}

SceneObject& clearOfBottomLeftBanners(SceneObject& parent, std::string name) {
    const float widest = std::max(adSizeDp(AdSize::MediumRectangle).x, adSizeDp(AdSize::Banner).x);
    const float column = widest * kCanvasUnitsPerDp + kMargin;
    SceneObject& box = ui::box(parent, std::move(name), {});
    auto* rect = box.getComponent<UiRect>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 0.5f};
    // Starts inset, as if a banner were showing, until BannerColumn sets both values.
    rect->sizeDelta = {-column, 0.0f};
    rect->anchoredPosition = {column * 0.5f, 0.0f};
    box.addComponent<BannerColumn>()->column = column;
    return box;
}

} // namespace skyramp::content
