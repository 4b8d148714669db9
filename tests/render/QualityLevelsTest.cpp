#include <gtest/gtest.h>

#include "platform/render/QualityLevels.h"

using namespace skyramp;

// On a GPU and on a software renderer alike, each level up shows more: a sharper shadow map and a
// longer reach. On a GPU no level draws its view smaller than the one below it, so a higher level is
// never the softer picture. On a software renderer the medium and high levels' views are smaller
// and the high level looks the shadow map up once a pixel, which keeps them usable on two cores.
TEST(QualityLevels, EachLevelUpShowsMoreOnEitherRenderer) {
    for (bool software : {false, true})
        for (int level = 0; level < 2; ++level) {
            const QualitySettings &lower = qualitySettings(level, software),
                                  &higher = qualitySettings(level + 1, software);
            EXPECT_LT(lower.shadowMapSize, higher.shadowMapSize) << level << " software " << software;
            EXPECT_LT(lower.drawDistance, higher.drawDistance) << level << " software " << software;
            if (!software) {
                EXPECT_LE(lower.renderScale, higher.renderScale) << level;
            }
        }
    EXPECT_EQ(qualitySettings(0, true).renderScale, 1.0f);
    for (int level = 1; level < 3; ++level)
        EXPECT_LT(qualitySettings(level, true).renderScale, qualitySettings(level, false).renderScale)
            << level;
    EXPECT_EQ(qualitySettings(2, true).shadowTaps, 1);
    EXPECT_EQ(&qualitySettings(0, true), &qualitySettings(0, false));
}
