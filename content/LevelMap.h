#pragma once
#include "content/loaders/LevelFile.h"
#include "platform/render/Overlay.h"

namespace skyramp::content {

// A designer's map of a level: the top view (roads and decks grey, rails and posts darker, the
// driving line yellow, save points green, the finish red, the start blue, other triggers by
// tag, props as dots, fail zones outlined in red) above the height profile of the driving line
// with its save points.
Image drawLevelMap(const LevelFile& level, int width = 900);

} // namespace skyramp::content
