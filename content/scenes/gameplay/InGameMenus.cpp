/*
 * Builds the menus that open over a run and connects them to the controller in both directions.
 * Buttons call the controller's methods through handlers, while the panels and switches it must
 * show, hide or update are stored in its fields. The HUD has to exist already, because the pause
 * button, the avatar's click and the track map are attached to it. The pause card is also built
 * before the open map's challenges, which are added to it.
 */
#include "content/scenes/gameplay/InGameMenus.h"

#include "content/builders/LoadingCover.h"
#include "content/builders/Prompts.h"
#include "content/builders/SettingsPanel.h"
#include "content/builders/UiStyle.h"
#include "content/scenes/gameplay/RoamGoalsBuilder.h"
#include "content/scenes/gameplay/TrackMapSetting.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "driving/TrackMap.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiText.h"

namespace skyramp::content {

namespace {

using ui::Place;
namespace colors = style::colors;
// The pause and location menus: two columns of large buttons on a prompt card, beside the
// banners (the menus show the large one).
constexpr float kMenuWidth = 736.0f;
constexpr float kFirstRow = 96.0f; // the first row's top, under the title
constexpr float kRowStep = 100.0f;

// Even indices go to the left column and odd ones to the right, and the integer division picks the
// row. For i = 3 that gives x = 170 and y = 96 + 100 * 1 = 196. Buttons of 300 by 84 leave 40
// between the columns and 16 between the rows.
Place menuButton(int i) {
    return {{0.5f, 0}, {(i % 2 ? 170.0f : -170.0f), kFirstRow + kRowStep * float(i / 2)}, {300, 84}};
}

void settingsPanel(Engine& engine, GamePlayManager& gm, TrackMap& map) {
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
    // This switch goes straight to the map and bypasses the controller. The handler keeps a raw
    // pointer, so the map must outlive the panel.
    b.trackMapSwitched = [m = &map](bool on) { m->setShownByPlayer(on); };
    // Counts from 0 in the order of the quality handlers above, so 2 is high.
    b.qualityShown = 2;
    b.controlShown = 0; // touch buttons are the scheme at first
    const SettingsPanel panel = content::settingsPanel(ownCanvas(engine, 9, true), b);
    gm.settingpanel = panel.root;
    gm.soundslider = panel.volume;
    gm.soundon = panel.soundOn;
    gm.soundoff = panel.soundOff;
    gm.shawdoOn = panel.shadowsOn;
    gm.shawdoOff = panel.shadowsOff;
    // The order here must match the handler lists above, or the controller would hold the wrong
    // button for a choice.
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

    // The open map's pause menu has a row more, for its challenges, under the keys' help.
    const bool freeRoam = saved::get(keys::FreeMode) == 1;
    // The help text starts at 96 + 300 + 4 = 400 and is 70 tall, so it ends at 470 and fits the
    // 480 card. The open map's 580 adds exactly one row step.
    const Prompt pause =
        prompt(ownCanvas(engine, 7, true), "pausepanel", "PAUSED", {kMenuWidth, freeRoam ? 580.0f : 480.0f});
    // Entry i of the names, labels, icons and handlers describes one button, and i also sets its
    // place in the grid. A new button needs an entry in all four and a higher loop limit; a
    // seventh would land at y = 396, on top of the help text.
    const char* names[] = {"ResumeButton",   "RestartButton",  "HomeButton",
                           "SettingsButton", "LocationButton", "FreeCoins"};
    const char* labels[] = {"RESUME", "RESTART", "HOME", "SETTINGS", "LOCATION", "+300 COINS"};
    const Icon icons[] = {Icon::Play, Icon::Restart, Icon::Home, Icon::Settings, Icon::Location, Icon::Video};
    std::function<void()> handlers[] = {[g] { g->resumebtnfun(); }, [g] { g->restartbtnfun(); },
                                        [g] { g->homebtnfun(); },   [g] { g->settingbtnfun(); },
                                        [g] { g->LocationBtn(); },  [g] { g->RewardVideoBtn(); }};
    for (int i = 0; i < 6; ++i)
        style::button(*pause.card, names[i], labels[i], menuButton(i), handlers[i], icons[i],
                      i == 5 ? colors::kOn : colors::kAccent); // the reward video in green
    // The keys, for a player on a keyboard or a pad whose on-screen buttons have faded out.
    UiText& help =
        ui::text(*pause.card, "ControlsHelp",
                 "KEYS: ARROWS OR WASD DRIVE, SPACE HANDBRAKE, N OR SHIFT NOS, R RESPAWN, ESC PAUSE. "
                 "PAD: TRIGGERS, LEFT STICK, B HANDBRAKE, X NOS, Y RESPAWN",
                 {{0.5f, 0}, {0, kFirstRow + kRowStep * 3 + 4}, {kMenuWidth - 56, 70}}, 22.0f);
    help.color = {0.85f, 0.88f, 0.95f, 1.0f};
    help.wrap = true;
    gm.pausepanel = pause.root;
    if (freeRoam)
        buildRoamGoals(engine, gm, *pause.card);

    settingsPanel(engine, gm, buildTrackMap(hudCanvas));

    gm.AvatarPanel = nameAndFacePrompt(
                         ownCanvas(engine, 8, true), [g] { g->AvatarYesBtn(); }, [g] { g->AvatarNoBtn(); })
                         .root;

    const Prompt location =
        prompt(ownCanvas(engine, 8, true), "LocationPanel", "CHOOSE THE SKY", {kMenuWidth, 440});
    const char* places[] = {"NEW YORK", "AMAZON", "DUBAI", "UK"};
    // Runs parallel to the place names, and each method is also passed its own index: DUBAI calls
    // DubaiMode(2). The click handlers copy the method pointer and the index, because this array
    // is gone by the time a button is pressed.
    void (GamePlayManager::*modes[])(int) = {&GamePlayManager::NewYorkMode, &GamePlayManager::AmazonMode,
                                             &GamePlayManager::DubaiMode, &GamePlayManager::UKMode};
    for (int i = 0; i < 4; ++i)
        style::button(
            *location.card, std::string(places[i]), places[i], menuButton(i),
            [g, m = modes[i], i] { (g->*m)(i); }, Icon::Location);
    style::button(
        *location.card, "CloseLocation", "CLOSE", {{0.5f, 1}, {0, -36}, {240, 76}},
        [g] { g->LocationOffBtn(); }, Icon::Close, colors::kSecondary);
    gm.LocationPanel = location.root;

    gm.loadingpanel = &loadingCover(engine);

    // The switch's new value is dropped, since SirenOnOff takes no argument and has to work out
    // the state itself.
    if (gm.SirenBtn)
        gm.SirenBtn->onValueChanged = [g](bool) { g->SirenOnOff(); };
}

} // namespace skyramp::content
