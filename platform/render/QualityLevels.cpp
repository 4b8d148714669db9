#include "platform/render/QualityLevels.h"

#include <algorithm>

namespace skyramp {

const QualitySettings& qualitySettings(int level) {
    static const QualitySettings levels[3] = {
        {1.0f, 512, true, 1, false, 0, 250.0f, 0.5f, 384},
        {0.75f, 1024, true, 1, true, 0, 500.0f, 1.0f, 512},
        {1.0f, 2048, true, 4, true, 4, 1000.0f, 1.0f, 512},
    };
    return levels[std::clamp(level, 0, 2)];
}

const QualitySettings& qualitySettings(int level, bool softwareRenderer) {
    // A software renderer pays for every pixel shaded on the CPU's cores: the high level keeps
    // its sharper shadow map and its reach but draws the 3D view at the medium level's size,
    // with one soft shadow look-up a pixel. At full size with four look-ups it cost 2.5 times
    // the low level's frame on two cores.
    static const QualitySettings softwareHigh = [] {
        QualitySettings q = qualitySettings(2);
        q.renderScale = 0.75f;
        q.shadowTaps = 1;
        return q;
    }();
    return softwareRenderer && level >= 2 ? softwareHigh : qualitySettings(level);
}

} // namespace skyramp
