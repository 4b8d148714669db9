/*
 * Scans the band once, marking each pixel's colour in a table and summing the brightness steps to
 * its right and lower neighbours.
 */
#include "support/PictureDetail.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace skyramp::testing {

PictureDetail measureDetail(const Image& image, float bandTop, float bandBottom) {
    PictureDetail out;
    const int w = image.width, h = image.height;
    if (w <= 0 || h <= 0 || image.rgba.size() < size_t(w) * size_t(h) * 4)
        return out;
    // Rows partly inside the band count: at height 100 the default band covers rows 33 to 66.
    const int y0 = std::clamp(int(std::floor(bandTop * float(h))), 0, h);
    const int y1 = std::clamp(int(std::ceil(bandBottom * float(h))), y0, h);
    std::vector<bool> seen(32 * 32 * 32, false);
    auto at = [&](int x, int y) { return &image.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]; };
    auto luma = [&](int x, int y) {
        const uint8_t* p = at(x, y);
        return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    };
    double steps = 0.0;
    long count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = at(x, y);
            // Dropping three bits leaves 0..31 a channel, so (255, 0, 8) falls in bin 31 * 1024 +
            // 0 + 1 = 31745.
            size_t bin = (size_t(p[0] >> 3) << 10) | (size_t(p[1] >> 3) << 5) | size_t(p[2] >> 3);
            if (!seen[bin]) {
                seen[bin] = true;
                ++out.distinctColours;
            }
            const double l = luma(x, y);
            if (x + 1 < w) {
                steps += std::abs(luma(x + 1, y) - l);
                ++count;
            }
            // The lower neighbour must lie in the band too.
            if (y + 1 < y1) {
                steps += std::abs(luma(x, y + 1) - l);
                ++count;
            }
        }
    // A single pixel has no neighbours, so its mean stays 0.
    out.meanLumaStep = count ? steps / double(count) : 0.0;
    return out;
}

} // namespace skyramp::testing
