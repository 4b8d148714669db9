/*
 * Converts ad sizes from dp to canvas units and adds a margin, giving screens a top offset and a
 * box beside the left-hand banners.
 */
#include "content/builders/BannerClearance.h"

#include <algorithm>

#include "platform/ads/AdTypes.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiRect.h"

namespace skyramp::content {

namespace {
constexpr float kMargin = 16.0f;
}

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
    // Narrowing by a column and shifting by half of it frees the left side alone: with a 1000-wide
    // parent and a 300 column, the box spans 300 to 1000.
    rect->sizeDelta = {-column, 0.0f};
    rect->anchoredPosition = {column * 0.5f, 0.0f};
    return box;
}

} // namespace skyramp::content
