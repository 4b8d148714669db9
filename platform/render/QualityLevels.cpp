#include "platform/render/QualityLevels.h"

#include <algorithm>

namespace skyramp {

const QualitySettings& qualitySettings(int level) {
    static const QualitySettings levels[3] = {
        {1.0f, 512, true, 1, false, 0, 250.0f, 0.5f},
        {0.75f, 1024, true, 1, true, 0, 500.0f, 1.0f},
        {1.0f, 2048, true, 4, true, 4, 1000.0f, 1.0f},
    };
    return levels[std::clamp(level, 0, 2)];
}

} // namespace skyramp
