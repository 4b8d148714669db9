// Every screen that can show a banner, with its banners shown, at a 16:9 and a 20:9 phone: no
// button, readout or text of the game lies under a banner.
#include <functional>
#include <sstream>

#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "menus/Levelselection.h"
#include "menus/MainMenuPanel.h"
#include "menus/VehicleSelectionPanel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiReport.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestHooks.h"
#include "platform/ui/UiText.h"
#include "results/GameStatusManager.h"
#include "services/rewards/DailyRewardsInterface.h"
#include "tests/game/AdsTestWorld.h"
#include "tests/game/GameScreens.h"

using namespace skyramp;
using skyramp::testing::kResolutions;
using skyramp::testing::kScreens;
using skyramp::testing::Resolution;
using skyramp::testing::Screen;

namespace {

// Our elements a player reads or presses.
bool counts(const UiElement& e) {
    // A plain image may lie under a banner. It counts only when it reacts to presses.
    return e.kind == "button" || e.kind == "text" || e.kind == "slider" || e.kind == "toggle" ||
           e.kind == "field" || (e.kind == "image" && e.presses);
}

// Returns an empty string when all is well, otherwise one line for each overlap. The first pass
// collects the banners and finds the last element that covers the screen, and the second compares
// what comes after it with each banner.
std::string underBanners(Engine& engine) {
    UiSystem& ui = *engine.system<UiSystem>();
    UiTestHooks hooks(engine);
    auto report = reportUi(ui);
    std::vector<const UiElement*> banners;
    // Elements listed before a full-screen cover are hidden by it and are skipped. With a cover at
    // index 4 the comparison starts at 5.
    size_t firstSeen = 0;
    for (size_t i = 0; i < report.size(); ++i) {
        if (report[i].kind == "banner")
            banners.push_back(&report[i]);
        else if (skyramp::testing::coversScreen(report[i], ui.screenSize(), hooks))
            firstSeen = i + 1;
    }
    // A text rather than an empty result, so a screen whose banners failed to appear does not pass
    // unnoticed.
    if (banners.empty())
        return "no banner is shown";
    std::ostringstream found;
    for (size_t i = firstSeen; i < report.size(); ++i)
        if (counts(report[i]))
            for (const UiElement* b : banners)
                if (overlaps(report[i].rect, b->rect))
                    found << "\n  " << toJsonLine(report[i]) << " under " << b->name;
    return found.str();
}

// Its own type gives these tests their own suite name while keeping the ad world's set-up.
struct BannerLayout : skyramp::testing::AdsWorld {};

} // namespace

TEST_F(BannerLayout, NothingOfOursLiesUnderAShownBanner) {
    for (const Resolution& r : kResolutions)
        for (const Screen& s : kScreens) {
            SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(r.width) + "x" +
                         std::to_string(r.height));
            skyramp::testing::openScreen(*this, s, r);
            EXPECT_EQ(underBanners(engine), "");
        }
}

// The check finds what it is for: the top banner over a button placed under it.
TEST_F(BannerLayout, AButtonUnderTheTopBannerIsFound) {
    startGame();
    run(kLoad + 0.2f);
    loadScene("GameplayPanel");
    run(8.0f);
    UiTestHooks hooks(engine);
    SceneObject* pause = hooks.find("HudCanvas/PauseButton");
    ASSERT_NE(pause, nullptr);
    // Equal anchors pin the button to one point, the middle of the top edge, and the next line
    // moves it 40 units down into the banner's area.
    pause->getComponent<UiRect>()->anchorMin = pause->getComponent<UiRect>()->anchorMax = {0.5f, 0.0f};
    pause->getComponent<UiRect>()->anchoredPosition = {0.0f, 40.0f};
    // Looks for the button by name, since any other overlap would also make the result non-empty.
    EXPECT_NE(underBanners(engine).find("HudCanvas/PauseButton"), std::string::npos);
}
