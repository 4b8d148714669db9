#include "content/scenes/gameplay/InGameMenus.h"

#include <algorithm>

#include "content/builders/BannerClearance.h"
#include "content/builders/UiStyle.h"
#include "content/scenes/gameplay/TrackMapSetting.h"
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

// Two buttons in one place: the one for the state that holds now is shown.
std::pair<SceneObject*, SceneObject*> stateButtons(SceneObject& parent, const char* onName,
                                                   const char* onLabel, const char* offName,
                                                   const char* offLabel, const Place& place,
                                                   std::function<void()> whenOn,
                                                   std::function<void()> whenOff, Icon onIcon, Icon offIcon) {
    Button& on = style::button(parent, onName, onLabel, place, std::move(whenOn), onIcon);
    Button& off = style::button(parent, offName, offLabel, place, std::move(whenOff), offIcon, colors::kOff);
    return {&on.gameObject(), &off.gameObject()};
}

SceneObject& marker(SceneObject& button) {
    return style::selectedMark(button);
}

void settingsPanel(Engine& engine, GamePlayManager& gm) {
    GamePlayManager* g = &gm;
    SceneObject& canvas = menuCanvas(engine, "settingpanel", "SETTINGS", 9, 680.0f);
    SceneObject& panel = content(canvas);
    auto label = [&](const char* text, float y) {
        ui::text(panel, std::string(text) + "Label", text, {{0.5f, y}, {-290, 0}, {140, 60}}, 28.0f).alignX =
            TextAlignX::Right;
    };
    label("SOUND", 0.27f);
    auto [soundOn, soundOff] = stateButtons(
        panel, "soundon", "SOUND ON", "soundoff", "SOUND OFF", {{0.5f, 0.27f}, {-90, 0}, {240, 64}},
        [g] { g->soundonbtn(); }, [g] { g->soundoffbtn(); }, Icon::SoundOn, Icon::SoundOff);
    gm.soundon = soundOn;
    gm.soundoff = soundOff;
    gm.soundslider =
        &ui::slider(panel, "soundslider", {{0.5f, 0.27f}, {200, 0}, {250, 40}}, 0.0f, 1.0f, 1.0f);
    gm.soundslider->onValueChanged = [g](float) { g->soundupdate(); };

    label("SHADOWS", 0.40f);
    auto [shadowOn, shadowOff] = stateButtons(
        panel, "shawdoOn", "SHADOWS ON", "shawdoOff", "SHADOWS OFF", {{0.5f, 0.40f}, {-90, 0}, {240, 64}},
        [g] { g->ShawdoOnBtn(); }, [g] { g->ShawdoOffBtn(); }, Icon::Shadows, Icon::Shadows);
    gm.shawdoOn = shadowOn;
    gm.shawdoOff = shadowOff;
    shadowOff->hide();

    label("QUALITY", 0.53f);
    Button& low = style::button(panel, "LowButton", "LOW", {{0.5f, 0.53f}, {-100, 0}, {160, 64}},
                                [g] { g->lowqualityfun(); });
    Button& medium = style::button(panel, "MediumButton", "MEDIUM", {{0.5f, 0.53f}, {75, 0}, {160, 64}},
                                   [g] { g->mediumqualityfun(); });
    Button& high = style::button(panel, "HighButton", "HIGH", {{0.5f, 0.53f}, {250, 0}, {160, 64}},
                                 [g] { g->highqualityfun(); });
    gm.lowquality = &marker(low.gameObject());
    gm.mediumquality = &marker(medium.gameObject());
    gm.highquality = &marker(high.gameObject());
    gm.lowquality->hide();
    gm.mediumquality->hide();

    // The scheme buttons, each with a marker shown on the scheme in use.
    label("CONTROLS", 0.66f);
    Button& touch = style::button(panel, "TouchButton", "BUTTONS", {{0.5f, 0.66f}, {-100, 0}, {160, 64}},
                                  [g] { g->touchbtnfun(); });
    Button& steering = style::button(panel, "SteeringButton", "WHEEL", {{0.5f, 0.66f}, {75, 0}, {160, 64}},
                                     [g] { g->steeringbtnfun(); });
    Button& tilt = style::button(panel, "TiltButton", "TILT", {{0.5f, 0.66f}, {250, 0}, {160, 64}},
                                 [g] { g->tiltbtnfun(); });
    gm.touch = &marker(touch.gameObject());
    gm.steering = &marker(steering.gameObject());
    gm.tilt = &marker(tilt.gameObject());
    gm.steering->hide(); // touch buttons are the scheme at first
    gm.tilt->hide();

    style::button(
        panel, "CloseSettings", "DONE", {{0.5f, 0.84f}, {0, 0}, {260, 76}}, [g] { g->settingbtnofffun(); },
        Icon::Check);
    gm.settingpanel = &canvas;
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
    addTrackMapSwitch(content(*gm.settingpanel), buildTrackMap(hudCanvas));

    SceneObject& avatar = menuCanvas(engine, "AvatarPanel", "CHANGE YOUR NAME AND FACE?", 8, 480.0f);
    style::button(
        content(avatar), "AvatarYes", "YES", {{0.5f, 0.55f}, {-170, 0}, {280, 84}},
        [g] { g->AvatarYesBtn(); }, Icon::Check);
    style::button(
        content(avatar), "AvatarNo", "NO", {{0.5f, 0.55f}, {170, 0}, {280, 84}}, [g] { g->AvatarNoBtn(); },
        Icon::Close, colors::kSecondary);
    gm.AvatarPanel = &avatar;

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

    SceneObject& loading = ui::canvas(engine, "loadingpanel", 20);
    ui::panel(loading, "Cover", {0, 0, 0, 1});
    style::title(loading, "Loading", "LOADING...", {{0.5f, 0.5f}, {0, 0}, {600, 80}}, 50.0f);
    loading.hide();
    gm.loadingpanel = &loading;

    if (gm.SirenBtn)
        gm.SirenBtn->onValueChanged = [g](bool) { g->SirenOnOff(); };
}

} // namespace skyramp::content
