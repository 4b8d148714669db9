#include "content/scenes/gameplay/InGameMenus.h"

#include <algorithm>

#include "content/builders/BannerClearance.h"
#include "content/builders/LoadingCover.h"
#include "content/builders/Prompts.h"
#include "content/builders/SettingsPanel.h"
#include "content/builders/UiStyle.h"
#include "driving/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace skyramp::content {

namespace {

using ui::Place;
namespace colors = style::colors;
// What stays clear of the banner column on a 16:9 screen, less a margin.
constexpr float kWidestCard = 736.0f;

// A full-screen menu: backdrop, title clear of the top banner, and its controls in "Content",
// clear of the bottom-left banners (the menus show the large one).
// A menu with `card` set holds its controls on a panel of that size in the middle of "Content".
SceneObject& menuCanvas(Engine& engine, const char* name, const char* title, int order,
                        float cardBottom = 0.0f) {
    SceneObject& c = ui::canvas(engine, name, order);
    ui::panel(c, "Backdrop", colors::kModal);
    SceneObject& content = clearOfBottomLeftBanners(c);
    // The panel reaches from just above the title down to `cardBottom` (canvas units from the top).
    const float cardTop = belowTopBanner() - 8.0f;
    if (cardBottom > 0)
        style::panel(content, "Card", {{0.5f, 0}, {0, cardTop}, {kWidestCard, cardBottom - cardTop}})
            .raycastTarget = false;
    // Over its panel, so the title and the controls share one centre.
    style::title(cardBottom > 0 ? content : c, "Title", title, {{0.5f, 0}, {0, belowTopBanner()}, {760, 90}},
                 style::kTitleSize);
    c.hide();
    return c;
}

SceneObject& content(SceneObject& menu) {
    return *menu.findChild("Content");
}

void settingsPanel(Engine& engine, GamePlayManager& gm) {
    GamePlayManager* g = &gm;
    SettingsBindings b;
    b.soundOn = [g] { g->soundonbtn(); };
    b.soundOff = [g] { g->soundoffbtn(); };
    b.shadowsOn = [g] { g->ShawdoOnBtn(); };
    b.shadowsOff = [g] { g->ShawdoOffBtn(); };
    b.volumeMoved = [g] { g->soundupdate(); };
    b.quality = {[g] { g->lowqualityfun(); }, [g] { g->mediumqualityfun(); }, [g] { g->highqualityfun(); }};
    b.controls = {[g] { g->touchbtnfun(); }, [g] { g->steeringbtnfun(); }, [g] { g->tiltbtnfun(); }};
    // One closing button: closing the driving scene's panel is what stores the volume and quality.
    b.close = [g] { g->settingbtnofffun(); };
    b.qualityShown = 2;
    b.controlShown = 0; // touch buttons are the scheme at first
    const SettingsPanel panel = content::settingsPanel(ownCanvas(engine, 9, true), b);
    gm.settingpanel = panel.root;
    gm.soundslider = panel.volume;
    gm.soundon = panel.soundOn;
    gm.soundoff = panel.soundOff;
    gm.shawdoOn = panel.shadowsOn;
    gm.shawdoOff = panel.shadowsOff;
    std::tie(gm.lowquality, gm.mediumquality, gm.highquality) =
        std::tuple(panel.quality[0], panel.quality[1], panel.quality[2]);
    std::tie(gm.touch, gm.steering, gm.tilt) =
        std::tuple(panel.controls[0], panel.controls[1], panel.controls[2]);
}

} // namespace

void buildInGameMenus(Engine& engine, GamePlayManager& gm, SceneObject& hudCanvas) {
    GamePlayManager* g = &gm;
    style::button(
        hudCanvas, "PauseButton", "", {{1, 0}, {-20, 100}, {88, 88}}, [g] { g->pausebtnfun(); }, Icon::Pause);
    if (SceneObject* avatar = hudCanvas.findChild("AvatarBox"))
        avatar->addComponent<Button>()->onClick = [g] { g->AvatarBtn(); };

    SceneObject& pause = menuCanvas(engine, "pausepanel", "PAUSED", 7, 560.0f);
    const char* names[] = {"ResumeButton",   "RestartButton",  "HomeButton",
                           "SettingsButton", "LocationButton", "FreeCoins"};
    const char* labels[] = {"RESUME", "RESTART", "HOME", "SETTINGS", "LOCATION", "+300 COINS"};
    const Icon icons[] = {Icon::Play, Icon::Restart, Icon::Home, Icon::Settings, Icon::Location, Icon::Video};
    std::function<void()> handlers[] = {[g] { g->resumebtnfun(); }, [g] { g->restartbtnfun(); },
                                        [g] { g->homebtnfun(); },   [g] { g->settingbtnfun(); },
                                        [g] { g->LocationBtn(); },  [g] { g->RewardVideoBtn(); }};
    for (int i = 0; i < 6; ++i)
        style::button(content(pause), names[i], labels[i],
                      {{0.5f, 0.34f + 0.16f * float(i / 2)}, {(i % 2 ? 170.0f : -170.0f), 0}, {300, 84}},
                      handlers[i], icons[i],
                      i == 5 ? colors::kOn : colors::kAccent); // the reward video in green
    gm.pausepanel = &pause;

    settingsPanel(engine, gm);

    gm.AvatarPanel = nameAndFacePrompt(
                         ownCanvas(engine, 8, true), [g] { g->AvatarYesBtn(); }, [g] { g->AvatarNoBtn(); })
                         .root;

    SceneObject& location = menuCanvas(engine, "LocationPanel", "CHOOSE THE SKY", 8, 690.0f);
    const char* places[] = {"NEW YORK", "AMAZON", "DUBAI", "UK"};
    void (GamePlayManager::*modes[])(int) = {&GamePlayManager::NewYorkMode, &GamePlayManager::AmazonMode,
                                             &GamePlayManager::DubaiMode, &GamePlayManager::UKMode};
    for (int i = 0; i < 4; ++i)
        style::button(
            content(location), std::string(places[i]), places[i],
            {{0.5f, 0.42f + 0.18f * float(i / 2)}, {(i % 2 ? 170.0f : -170.0f), 0}, {300, 84}},
            [g, m = modes[i], i] { (g->*m)(i); }, Icon::Location);
    style::button(
        content(location), "CloseLocation", "CLOSE", {{0.5f, 0.86f}, {0, 0}, {240, 76}},
        [g] { g->LocationOffBtn(); }, Icon::Close, colors::kSecondary);
    gm.LocationPanel = &location;

    gm.loadingpanel = &loadingCover(engine);

    if (gm.SirenBtn)
        gm.SirenBtn->onValueChanged = [g](bool) { g->SirenOnOff(); };
}

} // namespace skyramp::content
