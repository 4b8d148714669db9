#pragma once
#include <string>

namespace skyramp {
class SceneObject;
}

namespace skyramp::content {

// Where the ad network's banners sit over our screens, in canvas units: the small banner across
// the top middle, the small banner and the medium rectangle at the bottom left. Screens keep
// their buttons, readouts and texts out of those places through these two helpers.

// How far below the top edge content in the top middle starts (the small banner's height and a
// margin).
float belowTopBanner();

// A box filling `parent` except the column at its left that the bottom-left banners take (the
// wider of the two and a margin), over the full height, while one of them shows; the whole of
// `parent` while none does. Screens that show the large banner lay out their content in it;
// centred content centres in what stays clear.
SceneObject& clearOfBottomLeftBanners(SceneObject& parent, std::string name = "Content");

} // namespace skyramp::content
