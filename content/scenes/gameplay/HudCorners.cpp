/*
 * Stores two places for each readout and swaps them whenever the screen crosses the wide limit.
 */
#include "content/scenes/gameplay/HudCorners.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UiRect.h"

namespace skyramp::content {

void HudCorners::add(UiRect& rect, const Spot& corner) {
    // The middle place is copied from the rect at this moment, so finish its layout before adding
    // it.
    entries_.push_back({&rect, {rect.anchorMin, rect.pivot, rect.anchoredPosition}, corner});
}

void HudCorners::apply(bool force) {
    const Device& device = engine().device();
    // At a height of 720 the limit is 1.75 * 720 = 1260, so 1280 counts as wide.
    const bool wide = device.screenHeight() > 0 &&
                      float(device.screenWidth()) >= kWideAspect * float(device.screenHeight());
    if (!force && wide == corners_)
        return;
    corners_ = wide;
    for (Entry& e : entries_) {
        const Spot& s = wide ? e.corner : e.middle;
        e.rect->anchorMin = e.rect->anchorMax = s.anchor;
        e.rect->pivot = s.pivot;
        e.rect->anchoredPosition = s.position;
    }
}

} // namespace skyramp::content
