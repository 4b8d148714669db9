/*
 * Drives the ads manager against the local ad network and asks the network which banners are on
 * screen. The tests start the manager through the AdsWorld fixture, let frames run for slightly
 * longer than a load, then call the show, hide or request methods. They cover the hidden state
 * after the first load, the placement of the views, banners that got no fill, and requests
 * repeated while views already exist.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiRect.h"
#include "tests/game/AdsTestWorld.h"

using namespace skyramp;
using skyramp::testing::AdsWorld;

namespace {
bool topShowing(const LocalAdNetwork& n) {
    return n.bannerShowing(AdPosition::Top, AdSize::Banner);
}
bool bottomShowing(const LocalAdNetwork& n) {
    return n.bannerShowing(AdPosition::BottomLeft, AdSize::Banner);
}
// Shares its position with the small bottom banner, so only the size tells the two apart.
bool largeShowing(const LocalAdNetwork& n) {
    return n.bannerShowing(AdPosition::BottomLeft, AdSize::MediumRectangle);
}
} // namespace

TEST_F(AdsWorld, BannersStayHiddenAfterTheirFirstLoadUntilAScreenAsks) {
    TaviskAdsManager& ads = startGame();
    run(kLoad + 0.2f);
    EXPECT_TRUE(ads.bannerOnce);
    EXPECT_TRUE(ads.bannerOnce2);
    EXPECT_FALSE(topShowing(network) || bottomShowing(network) || largeShowing(network));

    // The screens' habit: hide the large banner, hide the small ones, show the wanted one.
    struct Case {
        const char* state;
        // A pointer to member lets each row name the show method that is called after the hides.
        void (TaviskAdsManager::*show)();
        bool top, bottom, large;
    };
    for (const Case& c : {Case{"driving", &TaviskAdsManager::ShowSmallAdmobBanner, true, false, false},
                          Case{"menu", &TaviskAdsManager::ShowLargeAdmobBanner, false, false, true},
                          Case{"location", &TaviskAdsManager::ShowBSmallAdmobBanner, false, true, false}}) {
        SCOPED_TRACE(c.state);
        // Hiding first also clears what the previous row left up: "driving" shows the top banner
        // and "menu" expects it gone.
        ads.HideLargeAdmobBanner();
        ads.HideSmallAdmobBanner();
        (ads.*c.show)();
        EXPECT_EQ(topShowing(network), c.top);
        EXPECT_EQ(bottomShowing(network), c.bottom);
        EXPECT_EQ(largeShowing(network), c.large);
    }
}

TEST_F(AdsWorld, BannersSitAtTheirAnchorsInTheirSizes) {
    TaviskAdsManager& ads = startGame();
    run(kLoad + 0.2f);
    // All three are shown together, as each view must be active when it is looked up below.
    ads.ShowSmallAdmobBanner();
    ads.ShowBSmallAdmobBanner();
    ads.ShowLargeAdmobBanner();
    struct Case {
        const char* name;
        glm::vec2 anchor;
        AdSize size;
    };
    SceneObject* layer = engine.find("LocalAdBanners");
    ASSERT_NE(layer, nullptr);
    for (const Case& c : {Case{"Banner Top", {0.5f, 0.0f}, AdSize::Banner},
                          Case{"Banner BottomLeft", {0.0f, 1.0f}, AdSize::Banner},
                          Case{"MediumRectangle BottomLeft", {0.0f, 1.0f}, AdSize::MediumRectangle}}) {
        SCOPED_TRACE(c.name);
        SceneObject* view = layer->findChild(c.name);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->activeSelf());
        auto* rect = view->getComponent<UiRect>();
        // The anchor runs from 0 at the top to 1 at the bottom. A pivot equal to the anchor keeps
        // the view inside that edge: with {0, 1} its own bottom-left corner sits in the corner of
        // the parent.
        EXPECT_EQ(rect->anchorMin, c.anchor);
        EXPECT_EQ(rect->pivot, c.anchor);
        EXPECT_EQ(rect->sizeDelta, adSizeDp(c.size) * kCanvasUnitsPerDp);
    }
}

TEST_F(AdsWorld, HidingABannerThatNeverLoadedForgetsItCanBeShown) {
    // Set before the manager starts, because its first banner requests go out during the start and
    // must already find no fill.
    network.settings.fillRate = 0.0f;
    TaviskAdsManager& ads = startGame();
    run(kLoad + 0.2f);
    ads.bannerOnce = true; // as if a screen had been told banners may show
    ads.HideSmallAdmobBanner();
    EXPECT_TRUE(ads.bannerOnce) << "initialised: the views are hidden, the flag stays";
    // With this flag cleared, the same hide call resets bannerOnce, which it left alone a moment
    // ago.
    ads.isAdsInitialized = false;
    ads.HideSmallAdmobBanner();
    EXPECT_FALSE(ads.bannerOnce);
    ads.ShowSmallAdmobBanner();
    run(kLoad + 0.2f);
    EXPECT_FALSE(topShowing(network)) << "a banner that failed to load is not requested again";
}

// Mended: a repeated request while the views exist replaces them instead of leaving none.
TEST_F(AdsWorld, ARepeatedBannerRequestReplacesTheViewsAndBannersStillShow) {
    TaviskAdsManager& ads = startGame();
    BannerView* firstTop = ads.smallBannerView.get();
    ASSERT_NE(firstTop, nullptr);
    ads.RequestingBanner(); // nothing has loaded yet
    ads.RequestingMediumBanner();
    // The count covers the whole network, so any old view that outlived its replacement would push
    // it above three.
    EXPECT_EQ(network.liveBanners(), 3) << "old views destroyed, new ones made";
    ASSERT_NE(ads.smallBannerView, nullptr);
    ASSERT_NE(ads.smallBannerViewB, nullptr);
    ASSERT_NE(ads.largeBannerView, nullptr);
    run(kLoad + 0.2f);
    EXPECT_TRUE(ads.bannerOnce);
    EXPECT_TRUE(ads.bannerOnce2);
    EXPECT_FALSE(topShowing(network)) << "the first load still hides them";

    ads.ShowSmallAdmobBanner();
    ads.ShowLargeAdmobBanner();
    EXPECT_TRUE(topShowing(network));
    EXPECT_TRUE(largeShowing(network));

    // Asked again once loaded (straight to RequestBanner): a hidden view's replacement stays
    // hidden, a showing one's shows once it has loaded.
    ads.RequestBanner();
    // The number of views is right at once, but what they show is checked only after another load
    // time. The top banner was showing before the request and the bottom one was not.
    EXPECT_EQ(network.liveBanners(), 3);
    run(kLoad + 0.2f);
    EXPECT_TRUE(topShowing(network));
    EXPECT_FALSE(bottomShowing(network));
}
