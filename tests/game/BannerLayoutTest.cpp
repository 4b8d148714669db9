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

using namespace skyramp;

namespace {

struct Screen {
    const char* name;
    const char* scene;
    std::function<void(skyramp::testing::AdsWorld&)> open; // after the scene's first second
};

void openRevive(skyramp::testing::AdsWorld& w) {
    w.run(8.0f); // past the start countdown
    GamePlayManager& gm = *GamePlayManager::instance;
    gm.PlayerHealth = 0;
    gm.OneMoreChancePanel->show();
    gm.ReviveWatchAD->show();
    gm.ReviveContinue->hide();
    gm.ReviveText->setText("WATCH VIDEO AD TO TAKE ONE MORE CHANCE . . .");
}

const Screen kScreens[] = {
    {"driving HUD", "GameplayPanel", [](auto& w) { w.run(8.0f); }},
    {"revive offer", "GameplayPanel", openRevive},
    {"pause", "GameplayPanel",
     [](auto& w) {
         w.run(8.0f);
         GamePlayManager::instance->pausebtnfun();
     }},
    {"pause settings", "GameplayPanel",
     [](auto& w) {
         w.run(8.0f);
         GamePlayManager::instance->pausebtnfun();
         GamePlayManager::instance->settingbtnfun();
     }},
    {"pause location", "GameplayPanel",
     [](auto& w) {
         w.run(8.0f);
         GamePlayManager::instance->pausebtnfun();
         GamePlayManager::instance->LocationBtn();
     }},
    {"results complete", "GameplayPanel",
     [](auto& w) {
         w.run(8.0f);
         GamePlayManager::instance->LevelComplete();
         w.run(8.0f); // the counters have run
     }},
    {"results crash", "GameplayPanel",
     [](auto& w) {
         w.run(8.0f);
         GamePlayManager::instance->LevelFailed();
         w.run(8.0f);
     }},
    {"daily rewards", "MainMenuPanel", [](auto& w) { w.run(1.0f); }},
    {"main menu", "MainMenuPanel",
     [](auto& w) {
         DailyRewardsInterface::instance->RewardOffFun();
         w.run(8.0f); // the opening sequence has shown the menu
     }},
    {"main menu exit prompt", "MainMenuPanel",
     [](auto& w) {
         DailyRewardsInterface::instance->RewardOffFun();
         w.run(8.0f);
         MainMenuPanel::instance->exitbtnfun();
     }},
    {"modes", "LevelPanel", [](auto&) {}},
    {"level grid", "LevelPanel", [](auto&) { Levelselection::instance->careermodefun(); }},
    {"locations", "LevelPanel",
     [](auto&) {
         Levelselection::instance->careermodefun();
         Levelselection::instance->LoadLevel(1);
     }},
    {"garage exit prompt", "VehiclePanel", [](auto&) { VehicleSelectionPanel::instance->exitbtnfun(); }},
    {"profile", "ProfilePanel", [](auto&) {}},
};

struct Resolution {
    int width, height;
};
const Resolution kResolutions[] = {{1280, 720}, {2400, 1080}};

// Our elements a player reads or presses.
bool counts(const UiElement& e) {
    return e.kind == "button" || e.kind == "text" || e.kind == "slider" || e.kind == "toggle" ||
           e.kind == "field" || (e.kind == "image" && e.presses);
}

// An opaque backdrop of ours over the whole screen hides everything drawn before it.
bool coversScreen(const UiElement& e, glm::vec2 screen, const UiTestHooks& hooks) {
    if ((e.kind != "panel" && e.kind != "image") || e.rect.min.x > 0.5f || e.rect.min.y > 0.5f ||
        e.rect.max.x < screen.x - 0.5f || e.rect.max.y < screen.y - 0.5f)
        return false;
    SceneObject* o = hooks.find(e.name);
    auto* image = o ? o->getComponent<UiImage>() : nullptr;
    return image && image->enabled() && image->color.a >= 0.5f;
}

std::string underBanners(Engine& engine) {
    UiSystem& ui = *engine.system<UiSystem>();
    UiTestHooks hooks(engine);
    auto report = reportUi(ui);
    std::vector<const UiElement*> banners;
    size_t firstSeen = 0;
    for (size_t i = 0; i < report.size(); ++i) {
        if (report[i].kind == "banner")
            banners.push_back(&report[i]);
        else if (coversScreen(report[i], ui.screenSize(), hooks))
            firstSeen = i + 1;
    }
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

struct BannerLayout : skyramp::testing::AdsWorld {};

} // namespace

TEST_F(BannerLayout, NothingOfOursLiesUnderAShownBanner) {
    for (const Resolution& r : kResolutions)
        for (const Screen& s : kScreens) {
            SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(r.width) + "x" +
                         std::to_string(r.height));
            engine.device().setNativeResolution(r.width, r.height);
            engine.device().setResolution(r.width, r.height, false);
            if (!TaviskAdsManager::Instance) {
                startGame();
                run(kLoad + 0.2f);
            }
            saved::set(keys::Level, 1);
            loadScene(s.scene);
            run(1.0f);
            s.open(*this);
            run(0.2f);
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
    pause->getComponent<UiRect>()->anchorMin = pause->getComponent<UiRect>()->anchorMax = {0.5f, 0.0f};
    pause->getComponent<UiRect>()->anchoredPosition = {0.0f, 40.0f};
    EXPECT_NE(underBanners(engine).find("HudCanvas/PauseButton"), std::string::npos);
}
