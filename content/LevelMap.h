#pragma once
#include "content/loaders/LevelFile.h"
#include "platform/render/Overlay.h"

namespace skyramp::content {

// A designer's map of a level: the top view (roads and decks grey, rails and posts darker, the
// driving line yellow, save points green, the finish red, the start blue, other triggers by
// tag, props as dots, fail zones outlined in red) above the height profile of the driving line
// with its save points. The shortcut line is dashed orange, the set piece ringed in purple; a
// scale bar in metres sits in the top view's corner, and the profile is labelled with its
// lowest and highest heights and the line's length in metres.
Image drawLevelMap(const LevelFile& level, int width = 900);

// The scale bar's length: the longest round length (10, 20, 50, 100, ... m) within a quarter of
// the metres the top view spans.
float scaleBarMetres(float viewMetres);

} // namespace skyramp::content
