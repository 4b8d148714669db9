#include "content/scenes/gameplay/GameplayHud.h"

#include "driving/GamePlayManager.h"
#include "driving/WrongWay.h"

#include "content/builders/Artwork.h"
#include "content/builders/BannerClearance.h"
#include "content/builders/PlayerName.h"
#include "content/builders/Prompts.h"
#include "content/builders/ShownBriefly.h"
#include "content/builders/UiStyle.h"
#include "content/scenes/gameplay/CoversWhileShown.h"
#include "content/scenes/gameplay/HudCorners.h"
#include "content/scenes/gameplay/ResultsPanel.h"
#include "content/scenes/gameplay/TouchControlsView.h"
#include "core/settings/SettingsEffects.h"
#include "platform/engine/Engine.h"
#include "platform/input/OnScreenControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/DriverInput.h"
#include "vehicle/scorecountertext.h"

namespace skyramp::content {

namespace {

using ui::Place;

namespace colors = style::colors;
constexpr glm::vec4 kYellow{1.0f, 0.85f, 0.1f, 1.0f};

// A readout box of the HUD: the panel style, its text easy to read over the moving world.
SceneObject& hudBox(SceneObject& parent, const char* name, const Place& place) {
    // Returns the box's object, since callers go on to attach texts and set the pivot.
    return style::panel(parent, name, place).gameObject();
}

// A hold pedal or arrow of the on-screen controls, drawn as a styled button with a label, an
// icon, or both.
DrivePedal& pedal(SceneObject& parent, const char* name, const char* label, const Place& place,
                  DrivePedal::Role role, std::optional<Icon> icon = std::nullopt) {
    UiImage& look = ui::image(parent, name, place, colors::kAccent);
    style::roundedWithRim(look, 24.0f);
    // The words keep clear of the rounded rim; a long one shrinks to fit inside.
    UiText& text = ui::text(look.gameObject(), "Label", label,
                            {{0.5f, 0.5f}, {0, 0}, place.size - glm::vec2(28.0f)}, 40.0f);
    text.font = style::kBoldFont;
    // The icon takes half the pedal's size, 75 on a 150 pedal. The steering arrows pass an empty
    // label, so the icon stands alone at the centre.
    if (icon)
        style::icon(look.gameObject(), "Icon", *icon, {{0.5f, 0.5f}, {0, 0}, place.size * 0.5f});
    auto* p = look.gameObject().addComponent<DrivePedal>();
    // The role is what tells otherwise identical pedals apart: it names the input a press stands
    // for.
    p->role = role;
    return *p;
}

SceneObject& countdownImage(SceneObject& parent, const char* name, const char* label, glm::vec4 color) {
    UiImage& disc = ui::image(parent, name, {{0.5f, 0.45f}, {0, 0}, {260, 260}}, colors::kPanel);
    // The radius is half of the 260 side, so change both together or the disc stops being a
    // circle.
    style::rounded(disc, 130.0f); // a round panel
    style::title(disc.gameObject(), "Label", label, {{0.5f, 0.5f}, {0, 0}, {260, 200}}, 150.0f).color = color;
    disc.gameObject().addComponent<UiAnimator>()->motion = UiAnimator::Motion::Pulse;
    // Starts hidden; the countdown shows one disc at a time, as they all occupy the same spot.
    disc.gameObject().hide();
    return disc.gameObject();
}

} // namespace

SceneObject& buildGameplayHud(Engine& engine, GamePlayManager& gm) {

    // HUD: avatar and name, timer, score, coins and speed. The timer and score sit below the
    // top banner that shows while driving.
    SceneObject& canvas = ui::canvas(engine, "HudCanvas", 0);
    SceneObject& avatar = hudBox(canvas, "AvatarBox", {{0, 0}, {20, 16}, {250, 70}});
    gm.PlayerFace = &ui::image(avatar, "PlayerFace", {{0, 0.5f}, {6, 0}, {58, 58}}, {1, 1, 1, 1});
    gm.PlayerFace->sprite = sprites::circle();
    avatar.findChild("PlayerFace")->getComponent<UiRect>()->pivot = {0, 0.5f};
    gm.usernametext =
        &ui::text(avatar, "usernametext", kDefaultPlayerName, {{0, 0.5f}, {76, 0}, {170, 50}}, 26.0f);
    gm.usernametext->alignX = TextAlignX::Left;
    avatar.findChild("usernametext")->getComponent<UiRect>()->pivot = {0, 0.5f};

    SceneObject& timeBox = hudBox(canvas, "TimeBox", {{0.5f, 0}, {0, belowTopBanner()}, {200, 70}});
    timeBox.getComponent<UiRect>()->pivot = {0.5f, 0};
    gm.timeRemaningtext =
        &ui::text(timeBox, "timeRemaningtext", " 0", {{0.5f, 0.5f}, {0, 0}, {200, 64}}, 46.0f);
    gm.timeRemaningtext->font = style::kBoldFont;
    gm.scoreText =
        &style::title(canvas, "scoreText", "0", {{0.5f, 0}, {0, belowTopBanner() + 78}, {200, 40}}, 30.0f);

    SceneObject& coinBox = hudBox(canvas, "CoinBox", {{1, 0}, {-20, 16}, {230, 70}});
    coinBox.getComponent<UiRect>()->pivot = {1, 0};
    style::coin(coinBox, "CoinIcon", {{0, 0.5f}, {14, 0}, {46, 46}}); // clear of five digits
    gm.totalscoretext =
        &ui::text(coinBox, "totalscoretext", "0$", {{0.5f, 0.5f}, {26, 0}, {150, 60}}, 34.0f, colors::kCoin);
    gm.totalscoretext->font = style::kBoldFont;
    UiImage& coinAnim = style::coin(coinBox, "CoinAnim", {{0, 0.5f}, {14, 0}, {46, 46}});
    auto* bob = coinAnim.gameObject().addComponent<UiAnimator>();
    bob->motion = UiAnimator::Motion::Bob;
    bob->amount = 6.0f;
    gm.CoinAnim = &coinAnim.gameObject();
    // A star's coin rises into the coin box and goes.
    UiImage& coinImg = style::coin(canvas, "CoinImg", {{1, 0}, {-140, 100}, {40, 40}});
    auto* coinRise = coinImg.gameObject().addComponent<UiAnimator>();
    coinRise->motion = UiAnimator::Motion::SlideIn;
    coinRise->from = {0, 90};
    coinRise->period = 0.4f;
    coinImg.gameObject().addComponent<ShownBriefly>()->seconds = 0.8f;
    coinImg.gameObject().hide();
    gm.CoinImg = &coinImg.gameObject();

    SceneObject& speedBox = hudBox(canvas, "SpeedBox", {{0.5f, 1}, {0, -16}, {220, 64}});
    speedBox.getComponent<UiRect>()->pivot = {0.5f, 1};
    gm.KMHtext = &style::title(speedBox, "KMHtext", "0KMH", {{0.5f, 0.5f}, {0, 0}, {220, 60}}, 40.0f);

    // On a wide screen the timer, the points and the speed go to the top corners.
    auto* corners = canvas.addComponent<HudCorners>();
    corners->add(*timeBox.getComponent<UiRect>(), {{0, 0}, {0, 0}, {20, 96}});
    corners->add(*gm.scoreText->gameObject().getComponent<UiRect>(), {{0, 0}, {0, 0.5f}, {236, 131}});
    corners->add(*speedBox.getComponent<UiRect>(), {{1, 0}, {1, 0}, {-190, 100}});

    UiText& label = style::title(canvas, "scorecounttext", "+100", {{0.5f, 0.3f}, {0, 0}, {300, 80}}, 60.0f);
    auto* rise = label.gameObject().addComponent<UiAnimator>();
    rise->motion = UiAnimator::Motion::SlideIn;
    rise->from = {0.0f, 60.0f};
    rise->period = 0.5f;
    rise->unscaledTime = false;
    label.gameObject().addComponent<scorecountertext>();
    label.gameObject().hide();
    gm.scorecounttext = &label.gameObject();

    // The siren plays while the switch reads off: the scene sets it on, so forcing it off at the
    // start starts the siren, and its tick shows while the switch is off, i.e. while the player
    // hears the siren.
    gm.SirenBtn = &ui::toggle(canvas, "SirenBtn", "SIREN", {{0, 0}, {24, 100}, {180, 50}}, true);
    gm.SirenBtn->offMark = gm.SirenBtn->checkmark;
    gm.SirenBtn->checkmark = nullptr;
    gm.SirenBtn->gameObject().hide();

    // On-screen driving controls: steering on the left, pedals on the right.
    SceneObject& kinet = ui::canvas(engine, "kinetcanvas", 1);
    gm.kinetcanvas = &kinet;
    SceneObject& controls = ui::box(kinet, "controlpanel", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    controls.getComponent<UiRect>()->fillParent();
    gm.controlpanel = &controls;
    // What a finger presses; it fades out while the keys or a pad drive (TouchControlsView).
    // Each control scheme has its own steering; the pedals serve every scheme.
    SceneObject& screen = ui::box(controls, "OnScreenButtons", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    screen.getComponent<UiRect>()->fillParent();
    controls.addComponent<TouchControlsView>()->buttons = &screen;
    SceneObject& touchGroup = ui::box(screen, "TouchButtons", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    touchGroup.getComponent<UiRect>()->fillParent();
    pedal(touchGroup, "LeftButton", "", {{0, 1}, {110, -110}, {150, 150}}, DrivePedal::Role::Left,
          Icon::Left);
    pedal(touchGroup, "RightButton", "", {{0, 1}, {290, -110}, {150, 150}}, DrivePedal::Role::Right,
          Icon::Right);
    SceneObject& wheelGroup = ui::box(screen, "SteeringWheel", {{0, 1}, {200, -200}, {260, 260}});
    UiImage& wheel =
        ui::image(wheelGroup, "Wheel", {{0.5f, 0.5f}, {0, 0}, {240, 240}}, {0.15f, 0.15f, 0.18f, 0.85f});
    wheel.sprite = sprites::circle();
    ui::image(wheel.gameObject(), "Spoke", {{0.5f, 0.5f}, {0, 0}, {220, 30}}, {0.85f, 0.85f, 0.9f, 1.0f});
    ui::image(wheel.gameObject(), "Top", {{0.5f, 0.0f}, {0, 10}, {24, 40}}, {1.0f, 0.7f, 0.1f, 1.0f});
    wheel.gameObject().addComponent<SteeringWheelControl>();
    SceneObject& tiltGroup = ui::box(controls, "Tilt", {{0, 1}, {200, -110}, {10, 10}});
    tiltGroup.addComponent<TiltControl>();
    SceneObject& stickGroup = ui::box(screen, "Joystick", {{0, 1}, {190, -190}, {240, 240}});
    UiImage& base =
        ui::image(stickGroup, "Stick", {{0.5f, 0.5f}, {0, 0}, {220, 220}}, {0.1f, 0.1f, 0.12f, 0.6f});
    base.sprite = sprites::circle();
    UiImage& knob =
        ui::image(base.gameObject(), "Knob", {{0.5f, 0.5f}, {0, 0}, {90, 90}}, ui::colors::kButton);
    knob.sprite = sprites::circle();
    base.gameObject().addComponent<JoystickControl>()->knob = knob.gameObject().getComponent<UiRect>();
    auto* schemes = controls.addComponent<ControlSchemeView>();
    schemes->touchButtons = &touchGroup;
    schemes->steeringWheel = &wheelGroup;
    schemes->tilt = &tiltGroup;
    schemes->joystick = &stickGroup;
    // Tilt on a desktop: the arrows steer, and the player is told so for a moment.
    UiText& fallback = ui::text(controls, "TiltFallbackNotice", "NO MOTION SENSOR: STEER WITH THE BUTTONS",
                                {{0.5f, 1}, {0, -250}, {760, 50}}, 30.0f);
    fallback.wrap = true;
    fallback.gameObject().addComponent<ShownBriefly>()->seconds = 4.0f;
    fallback.gameObject().hide();
    schemes->tiltFallbackNotice = &fallback.gameObject();
    pedal(screen, "BrakeButton", "BRAKE", {{1, 1}, {-300, -100}, {150, 130}}, DrivePedal::Role::Brake);
    pedal(screen, "GasButton", "GAS", {{1, 1}, {-110, -110}, {160, 160}}, DrivePedal::Role::Gas);
    style::button(screen, "NitroButton", "NOS", {{1, 1}, {-110, -290}, {130, 130}}, {}, Icon::Nitro);
    style::button(screen, "RespawnButton", "RESPAWN", {{0, 0}, {20, 170}, {230, 84}}, {}, Icon::Restart);

    // The start and respawn countdowns, and the camera flash of the cinematic one.
    SceneObject& counting = ui::canvas(engine, "countingpanel", 2);
    gm.countingpanel = &counting;
    const char* labels[] = {"3", "2", "1", "GO!"};
    const glm::vec4 colors[] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, kYellow};
    for (int i = 0; i < 4; ++i)
        gm.totalstartcounting.push_back(&countdownImage(counting, labels[i], labels[i], colors[i]));
    for (int i = 0; i < 4; ++i)
        gm.totalcounting.push_back(
            &countdownImage(counting, (std::string("Respawn") + labels[i]).c_str(), labels[i], colors[i]));
    SceneObject& flare = ui::panel(counting, "FlareImage", {1, 1, 1, 0.6f});
    auto* flash = flare.addComponent<UiAnimator>();
    flash->motion = UiAnimator::Motion::Blink;
    flash->amount = 1.0f;
    flash->period = 0.6f;
    flash->unscaledTime = false;
    flare.getComponent<UiImage>()->raycastTarget = false;
    flare.hide();
    gm.FlareImage = &flare;

    // The large status message ("LEVEL COMPLETE", "MISSION FAIL").
    SceneObject& statusCanvas = ui::canvas(engine, "StatusCanvas", 3);
    SceneObject& status = ui::box(statusCanvas, "status", {{0.5f, 0.4f}, {0, 0}, {900, 140}});
    gm.StatusText = &style::title(status, "StatusText", "", {{0.5f, 0.5f}, {0, 0}, {900, 140}}, 84.0f);
    status.hide();
    gm.status = &status;

    // Driving against the driving line for a while: a notice under the timer and the score.
    SceneObject& wrongWay =
        hudBox(canvas, "WrongWayBox", {{0.5f, 0}, {0, belowTopBanner() + 130}, {420, 76}});
    wrongWay.getComponent<UiRect>()->pivot = {0.5f, 0};
    style::title(wrongWay, "WrongWayText", "WRONG WAY", {{0.5f, 0.5f}, {0, 0}, {420, 70}}, 48.0f).color = {
        1.0f, 0.25f, 0.2f, 1.0f};
    wrongWay.hide();
    canvas.addComponent<WrongWay>()->notice = &wrongWay;

    // The revive offer after a fall, and the panels that report a rewarded video's result.
    SceneObject& revive = ui::canvas(engine, "OneMoreChancePanel", 6);
    ui::panel(revive, "Backdrop", ui::colors::kPanel);
    gm.ReviveText = &style::title(revive, "ReviveText", "", {{0.5f, 0.32f}, {0, 0}, {1100, 90}}, 46.0f);
    gm.ADLoadingText =
        &ui::text(revive, "ADLoadingText", "", {{0.5f, 0.47f}, {0, 0}, {600, 70}}, 40.0f); // the countdown
    gm.ReviveContinue = &style::button(revive, "ReviveContinue", "CONTINUE",
                                       {{0.5f, 0.65f}, {0, 0}, {320, 90}}, {}, Icon::Play)
                             .gameObject();
    gm.ReviveWatchAD = &style::button(revive, "ReviveWatchAD", "WATCH AD", {{0.5f, 0.65f}, {0, 0}, {320, 90}},
                                      {}, Icon::Video, colors::kOn)
                            .gameObject();
    Button& noThanks = style::button(revive, "ReviveNoThanks", "NO THANKS", {{0.5f, 0.8f}, {0, 0}, {260, 70}},
                                     {}, std::nullopt, colors::kSecondary);
    gm.ReviveNoThanks = &noThanks.gameObject();
    gm.ReviveNoThanks->hide();
    revive.hide();
    gm.OneMoreChancePanel = &revive;

    // A rewarded video's result: one message with one OK, beside the large banner the pause
    // shows. A video that fails to show opens the revive's line together with the message, so it
    // is a line of the same card, closed by the same OK.
    SceneObject& messages = ui::canvas(engine, "RewardPanels", 8);
    GamePlayManager* g = &gm;
    gm.RewardSuccessPanel =
        messagePanel(inCanvas(messages, true), "RewardSuccessPanel", "REWARD RECEIVED", [g] {
            g->RewardSuccessAndFailOk();
        }).root;
    const Prompt fail = messagePanel(
        inCanvas(messages, true), "RewardFailPanel", "NO VIDEO AVAILABLE, TRY AGAIN LATER",
        [g] {
            g->RewardSuccessAndFailOk();
            settings::setVisible(g->RewardReviveFailPanel, false);
        },
        "THE VIDEO COULD NOT BE SHOWN");
    gm.RewardFailPanel = fail.root;
    gm.RewardReviveFailPanel = fail.card->findChild("Detail");
    gm.RewardReviveFailPanel->setName("RewardReviveFailPanel");
    gm.RewardReviveFailPanel->hide();

    // The results screen, shown when the run ends.
    gm.gamestatuscanvas = &buildResultsPanel(engine);
    gm.gamestatuscanvas->addComponent<CoversWhileShown>()->covered = {&messages};
    return canvas;
}

} // namespace skyramp::content
