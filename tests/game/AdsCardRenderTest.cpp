#include <gtest/gtest.h>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "platform/ads/LocalAdNetwork.h"
#include "render/OffscreenRenderer.h"
#include "services/ads/AdsManagerObject.h"
#include "services/ads/TaviskAdsManager.h"

using namespace skyramp;
using namespace skyramp::testing;

// The house ad card over the driving scene, as the player sees a rewarded video: the screen
// behind is dimmed and the card's artwork is on top. The frame is kept as house_ad.png in the
// test temp folder for a look.
TEST(AdsCard, TheHouseAdDrawsOverTheSceneAndDimsIt) {
    OffscreenRenderer r(1280, 720);
    REQUIRE_GL(r);
    Engine& e = r.engine;
    e.log().echoToStderr(false);
    auto& network = e.addSystem<LocalAdNetwork>(e);
    network.settings.loadSeconds = 0.2f;
    content::assembleEngine(e);
    content::registerAll(e);
    TaviskAdsManager& ads = createAdsManager(e);
    e.loadScene("GameplayPanel");
    for (int i = 0; i < 30; ++i)
        e.runFrame(1.0f / 30);
    const glm::ivec2 edge{20, 360}, art{330, 230};
    Image before = r.frame();

    ads.ShowAdmobRewarded(RewardType::STORE_COINS);
    ASSERT_TRUE(network.fullScreenAdShowing());
    e.runFrame(1.0f / 30);
    Image after = r.frame();
    std::string error;
    EXPECT_TRUE(r.renderer->saveScreenshot(::testing::TempDir() + "house_ad.png", error)) << error;

    EXPECT_LT(brightness(pixelAt(after, edge)), brightness(pixelAt(before, edge)) * 2 / 5 + 6);
    glm::ivec3 orange = pixelAt(after, art);
    EXPECT_GT(orange.r, 200);
    EXPECT_LT(orange.b, 80);
}

TEST(AdsCard, BannersDrawAtTheirAnchors) {
    OffscreenRenderer r(1280, 720);
    REQUIRE_GL(r);
    Engine& e = r.engine;
    e.log().echoToStderr(false);
    e.addSystem<LocalAdNetwork>(e).settings.loadSeconds = 0.2f;
    content::assembleEngine(e);
    content::registerAll(e);
    TaviskAdsManager& ads = createAdsManager(e);
    e.loadScene("GameplayPanel");
    for (int i = 0; i < 30; ++i)
        e.runFrame(1.0f / 30);
    ads.ShowSmallAdmobBanner();
    ads.ShowLargeAdmobBanner();
    Image frame = r.frame();
    std::string error;
    EXPECT_TRUE(r.renderer->saveScreenshot(::testing::TempDir() + "banners.png", error)) << error;

    const glm::vec2 strip = adSizeDp(AdSize::Banner) * kCanvasUnitsPerDp;
    const glm::vec2 card = adSizeDp(AdSize::MediumRectangle) * kCanvasUnitsPerDp;
    // Inside the top strip, right of its text; inside the bottom-left card, below its artwork.
    glm::ivec3 top = pixelAt(frame, {640 + int(strip.x / 2) - 6, 4});
    glm::ivec3 bottomLeft = pixelAt(frame, {6, 720 - int(card.y * 0.3f)});
    EXPECT_GT(brightness(top), 3 * 235);
    EXPECT_LT(brightness(bottomLeft), 3 * 70);
    EXPECT_GT(bottomLeft.b, bottomLeft.r);
    glm::ivec3 right = pixelAt(frame, {1280 - 6, 720 - 6});
    EXPECT_NE(right, bottomLeft) << "the card keeps to the left";
}
