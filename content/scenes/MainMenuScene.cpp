#include "content/scenes/MainMenuScene.h"

#include "content/builders/Artwork.h"
#include "content/builders/BannerClearance.h"
#include "content/builders/Logo.h"
#include "content/builders/PlayerName.h"
#include "content/builders/UiStyle.h"
#include "content/scenes/ShowroomWorld.h"
#include "core/QualitySettingsAdjuster.h"
#include "menus/MMLive.h"
#include "menus/MainMenuPanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sky.h"
#include "platform/rewards/DailyRewardUI.h"
#include "platform/rewards/DailyRewards.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "services/rewards/DailyRewardsInterface.h"

namespace skyramp::content {

namespace {

using ui::Place;
namespace colors = style::colors;
constexpr glm::vec4 kStar{1.0f, 0.82f, 0.15f, 1.0f};
constexpr glm::vec4 kDim{0.3f, 0.3f, 0.35f, 1.0f};

// A prompt over the whole menu: the dimmed screen, a panel holding its controls (when it has a
// bottom, in canvas units from the top) and the title at the panel's top.
SceneObject& popup(SceneObject& canvas, const char* name, const char* title, float cardBottom = 0.0f) {
    SceneObject& p = ui::panel(canvas, name, colors::kModal);
    constexpr float kCardTop = 40.0f; // just above the title
    if (cardBottom > 0)
        style::panel(p, "Card", {{0.5f, 0}, {0, kCardTop}, {1080, cardBottom - kCardTop}}).raycastTarget =
            false;
    style::title(p, "Title", title, {{0.5f, 0.14f}, {0, 0}, {1000, 90}}, style::kTitleSize);
    p.hide();
    return p;
}

SceneObject& star(SceneObject& parent, const std::string& name, const Place& place, glm::vec4 color) {
    UiImage& s = ui::image(parent, name, place, color);
    s.sprite = starSprite();
    s.raycastTarget = false;
    return s.gameObject();
}

SceneObject& marker(SceneObject& button) {
    return style::selectedMark(button);
}

// What a day of the calendar pays, as a picture: a coin, or a car on the days that give one.
void prizePicture(SceneObject& parent, const Place& place, bool vehicle) {
    if (vehicle)
        style::icon(parent, "Picture", Icon::Garage, place);
    else
        style::coin(parent, "Picture", place);
}

void avatarAndCoins(SceneObject& parent, MainMenuPanel& m, UiImage*& face, UiText*& name, UiText*& coins) {
    SceneObject& avatar = style::panel(parent, "AvatarBox", {{0, 0}, {20, 16}, {260, 70}}).gameObject();
    face = &ui::image(avatar, "PlayerFace", {{0, 0.5f}, {8, 0}, {58, 58}}, {1, 1, 1, 1});
    face->sprite = sprites::circle();
    name = &ui::text(avatar, "usernametext", kDefaultPlayerName, {{0, 0.5f}, {80, 0}, {170, 50}}, 26.0f);
    name->alignX = TextAlignX::Left;
    MainMenuPanel* g = &m;
    avatar.addComponent<Button>()->onClick = [g] { g->AvatarBtn(); };
    SceneObject& coinBox = style::panel(parent, "CoinBox", {{1, 0}, {-20, 16}, {230, 70}}).gameObject();
    style::coin(coinBox, "CoinIcon", {{0, 0.5f}, {14, 0}, {46, 46}});
    coins =
        &ui::text(coinBox, "totalscoretext", "0$", {{0.5f, 0.5f}, {26, 0}, {150, 60}}, 34.0f, colors::kCoin);
    coins->font = style::kBoldFont;
}

void settingsPanel(SceneObject& canvas, MainMenuPanel& m) {
    MainMenuPanel* g = &m;
    SceneObject& panel = popup(canvas, "SettingPanel", "SETTINGS", 686.0f);
    auto row = [&](const char* text, float y, Icon icon) {
        style::icon(panel, std::string(text) + "Icon", icon, {{0.5f, y}, {-462, 0}, {40, 40}});
        UiText& t = ui::text(panel, std::string(text) + "Label", text, {{0.5f, y}, {-310, 0}, {210, 60}},
                             style::kBodySize);
        t.alignX = TextAlignX::Left;
    };
    row("SOUND", 0.28f, Icon::SoundOn);
    m.soundon = &style::button(
                     panel, "soundon", "SOUND ON", {{0.5f, 0.28f}, {-80, 0}, {240, 64}},
                     [g] { g->soundonbtn(); }, Icon::SoundOn)
                     .gameObject();
    Button& off = style::button(
        panel, "soundoff", "SOUND OFF", {{0.5f, 0.28f}, {-80, 0}, {240, 64}}, [g] { g->soundoffbtn(); },
        Icon::SoundOff, colors::kOff);
    off.gameObject().hide();
    m.soundoff = &off.gameObject();
    m.soundslider = &ui::slider(panel, "soundslider", {{0.5f, 0.28f}, {220, 0}, {300, 40}}, 0.0f, 1.0f, 1.0f);
    m.soundslider->onValueChanged = [g](float) { g->SoundUpdateBtn(); };

    row("SHADOWS", 0.41f, Icon::Shadows);
    m.shawdoOn = &style::button(
                      panel, "shawdoOn", "SHADOWS ON", {{0.5f, 0.41f}, {-80, 0}, {240, 64}},
                      [g] { g->ShawdoOnBtn(); }, Icon::Shadows)
                      .gameObject();
    Button& shOff = style::button(
        panel, "shawdoOff", "SHADOWS OFF", {{0.5f, 0.41f}, {-80, 0}, {240, 64}}, [g] { g->ShawdoOffBtn(); },
        Icon::Shadows, colors::kOff);
    shOff.gameObject().hide();
    m.shawdoOff = &shOff.gameObject();

    row("QUALITY", 0.54f, Icon::Quality);
    Button& low = style::button(panel, "LowButton", "LOW", {{0.5f, 0.54f}, {-80, 0}, {170, 64}},
                                [g] { g->lowqualityfun(); });
    Button& mid = style::button(panel, "MediumButton", "MEDIUM", {{0.5f, 0.54f}, {110, 0}, {170, 64}},
                                [g] { g->mediumqualityfun(); });
    Button& high = style::button(panel, "HighButton", "HIGH", {{0.5f, 0.54f}, {300, 0}, {170, 64}},
                                 [g] { g->highqualityfun(); });
    m.lowquality = &marker(low.gameObject());
    m.mediumquality = &marker(mid.gameObject());
    m.highquality = &marker(high.gameObject());
    m.lowquality->hide();
    m.mediumquality->hide();

    row("CONTROLS", 0.67f, Icon::Wheel);
    Button& touch = style::button(panel, "TouchButton", "BUTTONS", {{0.5f, 0.67f}, {-80, 0}, {170, 64}},
                                  [g] { g->touchbtnfun(); });
    Button& wheel = style::button(panel, "SteeringButton", "WHEEL", {{0.5f, 0.67f}, {110, 0}, {170, 64}},
                                  [g] { g->steeringbtnfun(); });
    Button& tilt = style::button(panel, "TiltButton", "TILT", {{0.5f, 0.67f}, {300, 0}, {170, 64}},
                                 [g] { g->tiltbtnfun(); });
    m.touch = &marker(touch.gameObject());
    m.steering = &marker(wheel.gameObject());
    m.tilt = &marker(tilt.gameObject());

    style::button(
        panel, "SaveSettings", "SAVE", {{0.5f, 0.85f}, {-150, 0}, {260, 76}}, [g] { g->savesettingfun(); },
        Icon::Check);
    style::button(
        panel, "CloseSettings", "CLOSE", {{0.5f, 0.85f}, {150, 0}, {260, 76}}, [g] { g->settingsoffbtn(); },
        Icon::Close, colors::kSecondary);
    m.SettingPanel = &panel;
}

void ratePanel(SceneObject& canvas, MainMenuPanel& m) {
    MainMenuPanel* g = &m;
    SceneObject& rate = popup(canvas, "RateUsPanel", "ENJOYING SKYRAMP? RATE US!", 570.0f);
    SceneObject& animated = ui::box(rate, "AnimatedStars", {{0.5f, 0.45f}, {0, 0}, {600, 110}});
    for (int i = 0; i < 5; ++i)
        star(animated, "IdleStar", {{0.5f, 0.5f}, {float(i - 2) * 115.0f, 0}, {100, 100}}, kDim);
    auto* pulse = animated.addComponent<UiAnimator>();
    SceneObject& open = ui::box(rate, "OpenStars", {{0.5f, 0.45f}, {0, 0}, {600, 110}});
    void (MainMenuPanel::*handlers[5])() = {&MainMenuPanel::star1btnfun, &MainMenuPanel::star2btnfun,
                                            &MainMenuPanel::star3btnfun, &MainMenuPanel::star4btnfun,
                                            &MainMenuPanel::star5btnfun};
    for (int i = 0; i < 5; ++i) {
        Button& pick = ui::button(open, "Star" + std::to_string(i + 1), "",
                                  {{0.5f, 0.5f}, {float(i - 2) * 115.0f, 0}, {100, 100}},
                                  [g, h = handlers[i]] { (g->*h)(); });
        pick.gameObject().getComponent<UiImage>()->color = {0, 0, 0, 0};
        starShaped(*pick.gameObject().getComponent<UiImage>());
        m.RateUsDimStars[size_t(i)] =
            &star(pick.gameObject(), "Dim", {{0.5f, 0.5f}, {0, 0}, {100, 100}}, kDim);
        m.RateUsDimStars[size_t(i)]->hide();
        m.RateUsStars[size_t(i)] = &star(pick.gameObject(), "Lit", {{0.5f, 0.5f}, {0, 0}, {100, 100}}, kStar);
        m.RateUsStars[size_t(i)]->hide();
    }
    m.AnimatedStars = &animated;
    m.OpenStars = &open;
    m.RateUsAnimator = pulse;
    m.RateNow = &style::button(
                     rate, "RateNow", "RATE NOW", {{0.5f, 0.68f}, {0, 0}, {280, 80}}, [g] { g->RateUsNow(); },
                     Icon::Star)
                     .gameObject();
    m.RateLater = &style::button(
                       rate, "RateLater", "LATER", {{0.5f, 0.68f}, {0, 0}, {280, 80}},
                       [g] { g->RateUsLater(); }, std::nullopt, colors::kSecondary)
                       .gameObject();
    m.RateNow->hide();
    m.RateLater->hide();
    m.RateUsPanel = &rate;
}

SceneObject& messagePanel(SceneObject& canvas, const char* name, const char* message, MainMenuPanel& m) {
    MainMenuPanel* g = &m;
    SceneObject& p = popup(canvas, name, message, 510.0f);
    style::button(
        p, "OkButton", "OK", {{0.5f, 0.6f}, {0, 0}, {220, 80}}, [g] { g->RewardSuccessAndFailOk(); },
        Icon::Check);
    return p;
}

// The ten-day calendar: a card per day in two rows of five, the status line, and the pop-up that
// shows a claimed reward. Vehicle days hand their vehicle over with the claim itself.
DailyRewardsInterface& dailyRewardCalendar(SceneObject& canvas, MainMenuPanel& m) {
    auto* calendar = canvas.addComponent<DailyRewardsInterface>();
    auto* service = canvas.addComponent<DailyRewards>();
    DailyRewardsInterface* c = calendar;
    calendar->click = m.click;
    struct Day {
        int amount;
        const char* unit;
        const char* prize;
        void (DailyRewardsInterface::*vehicle)();
    };
    const Day days[DailyRewardsInterface::kDays] = {
        {100, "COINS", "100 COINS", nullptr},
        {0, "NEW CAR", "NEW CAR!", &DailyRewardsInterface::CarNo4},
        {200, "COINS", "200 COINS", nullptr},
        {0, "NEW CAR", "NEW CAR!", &DailyRewardsInterface::CarNo11},
        {300, "COINS", "300 COINS", nullptr},
        {400, "COINS", "400 COINS", nullptr},
        {0, "NEW CAR", "NEW CAR!", &DailyRewardsInterface::CarNo12},
        {500, "COINS", "500 COINS", nullptr},
        {1000, "COINS + CAR", "1000 COINS AND A CAR!", &DailyRewardsInterface::CarNo9},
        {2000, "COINS + ALL CARS", "2000 COINS AND EVERY CAR!", &DailyRewardsInterface::Day10},
    };

    SceneObject& daily = popup(canvas, "DailyRewardPanel", "DAILY REWARDS");
    avatarAndCoins(daily, m, m.PlayerFace2, m.usernametext2, m.totalscoretext2);
    calendar->totalscoretext = m.totalscoretext2;
    SceneObject& grid = ui::box(daily, "Days", {{0.5f, 1}, {0, -84}, {1160, 462}});
    for (int i = 0; i < DailyRewardsInterface::kDays; ++i) {
        service->rewards.push_back({days[i].unit, days[i].amount, i + 1});
        const glm::vec2 at{float(i % 5) * 232.0f + 8.0f, float(i / 5) * 238.0f};
        SceneObject& card =
            style::panel(grid, "Day" + std::to_string(i + 1), {{0, 0}, at, {216, 224}}).gameObject();
        auto* row = card.addComponent<DailyRewardUI>();
        row->textDay = &style::title(card, "textDay", "DAY", {{0.5f, 0}, {0, 8}, {200, 34}}, 28.0f);
        prizePicture(card, {{0.5f, 0}, {0, 44}, {56, 56}}, days[i].vehicle != nullptr);
        row->textReward = &ui::text(card, "textReward", "", {{0.5f, 0}, {0, 104}, {210, 30}}, 20.0f);
        row->textTimer = &ui::text(card, "textTimer", "", {{0.5f, 1}, {0, -6}, {200, 30}}, 22.0f);
        row->claimButton1 =
            &style::button(card, "ClaimButton", "CLAIM", {{0.5f, 1}, {-50, -40}, {96, 48}}, [c] {
                 c->clicksound();
                 c->ButtonClaimFunc();
             }).gameObject();
        row->claimButton2 = &style::button(
                                 card, "ClaimButton2", "GET", {{0.5f, 1}, {50, -40}, {96, 48}},
                                 [c] {
                                     c->clicksound();
                                     c->ButtonClaimFunc();
                                 },
                                 std::nullopt, colors::kOn)
                                 .gameObject();
        row->timerButton =
            &style::panel(card, "TimerButton", {{0.5f, 1}, {0, -40}, {196, 48}}, colors::kSecondary)
                 .gameObject();
        // A tick badge in the card's corner: the row's own texts (and its "CLAIMED") stay readable.
        UiImage& claimed = ui::image(card, "Claimed", {{1, 0}, {-8, 8}, {48, 48}}, colors::kOn);
        claimed.sprite = sprites::circle();
        claimed.raycastTarget = false;
        style::icon(claimed.gameObject(), "ClaimedTick", Icon::Check, {{0.5f, 0.5f}, {0, 0}, {32, 32}});
        row->imageClaimed = &claimed.gameObject();
        for (SceneObject* part : {row->claimButton1, row->claimButton2, row->timerButton, row->imageClaimed})
            part->hide();
        calendar->dailyRewardsUI.push_back(row);
    }
    // The status line sits right of the bottom-left banner the main menu shows.
    calendar->textTimeDue = &ui::text(clearOfBottomLeftBanners(daily, "StatusArea"), "textTimeDue", "",
                                      {{0, 1}, {0, -14}, {520, 70}}, 28.0f);
    calendar->textTimeDue->alignX = TextAlignX::Left;
    calendar->textTimeDue->wrap = true;
    style::button(
        daily, "CloseDaily", "CLOSE", {{1, 1}, {-24, -18}, {200, 64}}, [c] { c->RewardOffFun(); },
        Icon::Close, colors::kSecondary);
    calendar->DailyRewardPanel = &daily;
    m.DailyRewardPanel = &daily;

    SceneObject& reward = popup(canvas, "panelReward", "");
    calendar->dayText = reward.findChild("Title")->getComponent<UiText>();
    calendar->RewardPrizeImage =
        &style::panel(reward, "RewardPrizeImage", {{0.5f, 0.4f}, {0, 0}, {360, 220}});
    // The calendar writes its own reward code here ("0" on a car day, "1000CAR9"); each day's
    // picture below carries the words a player reads, so the code itself stays out of sight.
    calendar->textReward = &ui::text(reward, "textReward", "", {{0.5f, 0.64f}, {0, 0}, {900, 60}}, 44.0f);
    calendar->textReward->gameObject().hide();
    for (int i = 0; i < DailyRewardsInterface::kDays; ++i) {
        SceneObject& prize =
            ui::box(reward, "Reward" + std::to_string(i + 1), {{0.5f, 0.4f}, {0, 0}, {900, 220}});
        prizePicture(prize, {{0.5f, 0.5f}, {0, -20}, {140, 140}}, days[i].vehicle != nullptr);
        ui::text(prize, "Prize", days[i].prize, {{0.5f, 1}, {0, -6}, {900, 50}}, 34.0f);
        if (auto vehicle = days[i].vehicle)
            calendar->ClaimGrants[size_t(i)] = [c, vehicle] { (c->*vehicle)(); };
        style::button(
            prize, "Collect", "COLLECT", {{0.5f, 1}, {0, 250}, {260, 76}},
            [c, &reward] {
                c->clicksound();
                reward.hide();
            },
            Icon::Check);
        prize.hide();
        calendar->TotalRewards.push_back(&prize);
    }
    calendar->panelReward = &reward;
    return *calendar;
}

} // namespace

void buildMainMenuScene(Engine& engine, Scene& scene) {
    const MenuShowroom showroom = buildMenuShowroom(engine);
    SceneObject& sun = engine.createObject("Sun");
    sun.setEulerAngles({50, -30, 0});
    sun.addComponent<DirectionalLight>();
    if (RenderSystem* renderer = RenderSystem::in(engine))
        renderer->setSkyMaterial(makeSkyMaterial(SkyLocation::NewYork));
    engine.createObject("QualitySettings").addComponent<QualitySettingsAdjuster>()->thisSceneType =
        QualitySettingsAdjuster::SceneType::Mainmenu;

    SceneObject& canvas = ui::canvas(engine, "MainMenuCanvas");
    canvas.addComponent<AudioSource>(); // the click
    auto* m = canvas.addComponent<MainMenuPanel>();
    MainMenuPanel* g = m;
    m->click = loadClip("click");
    m->SpeedMove = 1.0f;
    for (int i = 0; i < kAvatarFaces; ++i)
        m->TotalFaces.push_back(avatarFace(i));
    canvas.addComponent<BackKey>()->onBack = [g] { g->backKey(); };

    SceneObject& music = canvas.createChild("bgsound");
    m->bgsound = music.addComponent<AudioSource>();
    m->bgsound->group = AudioGroup::Music;
    m->bgsound->clip = loadClip("music-menu");
    m->bgsound->loop = true;
    m->bgsound->volume = 0.7f;
    m->bgsound->playOnEnable = true;

    SceneObject& main = ui::box(canvas, "ThisMainMenuPanel", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    main.getComponent<UiRect>()->fillParent();
    m->ThisMainMenuPanel = &main;
    avatarAndCoins(main, *m, m->PlayerFace1, m->usernametext1, m->totalscoretext1);
    SceneObject& menuObjects = ui::box(main, "MenuObjects", {{0.5f, 0.26f}, {0, 0}, {690, 230}});
    logo(menuObjects, {{0.5f, 0.5f}, {0, 0}, {690, 690 / kLogoAspect}});
    auto* titlePulse = menuObjects.addComponent<UiAnimator>();
    titlePulse->period = 2.0f;
    titlePulse->amount = 0.04f;
    titlePulse->setEnabled(false);
    style::button(
        main, "NextBtn", "PLAY", {{0.5f, 0.52f}, {0, 0}, {340, 110}}, [g] { g->NextBtn(); }, Icon::Play);
    const char* names[] = {"SettingsBtn",    "RateUsBtn",      "MoreAppsBtn",
                           "RewardVideoBtn", "DailyRewardBtn", "ExitBtn"};
    const char* labels[] = {"SETTINGS", "RATE US", "MORE GAMES", "+300 COINS", "DAILY REWARD", "EXIT"};
    const Icon icons[] = {Icon::Settings, Icon::Star, Icon::MoreGames, Icon::Video, Icon::Gift, Icon::Exit};
    std::function<void()> handlers[] = {[g] { g->settingsonfun(); }, [g] { g->RateUsBtn(); },
                                        [g] { g->MoreApps(); },      [g] { g->RewardVideoBtn(); },
                                        [g] { g->RewardBtn(); },     [g] { g->exitbtnfun(); }};
    for (int i = 0; i < 6; ++i)
        style::button(main, names[i], labels[i],
                      {{0.5f, i < 3 ? 0.72f : 0.85f}, {float(i % 3 - 1) * 330.0f, 0}, {300, 74}}, handlers[i],
                      icons[i],
                      i == 5   ? colors::kSecondary
                      : i == 3 ? colors::kOn
                               : colors::kAccent);

    // Shows the podium's next display car.
    MMLive* live = showroom.live;
    style::button(
        main, "NextCarBtn", "", {{1, 0.4f}, {-24, 0}, {84, 110}},
        [g, live] {
            g->clicksound();
            live->nextCar();
        },
        Icon::Right);

    settingsPanel(canvas, *m);
    ratePanel(canvas, *m);
    m->RewardSuccessPanel = &messagePanel(canvas, "RewardSuccessPanel", "+300 COINS!", *m);
    m->RewardFailPanel = &messagePanel(canvas, "RewardFailPanel", "NO VIDEO AVAILABLE, TRY AGAIN LATER", *m);

    SceneObject& exit = popup(canvas, "ExitPanel", "QUIT SKYRAMP?");
    SceneObject& exitButtons = clearOfBottomLeftBanners(exit, "Buttons"); // the prompt shows the large banner
    style::button(
        exitButtons, "ExitYes", "YES", {{0.5f, 0.55f}, {-170, 0}, {280, 84}}, [g] { g->exityesfun(); },
        Icon::Exit);
    style::button(
        exitButtons, "ExitNo", "NO", {{0.5f, 0.55f}, {170, 0}, {280, 84}}, [g] { g->exitnofun(); },
        Icon::Close, colors::kSecondary);
    m->ExitPanel = &exit;

    SceneObject& avatar = popup(canvas, "AvatarPanel", "CHANGE YOUR NAME AND FACE?", 480.0f);
    style::button(
        avatar, "AvatarYes", "YES", {{0.5f, 0.55f}, {-170, 0}, {280, 84}}, [g] { g->AvatarYesBtn(); },
        Icon::Check);
    style::button(
        avatar, "AvatarNo", "NO", {{0.5f, 0.55f}, {170, 0}, {280, 84}}, [g] { g->AvatarNoBtn(); },
        Icon::Close, colors::kSecondary);
    m->AvatarPanel = &avatar;

    DailyRewardsInterface* rewardsUi = &dailyRewardCalendar(canvas, *m);
    rewardsUi->VehicleSelectionPanel = &main;
    rewardsUi->MenuObjects = &menuObjects;
    rewardsUi->MainMenuAnim = titlePulse;
    rewardsUi->MMLiveCars = showroom.live->MMCars;

    SceneObject& loading = ui::panel(canvas, "LoadingPanel", {0, 0, 0, 1});
    style::title(loading, "Loading", "LOADING...", {{0.5f, 0.5f}, {0, 0}, {600, 80}}, 50.0f);
    loading.hide();
    m->LoadingPanel = &loading;
    (void)scene;
}

} // namespace skyramp::content
