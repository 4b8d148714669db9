#include "platform/render/QualityLevels.h"

#include <algorithm>

namespace skyramp {

const QualitySettings& qualitySettings(int level) {
    static const QualitySettings levels[3] = {
        {1.0f, 512, true, 1, false, 0, 250.0f, 0.5f, 384},
        {1.0f, 1024, true, 1, true, 0, 500.0f, 1.0f, 512},
        {1.0f, 2048, true, 4, true, 4, 1000.0f, 1.0f, 512},
    };
    return levels[std::clamp(level, 0, 2)];
}

const QualitySettings& qualitySettings(int level, bool softwareRenderer) {
    // A software renderer pays for every pixel shaded on the CPU's cores. The medium and high
    // levels spend that on their mirror finishes and sharper shadows, so there they draw the 3D
    // view at 0.75 (the high level also with one soft shadow look-up a pixel: at full size with
    // four it cost 2.5 times the low level's frame on two cores). The low level stays at full
    // size: it is the sharp, cheap picture.
    static const QualitySettings softwareMedium = [] {
        QualitySettings q = qualitySettings(1);
        q.renderScale = 0.75f;
        return q;
    }();
    static const QualitySettings softwareHigh = [] {
        QualitySettings q = qualitySettings(2);
        q.renderScale = 0.75f;
        q.shadowTaps = 1;
        return q;
    }();
    if (!softwareRenderer || level <= 0)
        return qualitySettings(level);
    return level == 1 ? softwareMedium : softwareHigh;
}

} // namespace skyramp
