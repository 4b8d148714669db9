/*
 * Builds the main menu: a showroom world with a display car, and over it a canvas with the main
 * panel, the settings, the rating prompt, the daily calendar and the message prompts. Buttons
 * mostly call one MainMenuPanel component, which in return holds pointers to the widgets it has to
 * change. The calendar has a component of its own, DailyRewardsInterface, which borrows the click
 * sound, a coin text and the main panel from the menu. Those therefore have to exist before it is
 * connected, and the canvas panels are created in the order in which they should cover one
 * another.
 */
#include "content/scenes/MainMenuScene.h"

#include "content/builders/Artwork.h"
#include "content/builders/BannerClearance.h"
#include "content/builders/LoadingCover.h"
#include "content/builders/Logo.h"
#include "content/builders/MusicClips.h"
#include "content/builders/PlayerName.h"
#include "content/builders/Prompts.h"
#include "content/builders/RatePrompt.h"
#include "content/builders/SettingsPanel.h"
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

// A panel that takes the whole menu, its title at the top (the calendar and its reward).
SceneObject& fullScreenPanel(SceneObject& canvas, const char* name, const char* title) {
    // Comes back hidden, so a caller can go on filling it without it covering the menu.
    SceneObject& p = ui::panel(canvas, name, colors::kModal);
    style::title(p, "Title", title, {{0.5f, 0.14f}, {0, 0}, {1000, 90}}, style::kTitleSize);
    p.hide();
    return p;
}

// What a day of the calendar pays, as a picture: a coin, or a car on the days that give one.
void prizePicture(SceneObject& parent, const Place& place, bool vehicle) {
    if (vehicle)
        style::icon(parent, "Picture", Icon::Garage, place);
    else
        style::coin(parent, "Picture", place);
}

// Called once for the main panel and once for the calendar. The widgets go out through references
// to pointers, so each call fills a different set of MainMenuPanel fields.
void avatarAndCoins(SceneObject& parent, MainMenuPanel& m, UiImage*& face, UiText*& name, UiText*& coins) {
    SceneObject& avatar = style::panel(parent, "AvatarBox", {{0, 0}, {20, 16}, {260, 70}}).gameObject();
    face = &ui::image(avatar, "PlayerFace", {{0, 0.5f}, {8, 0}, {58, 58}}, {1, 1, 1, 1});
    face->sprite = sprites::circle();
    name = &ui::text(avatar, "usernametext", kDefaultPlayerName, {{0, 0.5f}, {80, 0}, {170, 50}}, 26.0f);
    name->alignX = TextAlignX::Left;
    // The handler copies this pointer, so it stays usable after the function returns, for as long
    // as the component lives.
    MainMenuPanel* g = &m;
    // The button component sits on the box itself, which makes the whole box open the profile
    // prompt and not just the face.
    avatar.addComponent<Button>()->onClick = [g] { g->AvatarBtn(); };
    SceneObject& coinBox = style::panel(parent, "CoinBox", {{1, 0}, {-20, 16}, {230, 70}}).gameObject();
    style::coin(coinBox, "CoinIcon", {{0, 0.5f}, {14, 0}, {46, 46}});
    coins =
        &ui::text(coinBox, "totalscoretext", "0$", {{0.5f, 0.5f}, {26, 0}, {150, 60}}, 34.0f, colors::kCoin);
    coins->font = style::kBoldFont;
}

// Handlers go into the shared settings panel as bindings and its widgets come back as pointers,
// which are then stored in the menu component. The panel itself knows nothing of MainMenuPanel.
void settingsPanel(SceneObject& canvas, MainMenuPanel& m) {
    MainMenuPanel* g = &m;
    SettingsBindings b;
    b.soundOn = [g] { g->soundonbtn(); };
    b.soundOff = [g] { g->soundoffbtn(); };
    b.shadowsOn = [g] { g->ShawdoOnBtn(); };
    b.shadowsOff = [g] { g->ShawdoOffBtn(); };
    b.volumeMoved = [g] { g->SoundUpdateBtn(); };
    // The order is low, medium, high here and touch, steering, tilt on the next line. The widgets
    // come back in arrays of the same order and are unpacked by position below, so both places
    // must change together.
    b.quality = {[g] { g->lowqualityfun(); }, [g] { g->mediumqualityfun(); }, [g] { g->highqualityfun(); }};
    b.controls = {[g] { g->touchbtnfun(); }, [g] { g->steeringbtnfun(); }, [g] { g->tiltbtnfun(); }};
    b.save = [g] { g->savesettingfun(); };
    b.close = [g] { g->settingsoffbtn(); };
    b.qualityShown = 2;
    // The qualified name picks the shared builder in the enclosing namespace and not this
    // function, which has the same name.
    const SettingsPanel panel = content::settingsPanel(inCanvas(canvas, false), b);
    m.SettingPanel = panel.root;
    m.soundslider = panel.volume;
    m.soundon = panel.soundOn;
    m.soundoff = panel.soundOff;
    m.shawdoOn = panel.shadowsOn;
    m.shawdoOff = panel.shadowsOff;
    std::tie(m.lowquality, m.mediumquality, m.highquality) =
        std::tuple(panel.quality[0], panel.quality[1], panel.quality[2]);
    std::tie(m.touch, m.steering, m.tilt) =
        std::tuple(panel.controls[0], panel.controls[1], panel.controls[2]);
}

void ratePanel(SceneObject& canvas, MainMenuPanel& m) {
    MainMenuPanel* g = &m;
    RateBindings b;
    // One handler per star, starting with the first, so the position in the list is the rating
    // given.
    b.stars = {[g] { g->star1btnfun(); }, [g] { g->star2btnfun(); }, [g] { g->star3btnfun(); },
               [g] { g->star4btnfun(); }, [g] { g->star5btnfun(); }};
    b.now = [g] { g->RateUsNow(); };
    b.later = [g] { g->RateUsLater(); };
    // Works like the settings panel: bindings go in, and the returned pointers are stored in the
    // menu component.
    const RatePrompt rate = ratePrompt(inCanvas(canvas, false), b);
    m.RateUsPanel = rate.root;
    m.AnimatedStars = rate.animatedStars;
    m.OpenStars = rate.openStars;
    m.RateUsAnimator = rate.animator;
    m.RateUsDimStars = rate.dim;
    m.RateUsStars = rate.lit;
    m.RateNow = rate.rateNow;
    m.RateLater = rate.rateLater;
}

// The ten-day calendar: a card per day in two rows of five, the status line, and the pop-up that
// shows a claimed reward. Vehicle days hand their vehicle over with the claim itself.
DailyRewardsInterface& dailyRewardCalendar(SceneObject& canvas, MainMenuPanel& m) {
    // Both components are attached to the canvas and not to the calendar panel, which spends part
    // of its time hidden. The service holds what each day pays, the interface the widgets that
    // show it.
    auto* calendar = canvas.addComponent<DailyRewardsInterface>();
    auto* service = canvas.addComponent<DailyRewards>();
    DailyRewardsInterface* c = calendar;
    // Takes over the clip the menu has loaded, so `m.click` must be set before this function is
    // called.
    calendar->click = m.click;
    struct Day {
        int amount;
        const char* unit;
        const char* prize;
        // Null on days that pay coins alone. The same field decides which picture a day gets and
        // whether a grant is registered for its claim.
        void (DailyRewardsInterface::*vehicle)();
    };
    // Row i is day i + 1. `amount` and `unit` go to the reward service, while `prize` is the text
    // the player reads. A day that gives just a car has an amount of 0, and day 9 gives both 1000
    // coins and a car.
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

    SceneObject& daily = fullScreenPanel(canvas, "DailyRewardPanel", "DAILY REWARDS");
    avatarAndCoins(daily, m, m.PlayerFace2, m.usernametext2, m.totalscoretext2);
    // Must follow the call above, which is what sets `totalscoretext2`. The calendar and the menu
    // then write to the same coin text.
    calendar->totalscoretext = m.totalscoretext2;
    SceneObject& grid = ui::box(daily, "Days", {{0.5f, 1}, {0, -84}, {1160, 462}});
    for (int i = 0; i < DailyRewardsInterface::kDays; ++i) {
        service->rewards.push_back({days[i].unit, days[i].amount, i + 1});
        // The remainder gives the column and the quotient the row: day 7 has i = 6, so column 1,
        // row 1, at (240, 238). Five cards end at 8 + 4 * 232 + 216 = 1152 and two rows at 238 +
        // 224 = 462, which fits the 1160 by 462 grid.
        const glm::vec2 at{float(i % 5) * 232.0f + 8.0f, float(i / 5) * 238.0f};
        SceneObject& card =
            style::panel(grid, "Day" + std::to_string(i + 1), {{0, 0}, at, {216, 224}}).gameObject();
        auto* row = card.addComponent<DailyRewardUI>();
        row->textDay = &style::title(card, "textDay", "DAY", {{0.5f, 0}, {0, 8}, {200, 34}}, 28.0f);
        prizePicture(card, {{0.5f, 0}, {0, 44}, {56, 56}}, days[i].vehicle != nullptr);
        row->textReward = &ui::text(card, "textReward", "", {{0.5f, 0}, {0, 104}, {210, 30}}, 20.0f);
        row->textTimer = &ui::text(card, "textTimer", "", {{0.5f, 1}, {0, -6}, {200, 30}}, 22.0f);
        // Both claim buttons do the same thing; they differ in label and colour.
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
        // Lies exactly where the two claim buttons are, 96 + 4 + 96 = 196 wide, so a card should
        // show either the pair or this box, not both at once.
        row->timerButton =
            &style::panel(card, "TimerButton", {{0.5f, 1}, {0, -40}, {196, 48}}, colors::kSecondary)
                 .gameObject();
        // A tick badge in the card's corner: the row's own texts (and its "CLAIMED") stay readable.
        UiImage& claimed = ui::image(card, "Claimed", {{1, 0}, {-8, 8}, {48, 48}}, colors::kOn);
        claimed.sprite = sprites::circle();
        claimed.raycastTarget = false;
        style::icon(claimed.gameObject(), "ClaimedTick", Icon::Check, {{0.5f, 0.5f}, {0, 0}, {32, 32}});
        row->imageClaimed = &claimed.gameObject();
        // A new card shows its texts and picture alone. Which of these four parts appear is
        // decided later through the pointers in `row`.
        for (SceneObject* part : {row->claimButton1, row->claimButton2, row->timerButton, row->imageClaimed})
            part->hide();
        // Added in day order, in step with `service->rewards`, so the same index means the same
        // day in both lists.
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
    // Both components keep the panel: the menu's DAILY REWARD button goes through MainMenuPanel,
    // while CLOSE goes through the calendar.
    calendar->DailyRewardPanel = &daily;
    m.DailyRewardPanel = &daily;

    SceneObject& reward = fullScreenPanel(canvas, "panelReward", "");
    // The pop-up is created with an empty title because the calendar uses that text for the day.
    // It is found by the child name "Title", which fullScreenPanel gives it, so the two names have
    // to stay the same.
    calendar->dayText = reward.findChild("Title")->getComponent<UiText>();
    calendar->RewardPrizeImage =
        &style::panel(reward, "RewardPrizeImage", {{0.5f, 0.4f}, {0, 0}, {360, 220}});
    // The calendar writes its own reward code here ("0" on a car day, "1000CAR9"); each day's
    // picture below carries the words a player reads, so the code itself stays out of sight.
    calendar->textReward = &ui::text(reward, "textReward", "", {{0.5f, 0.64f}, {0, 0}, {900, 60}}, 44.0f);
    calendar->textReward->gameObject().hide();
    for (int i = 0; i < DailyRewardsInterface::kDays; ++i) {
        // All the prize boxes lie on the same spot and start hidden, so one at a time is to be
        // shown. They are stored in day order in TotalRewards.
        SceneObject& prize =
            ui::box(reward, "Reward" + std::to_string(i + 1), {{0.5f, 0.4f}, {0, 0}, {900, 220}});
        prizePicture(prize, {{0.5f, 0.5f}, {0, -20}, {140, 140}}, days[i].vehicle != nullptr);
        ui::text(prize, "Prize", days[i].prize, {{0.5f, 1}, {0, -6}, {900, 50}}, 34.0f);
        // Day 2, for example, gets a grant at index 1 that calls CarNo4; for coin days nothing is
        // registered. The member pointer is copied into the lambda because `days` ends with this
        // function.
        if (auto vehicle = days[i].vehicle)
            calendar->ClaimGrants[size_t(i)] = [c, vehicle] { (c->*vehicle)(); };
        // Collecting pays nothing: it plays the click and closes the whole pop-up. `reward` refers
        // to the scene object itself, so the handler stays valid as long as that panel exists.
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
    // Built first because the next-car button and the calendar both need its `live` component
    // further down.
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
    // Loaded early, since the calendar copies this pointer when it is built.
    m->click = loadClip("click");
    m->SpeedMove = 1.0f;
    for (int i = 0; i < kAvatarFaces; ++i)
        m->TotalFaces.push_back(avatarFace(i));
    canvas.addComponent<BackKey>()->onBack = [g] { g->backKey(); };

    SceneObject& music = canvas.createChild("bgsound");
    m->bgsound = music.addComponent<AudioSource>();
    m->bgsound->group = AudioGroup::Music;
    m->bgsound->clip = loadClip(kMenuMusic);
    m->bgsound->loop = true;
    m->bgsound->volume = 0.7f;
    m->bgsound->playOnEnable = true;

    SceneObject& main = ui::box(canvas, "ThisMainMenuPanel", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    // Replaces the fixed 1280 by 720 size, so the avatar box, the coins and the next-car arrow sit
    // at the edges of the real canvas on screens of other shapes.
    main.getComponent<UiRect>()->fillParent();
    m->ThisMainMenuPanel = &main;
    avatarAndCoins(main, *m, m->PlayerFace1, m->usernametext1, m->totalscoretext1);
    // The logo is wrapped in an object of its own so that the pulse moves it without the buttons,
    // and so that the calendar can be given it separately.
    SceneObject& menuObjects = ui::box(main, "MenuObjects", {{0.5f, 0.26f}, {0, 0}, {690, 230}});
    logo(menuObjects, {{0.5f, 0.5f}, {0, 0}, {690, 690 / kLogoAspect}});
    auto* titlePulse = menuObjects.addComponent<UiAnimator>();
    titlePulse->period = 2.0f;
    titlePulse->amount = 0.04f;
    // Starts switched off; the calendar receives this animator below as MainMenuAnim.
    titlePulse->setEnabled(false);
    style::button(
        main, "NextBtn", "PLAY", {{0.5f, 0.52f}, {0, 0}, {340, 110}}, [g] { g->NextBtn(); }, Icon::Play);
    // These four arrays are read with the same index, so an entry added, moved or removed in one
    // needs the same change in the others, and the loop's count and colour cases depend on the
    // positions too.
    const char* names[] = {"SettingsBtn",    "RateUsBtn",      "MoreAppsBtn",
                           "RewardVideoBtn", "DailyRewardBtn", "ExitBtn"};
    const char* labels[] = {"SETTINGS", "RATE US", "MORE GAMES", "+300 COINS", "DAILY REWARD", "EXIT"};
    const Icon icons[] = {Icon::Settings, Icon::Star, Icon::MoreGames, Icon::Video, Icon::Gift, Icon::Exit};
    std::function<void()> handlers[] = {[g] { g->settingsonfun(); }, [g] { g->RateUsBtn(); },
                                        [g] { g->MoreApps(); },      [g] { g->RewardVideoBtn(); },
                                        [g] { g->RewardBtn(); },     [g] { g->exitbtnfun(); }};
    // Three buttons to a row, 330 apart and 300 wide. DAILY REWARD has i = 4, so it falls in the
    // second row at x = (1 - 1) * 330 = 0, in the middle.
    for (int i = 0; i < 6; ++i)
        style::button(main, names[i], labels[i],
                      {{0.5f, i < 3 ? 0.72f : 0.85f}, {float(i % 3 - 1) * 330.0f, 0}, {300, 74}}, handlers[i],
                      icons[i],
                      i == 5   ? colors::kSecondary
                      : i == 3 ? colors::kOn
                               : colors::kAccent);

    // Shows the podium's next display car.
    MMLive* live = showroom.live;
    // The lambda copies the `live` pointer, since `showroom` is a local of this function and does
    // not outlast it.
    style::button(
        main, "NextCarBtn", "", {{1, 0.4f}, {-24, 0}, {84, 110}},
        [g, live] {
            g->clicksound();
            live->nextCar();
        },
        Icon::Right);

    settingsPanel(canvas, *m);
    ratePanel(canvas, *m);
    // Success and failure close through the same method, so both messages share this handler.
    const auto ok = [g] { g->RewardSuccessAndFailOk(); };
    m->RewardSuccessPanel =
        messagePanel(inCanvas(canvas, false), "RewardSuccessPanel", "+300 COINS!", ok).root;
    m->RewardFailPanel =
        messagePanel(inCanvas(canvas, false), "RewardFailPanel", "NO VIDEO AVAILABLE, TRY AGAIN LATER", ok)
            .root;
    m->AvatarPanel = nameAndFacePrompt(
                         inCanvas(canvas, false), [g] { g->AvatarYesBtn(); }, [g] { g->AvatarNoBtn(); })
                         .root;

    DailyRewardsInterface* rewardsUi = &dailyRewardCalendar(canvas, *m);
    // For this calendar the VehicleSelectionPanel is the menu's main panel. These fields are set
    // after the calendar is built because they come from this function and not from the calendar's
    // own panels.
    rewardsUi->VehicleSelectionPanel = &main;
    rewardsUi->MenuObjects = &menuObjects;
    rewardsUi->MainMenuAnim = titlePulse;
    rewardsUi->MMLiveCars = showroom.live->MMCars;

    // The quit prompt shows the large banner. Built last, so the back key brings it over every
    // other panel of the menu (the calendar, the avatar prompt) rather than under them.
    m->ExitPanel = yesNoPrompt(
                       inCanvas(canvas, true), "ExitPanel", "QUIT SKYRAMP?", [g] { g->exityesfun(); },
                       [g] { g->exitnofun(); })
                       .root;

    m->LoadingPanel = &loadingCover(engine);
    (void)scene;
}

} // namespace skyramp::content
