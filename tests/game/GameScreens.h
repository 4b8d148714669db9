#pragma once
// The screens of the game a player meets, each opened the way play reaches it, and the screen
// sizes they are checked at: shared by the layout checks.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "menus/Levelselection.h"
#include "menus/MainMenuPanel.h"
#include "menus/VehicleSelectionPanel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiReport.h"
#include "platform/ui/UiTestHooks.h"
#include "platform/ui/UiText.h"
#include "results/GameStatusManager.h"
#include "services/rewards/DailyRewardsInterface.h"
#include "tests/game/AdsTestWorld.h"

namespace skyramp::testing {

struct Screen {
    const char* name;
    const char* scene;
    std::function<void(AdsWorld&)> open; // after the scene's first second
};

inline void openRevive(AdsWorld& w) {
    w.run(8.0f); // past the start countdown
    GamePlayManager& gm = *GamePlayManager::instance;
    gm.PlayerHealth = 0;
    gm.OneMoreChancePanel->show();
    gm.ReviveWatchAD->show();
    gm.ReviveContinue->hide();
    gm.ReviveText->setText("WATCH VIDEO AD TO TAKE ONE MORE CHANCE . . .");
}

inline const Screen kScreens[] = {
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
    {"results rate prompt", "GameplayPanel",
     [](auto& w) {
         w.run(8.0f);
         GamePlayManager::instance->LevelComplete();
         w.run(8.0f);
         GameStatusManager::instance->RateUsPanel->show();
     }},
    {"results coins reward", "GameplayPanel",
     [](auto& w) {
         w.run(8.0f);
         GamePlayManager::instance->LevelComplete();
         w.run(8.0f);
         GameStatusManager::instance->RewardSuccessPanel->show();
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
    {"main menu settings", "MainMenuPanel",
     [](auto& w) {
         DailyRewardsInterface::instance->RewardOffFun();
         w.run(8.0f);
         MainMenuPanel::instance->settingsonfun();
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

// Screens that show no banner, checked for their layout all the same.
inline const Screen kScreensWithoutBanners[] = {
    {"garage", "VehiclePanel", [](auto&) {}},
    {"garage settings", "VehiclePanel", [](auto&) { VehicleSelectionPanel::instance->settingsonfun(); }},
};

struct Resolution {
    int width, height;
};
inline const Resolution kResolutions[] = {{1280, 720}, {2400, 1080}};

// Opens `screen` at the screen size `r`, with the advertising manager running as in play.
inline void openScreen(AdsWorld& w, const Screen& screen, const Resolution& r) {
    w.engine.device().setNativeResolution(r.width, r.height);
    w.engine.device().setResolution(r.width, r.height, false);
    if (!TaviskAdsManager::Instance) {
        w.startGame();
        w.run(AdsWorld::kLoad + 0.2f);
    }
    saved::set(keys::Level, 1);
    w.loadScene(screen.scene);
    w.run(1.0f);
    screen.open(w);
    w.run(0.2f);
}

// An opaque backdrop of ours over the whole screen hides everything drawn before it.
inline bool coversScreen(const UiElement& e, glm::vec2 screen, const UiTestHooks& hooks) {
    if ((e.kind != "panel" && e.kind != "image") || e.rect.min.x > 0.5f || e.rect.min.y > 0.5f ||
        e.rect.max.x < screen.x - 0.5f || e.rect.max.y < screen.y - 0.5f)
        return false;
    SceneObject* o = hooks.find(e.name);
    auto* image = o ? o->getComponent<UiImage>() : nullptr;
    return image && image->enabled() && image->color.a >= 0.5f;
}

// Index of the first element drawn after the last backdrop that covers the whole screen.
inline size_t firstUncovered(const std::vector<UiElement>& report, glm::vec2 screen,
                             const UiTestHooks& hooks) {
    size_t first = 0;
    for (size_t i = 0; i < report.size(); ++i)
        if (coversScreen(report[i], screen, hooks))
            first = i + 1;
    return first;
}

} // namespace skyramp::testing
