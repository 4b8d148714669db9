#pragma once
#include "platform/render/Overlay.h"

namespace skyramp::testing {

// How much visual detail a picture holds, measured on a horizontal band (by default the middle
// third, where a driving frame shows the track and its scenery): the number of distinct colours
// at 5 bits a channel, and the mean luma difference between neighbouring pixels (0..255 scale),
// across and down. A flat-shaded frame scores low on both; textures, lighting and scenery raise
// them.
struct PictureDetail {
    int distinctColours = 0;
    double meanLumaStep = 0.0;
};

PictureDetail measureDetail(const Image& image, float bandTop = 1.0f / 3.0f, float bandBottom = 2.0f / 3.0f);

} // namespace skyramp::testing
