#include <gtest/gtest.h>

#include "platform/render/QualityLevels.h"

using namespace skyramp;

// On a GPU and on a software renderer alike, each level up shows more: a sharper shadow map and a
// longer reach. On a software renderer the high level's view is smaller than a GPU's and it looks
// the shadow map up once a pixel, which is what keeps it usable on two cores.
TEST(QualityLevels, EachLevelUpShowsMoreOnEitherRenderer) {
    for (bool software : {false, true})
        for (int level = 0; level < 2; ++level) {
            const QualitySettings &lower = qualitySettings(level, software),
                                  &higher = qualitySettings(level + 1, software);
            EXPECT_LT(lower.shadowMapSize, higher.shadowMapSize) << level << " software " << software;
            EXPECT_LT(lower.drawDistance, higher.drawDistance) << level << " software " << software;
        }
    EXPECT_LT(qualitySettings(2, true).renderScale, qualitySettings(2, false).renderScale);
    EXPECT_EQ(qualitySettings(2, true).shadowTaps, 1);
    for (int level = 0; level < 2; ++level)
        EXPECT_EQ(&qualitySettings(level, true), &qualitySettings(level, false)) << level;
}
