#include "content/scenes/MainMenuScene.h"

#include "content/builders/Artwork.h"
#include "core/QualitySettingsAdjuster.h"
#include "menus/MainMenuPanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sky.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace skyramp::content {

namespace {

using ui::Place;
constexpr glm::vec4 kGold{1.0f, 0.82f, 0.15f, 1.0f};
constexpr glm::vec4 kDim{0.3f, 0.3f, 0.35f, 1.0f};
constexpr glm::vec4 kBox{0.03f, 0.05f, 0.1f, 0.6f};
constexpr glm::vec4 kOff{0.55f, 0.22f, 0.2f, 1.0f};

SceneObject& popup(SceneObject& canvas, const char* name, const char* title) {
    SceneObject& p = ui::panel(canvas, name, {0.02f, 0.04f, 0.09f, 0.9f});
    ui::text(p, "Title", title, {{0.5f, 0.14f}, {0, 0}, {1000, 90}}, 60.0f, kGold);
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
    UiImage& tick = ui::image(button, "Selected", {{1, 0}, {-12, 12}, {22, 22}}, kGold);
    tick.sprite = sprites::circle();
    tick.raycastTarget = false;
    return tick.gameObject();
}

void avatarAndCoins(SceneObject& parent, MainMenuPanel& m, UiImage*& face, UiText*& name, UiText*& coins) {
    SceneObject& avatar = ui::image(parent, "AvatarBox", {{0, 0}, {20, 16}, {260, 70}}, kBox).gameObject();
    face = &ui::image(avatar, "PlayerFace", {{0, 0.5f}, {8, 0}, {58, 58}}, {1, 1, 1, 1});
    face->sprite = sprites::circle();
    name = &ui::text(avatar, "usernametext", "Guest", {{0, 0.5f}, {80, 0}, {170, 50}}, 26.0f);
    name->alignX = TextAlignX::Left;
    MainMenuPanel* g = &m;
    avatar.addComponent<Button>()->onClick = [g] { g->AvatarBtn(); };
    SceneObject& coinBox = ui::image(parent, "CoinBox", {{1, 0}, {-20, 16}, {230, 70}}, kBox).gameObject();
    UiImage& coin = ui::image(coinBox, "CoinIcon", {{0, 0.5f}, {14, 0}, {46, 46}}, kGold);
    coin.sprite = sprites::circle();
    coins = &ui::text(coinBox, "totalscoretext", "0$", {{0.5f, 0.5f}, {26, 0}, {150, 60}}, 34.0f);
}

void settingsPanel(SceneObject& canvas, MainMenuPanel& m) {
    MainMenuPanel* g = &m;
    SceneObject& panel = popup(canvas, "SettingPanel", "SETTINGS");
    auto row = [&](const char* text, float y) {
        ui::text(panel, std::string(text) + "Label", text, {{0.5f, y}, {-330, 0}, {260, 60}}, 34.0f);
    };
    row("SOUND", 0.28f);
    m.soundon = &ui::button(panel, "soundon", "SOUND ON", {{0.5f, 0.28f}, {-80, 0}, {240, 64}}, [g] {
                     g->soundonbtn();
                 }).gameObject();
    Button& off = ui::button(panel, "soundoff", "SOUND OFF", {{0.5f, 0.28f}, {-80, 0}, {240, 64}},
                             [g] { g->soundoffbtn(); });
    off.gameObject().getComponent<UiImage>()->color = kOff;
    off.gameObject().hide();
    m.soundoff = &off.gameObject();
    m.soundslider = &ui::slider(panel, "soundslider", {{0.5f, 0.28f}, {220, 0}, {300, 40}}, 0.0f, 1.0f, 1.0f);
    m.soundslider->onValueChanged = [g](float) { g->SoundUpdateBtn(); };

    row("SHADOWS", 0.41f);
    m.shawdoOn = &ui::button(panel, "shawdoOn", "SHADOWS ON", {{0.5f, 0.41f}, {-80, 0}, {240, 64}}, [g] {
                      g->ShawdoOnBtn();
                  }).gameObject();
    Button& shOff = ui::button(panel, "shawdoOff", "SHADOWS OFF", {{0.5f, 0.41f}, {-80, 0}, {240, 64}},
                               [g] { g->ShawdoOffBtn(); });
    shOff.gameObject().getComponent<UiImage>()->color = kOff;
    shOff.gameObject().hide();
    m.shawdoOff = &shOff.gameObject();

    row("QUALITY", 0.54f);
    Button& low = ui::button(panel, "LowButton", "LOW", {{0.5f, 0.54f}, {-80, 0}, {170, 64}},
                             [g] { g->lowqualityfun(); });
    Button& mid = ui::button(panel, "MediumButton", "MEDIUM", {{0.5f, 0.54f}, {110, 0}, {170, 64}},
                             [g] { g->mediumqualityfun(); });
    Button& high = ui::button(panel, "HighButton", "HIGH", {{0.5f, 0.54f}, {300, 0}, {170, 64}},
                              [g] { g->highqualityfun(); });
    m.lowquality = &marker(low.gameObject());
    m.mediumquality = &marker(mid.gameObject());
    m.highquality = &marker(high.gameObject());
    m.lowquality->hide();
    m.mediumquality->hide();

    row("CONTROLS", 0.67f);
    Button& touch = ui::button(panel, "TouchButton", "BUTTONS", {{0.5f, 0.67f}, {-80, 0}, {170, 64}},
                               [g] { g->touchbtnfun(); });
    Button& wheel = ui::button(panel, "SteeringButton", "WHEEL", {{0.5f, 0.67f}, {110, 0}, {170, 64}},
                               [g] { g->steeringbtnfun(); });
    Button& tilt = ui::button(panel, "TiltButton", "TILT", {{0.5f, 0.67f}, {300, 0}, {170, 64}},
                              [g] { g->tiltbtnfun(); });
    m.touch = &marker(touch.gameObject());
    m.steering = &marker(wheel.gameObject());
    m.tilt = &marker(tilt.gameObject());

    ui::button(panel, "SaveSettings", "SAVE", {{0.5f, 0.85f}, {-150, 0}, {260, 76}},
               [g] { g->savesettingfun(); });
    ui::button(panel, "CloseSettings", "CLOSE", {{0.5f, 0.85f}, {150, 0}, {260, 76}},
               [g] { g->settingsoffbtn(); });
    m.SettingPanel = &panel;
}

void ratePanel(SceneObject& canvas, MainMenuPanel& m) {
    MainMenuPanel* g = &m;
    SceneObject& rate = popup(canvas, "RateUsPanel", "ENJOYING SKYRAMP? RATE US!");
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
        m.RateUsStars[size_t(i)] = &star(pick.gameObject(), "Lit", {{0.5f, 0.5f}, {0, 0}, {100, 100}}, kGold);
        m.RateUsStars[size_t(i)]->hide();
    }
    m.AnimatedStars = &animated;
    m.OpenStars = &open;
    m.RateUsAnimator = pulse;
    m.RateNow = &ui::button(rate, "RateNow", "RATE NOW", {{0.5f, 0.68f}, {0, 0}, {280, 80}}, [g] {
                     g->RateUsNow();
                 }).gameObject();
    m.RateLater = &ui::button(rate, "RateLater", "LATER", {{0.5f, 0.68f}, {0, 0}, {280, 80}}, [g] {
                       g->RateUsLater();
                   }).gameObject();
    m.RateNow->hide();
    m.RateLater->hide();
    m.RateUsPanel = &rate;
}

SceneObject& messagePanel(SceneObject& canvas, const char* name, const char* message, MainMenuPanel& m) {
    MainMenuPanel* g = &m;
    SceneObject& p = popup(canvas, name, message);
    ui::button(p, "OkButton", "OK", {{0.5f, 0.6f}, {0, 0}, {220, 80}}, [g] { g->RewardSuccessAndFailOk(); });
    return p;
}

} // namespace

void buildMainMenuScene(Engine& engine, Scene& scene) {
    SceneObject& world = engine.createObject("World");
    world.createChild("Camera").addComponent<Camera>();
    world.createChild("Sun").addComponent<DirectionalLight>();
    RenderSystem::of(engine).setSkyMaterial(makeSkyMaterial(SkyLocation::NewYork));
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
    m->bgsound->clip = loadClip("music-drive");
    m->bgsound->loop = true;
    m->bgsound->volume = 0.7f;
    m->bgsound->playOnEnable = true;

    SceneObject& main = ui::box(canvas, "ThisMainMenuPanel", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    main.getComponent<UiRect>()->fillParent();
    m->ThisMainMenuPanel = &main;
    avatarAndCoins(main, *m, m->PlayerFace1, m->usernametext1, m->totalscoretext1);
    ui::text(main, "Title", "SKYRAMP", {{0.5f, 0.26f}, {0, 0}, {1000, 150}}, 120.0f, kGold);
    ui::button(main, "NextBtn", "PLAY", {{0.5f, 0.52f}, {0, 0}, {340, 110}}, [g] { g->NextBtn(); });
    const char* names[] = {"SettingsBtn",    "RateUsBtn",      "MoreAppsBtn",
                           "RewardVideoBtn", "DailyRewardBtn", "ExitBtn"};
    const char* labels[] = {"SETTINGS", "RATE US", "MORE GAMES", "+300 COINS", "DAILY REWARD", "EXIT"};
    std::function<void()> handlers[] = {[g] { g->settingsonfun(); }, [g] { g->RateUsBtn(); },
                                        [g] { g->MoreApps(); },      [g] { g->RewardVideoBtn(); },
                                        [g] { g->RewardBtn(); },     [g] { g->exitbtnfun(); }};
    for (int i = 0; i < 6; ++i)
        ui::button(main, names[i], labels[i],
                   {{0.5f, i < 3 ? 0.72f : 0.85f}, {float(i % 3 - 1) * 330.0f, 0}, {300, 74}}, handlers[i]);

    settingsPanel(canvas, *m);
    ratePanel(canvas, *m);
    m->RewardSuccessPanel = &messagePanel(canvas, "RewardSuccessPanel", "+300 COINS!", *m);
    m->RewardFailPanel = &messagePanel(canvas, "RewardFailPanel", "NO VIDEO AVAILABLE, TRY AGAIN LATER", *m);

    SceneObject& exit = popup(canvas, "ExitPanel", "QUIT SKYRAMP?");
    ui::button(exit, "ExitYes", "YES", {{0.5f, 0.55f}, {-170, 0}, {280, 84}}, [g] { g->exityesfun(); });
    ui::button(exit, "ExitNo", "NO", {{0.5f, 0.55f}, {170, 0}, {280, 84}}, [g] { g->exitnofun(); });
    m->ExitPanel = &exit;

    SceneObject& avatar = popup(canvas, "AvatarPanel", "CHANGE YOUR NAME AND FACE?");
    ui::button(avatar, "AvatarYes", "YES", {{0.5f, 0.55f}, {-170, 0}, {280, 84}}, [g] { g->AvatarYesBtn(); });
    ui::button(avatar, "AvatarNo", "NO", {{0.5f, 0.55f}, {170, 0}, {280, 84}}, [g] { g->AvatarNoBtn(); });
    m->AvatarPanel = &avatar;

    // The daily rewards calendar comes with its own controls; until then the panel says so.
    SceneObject& daily = popup(canvas, "DailyRewardPanel", "DAILY REWARDS");
    avatarAndCoins(daily, *m, m->PlayerFace2, m->usernametext2, m->totalscoretext2);
    ui::text(daily, "Soon", "A NEW REWARD EVERY DAY FOR TEN DAYS", {{0.5f, 0.45f}, {0, 0}, {1000, 60}},
             40.0f);
    ui::button(daily, "CloseDaily", "CLOSE", {{0.5f, 0.7f}, {0, 0}, {260, 80}}, [g, &daily, &main] {
        g->clicksound();
        daily.hide();
        main.show();
    });
    m->DailyRewardPanel = &daily;

    SceneObject& loading = ui::panel(canvas, "LoadingPanel", {0, 0, 0, 1});
    ui::text(loading, "Loading", "LOADING...", {{0.5f, 0.5f}, {0, 0}, {600, 80}}, 50.0f);
    loading.hide();
    m->LoadingPanel = &loading;
    (void)scene;
}

} // namespace skyramp::content
