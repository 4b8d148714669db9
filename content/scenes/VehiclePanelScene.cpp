#include "content/scenes/VehiclePanelScene.h"

#include <cmath>

#include "BuildConfig.h"
#include "content/builders/Artwork.h"
#include "content/builders/BannerClearance.h"
#include "content/builders/PlayerName.h"
#include "content/builders/VehicleResources.h"
#include "content/scenes/ShowroomWorld.h"
#include "core/SavedKeys.h"
#include "menus/Rotate.h"
#include "menus/VehicleSelectionPanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shapes.h"
#include "platform/render/Sky.h"
#include "platform/render/VehicleModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/VehicleData.h"

namespace skyramp::content {

namespace {

using ui::Place;
constexpr glm::vec4 kTitle{1.0f, 0.85f, 0.1f, 1.0f};
constexpr glm::vec4 kOn{0.2f, 0.65f, 0.3f, 1.0f};
constexpr glm::vec4 kOff{0.65f, 0.22f, 0.2f, 1.0f};
constexpr glm::vec4 kDim{0.3f, 0.32f, 0.38f, 1.0f};

// Prices in coins, rising with the vehicles' performance; vehicle 0 is the free starter.
constexpr int kPrices[keys::kGarageVehicles] = {0,    1000, 1500, 2500,  3500,  4500,
                                                6000, 7000, 8500, 10000, 12500, 15000};

// The ranges of the four bars: the best garage vehicle nearly fills each.
struct BarRange {
    const char* title;
    float max;
};
constexpr BarRange kSpeedBar{"SPEED", 160.0f};
constexpr BarRange kBrakeBar{"BRAKE", 15.0f};
constexpr BarRange kAccelBar{"ACCELERATION", 12.0f};
constexpr BarRange kGripBar{"GRIP", 3.0f};

float roundTo(float value, float step) {
    return std::round(value / step) * step;
}

// Writes the shown vehicle's name on the garage's name plate when the vehicle is shown.
class Nameplate : public Component {
public:
    UiText* plate = nullptr;
    std::string name;
    void onEnable() override {
        if (plate)
            plate->setText(name);
    }
};

SceneObject& popup(Engine& engine, const char* name, const char* title, int order,
                   glm::vec2 size = {720, 380}) {
    SceneObject& c = ui::canvas(engine, name, order);
    ui::panel(c, "Backdrop", ui::colors::kModal);
    // Prompts centre right of the bottom-left banners (leaving the garage shows the large one).
    UiImage& box = ui::image(clearOfBottomLeftBanners(c), "Box", {{0.5f, 0.5f}, {0, 0}, size},
                             {0.07f, 0.09f, 0.15f, 0.97f});
    box.sprite = sprites::circle(); // rounded look
    box.slice = 24.0f;
    ui::text(box.gameObject(), "Title", title, {{0.5f, 0}, {0, 30}, {size.x - 40, 70}}, 40.0f, kTitle).wrap =
        true;
    c.hide();
    return box.gameObject();
}

// The canvas a popup's box belongs to: what shows and hides the popup.
SceneObject& popupCanvas(SceneObject& box) {
    SceneObject* o = &box;
    while (o->parent())
        o = o->parent();
    return *o;
}

void twoButtons(SceneObject& box, const char* yes, const char* no, std::function<void()> onYes,
                std::function<void()> onNo) {
    ui::button(box, "YesButton", yes, {{0.5f, 1}, {-140, -40}, {240, 80}}, std::move(onYes));
    ui::button(box, "NoButton", no, {{0.5f, 1}, {140, -40}, {240, 80}}, std::move(onNo));
}

SceneObject& pill(SceneObject& parent, const char* name, const char* label, glm::vec4 color) {
    UiImage& p = ui::image(parent, name, {{0.5f, 0.5f}, {0, 0}, {212, 48}}, color);
    p.raycastTarget = false;
    ui::text(p.gameObject(), "Text", label, {{0.5f, 0.5f}, {0, 0}, {212, 48}}, 28.0f);
    return p.gameObject();
}

SceneObject& marker(SceneObject& button) {
    UiImage& tick = ui::image(button, "Selected", {{1, 0}, {-10, 10}, {22, 22}}, kTitle);
    tick.sprite = sprites::circle();
    tick.raycastTarget = false;
    tick.gameObject().hide();
    return tick.gameObject();
}

void statBar(SceneObject& panel, const BarRange& range, int row, Slider*& slider, UiText*& value) {
    const float y = 110.0f + 78.0f * float(row);
    UiText& title = ui::text(panel, std::string(range.title) + "Title", range.title,
                             {{0, 0}, {24, y}, {220, 34}}, 24.0f, {0.8f, 0.85f, 0.95f, 1.0f});
    title.alignX = TextAlignX::Left;
    value = &ui::text(panel, std::string(range.title) + "Value", "0", {{1, 0}, {-24, y}, {200, 34}}, 24.0f);
    value->alignX = TextAlignX::Right;
    slider = &ui::slider(panel, std::string(range.title) + "Bar", {{0, 0}, {24, y + 36}, {372, 26}}, 0.0f,
                         range.max, 0.0f);
    slider->interactable = false; // the bars show, they take no input
    if (SceneObject* handle = slider->gameObject().findChild("Handle"))
        handle->hide();
}

void showroom(Engine& engine, VehicleSelectionPanel& panel, UiText& nameplate) {
    SceneObject& sun = engine.createObject("Sun");
    sun.setEulerAngles({45, 30, 0});
    sun.addComponent<DirectionalLight>();
    RenderSystem::of(engine).setSkyMaterial(makeSkyMaterial(SkyLocation::Dubai));

    SceneObject& stage = engine.createObject("Showroom");
    buildShowroomFloor(stage, 4.5f, {0.32f, 0.3f, 0.28f, 1});

    SceneObject& spin = stage.createChild("DisplayVehicles");
    spin.setLocalEulerAngles({0, 210, 0});

    // The camera orbits the vehicle on show; dragging turns it faster and zooms in.
    SceneObject& camera = engine.createObject("Main Camera");
    camera.addComponent<Camera>()->fieldOfView = Rotate::kFieldOfView;
    camera.setPosition({-2.5f, 2.6f, -8.6f});
    camera.lookAt({-2.5f, 0.4f, 0.0f});
    camera.addComponent<Rotate>()->vehicleRoot = &spin;

    auto data = loadVehicleDirectory(vehicleContentDirectory());
    for (int i = 0; i < keys::kGarageVehicles; ++i) {
        const std::string name = "Car" + std::to_string(i);
        SceneObject& car = spin.createChild(name);
        VehicleData vehicle;
        if (auto found = data.find(name); found != data.end())
            vehicle = found->second;
        buildVehicleModel(car, vehicleLook(vehicle));
        auto* plate = car.addComponent<Nameplate>();
        plate->plate = &nameplate;
        plate->name = vehicle.displayName.empty() ? name : vehicle.displayName;
        car.hide();
        panel.totalcar.push_back(&car);
        panel.carprices.push_back(kPrices[i]);
        const float mass = std::max(1.0f, vehicle.mass);
        panel.maxspeed.push_back(std::round(vehicle.engine.topSpeed * 0.621371f));
        panel.maxbrake.push_back(roundTo(vehicle.brakes.force / mass, 0.1f));
        panel.maxaccel.push_back(roundTo(vehicle.engine.force / mass, 0.1f));
        panel.maxgrip.push_back(roundTo((vehicle.tyres.frontGrip + vehicle.tyres.rearGrip) / 2, 0.01f));
    }
}

void topBar(SceneObject& c, VehicleSelectionPanel& panel) {
    VehicleSelectionPanel* p = &panel;
    ui::image(c, "TopBar", {{0.5f, 0}, {0, 0}, {1280, 92}}, {0.03f, 0.05f, 0.1f, 0.82f}).raycastTarget =
        false;
    ui::button(c, "BackButton", "BACK", {{0, 0}, {20, 14}, {150, 64}}, [p] { p->BackBtn(); });

    Button& avatar =
        ui::button(c, "AvatarButton", "", {{0, 0}, {186, 14}, {290, 64}}, [p] { p->AvatarBtn(); });
    avatar.gameObject().getComponent<UiImage>()->color = {0.12f, 0.16f, 0.26f, 1};
    panel.UserProfile1 =
        &ui::image(avatar.gameObject(), "UserProfile1", {{0, 0.5f}, {8, 0}, {50, 50}}, {1, 1, 1, 1});
    panel.UserProfile1->sprite = sprites::circle();
    panel.UserProfile1->raycastTarget = false;
    panel.usernametext = &ui::text(avatar.gameObject(), "usernametext", kDefaultPlayerName,
                                   {{0, 0.5f}, {68, 0}, {210, 50}}, 28.0f);
    panel.usernametext->alignX = TextAlignX::Left;
    for (int i = 0; i < kAvatarFaces; ++i)
        panel.totalface.push_back(avatarFace(i));

    ui::text(c, "Title", "GARAGE", {{0.5f, 0}, {0, 12}, {300, 68}}, 52.0f, kTitle);

    UiImage& coins = ui::image(c, "Coins", {{1, 0}, {-190, 14}, {230, 64}}, {0.12f, 0.16f, 0.26f, 1});
    UiImage& coin = ui::image(coins.gameObject(), "CoinIcon", {{0, 0.5f}, {10, 0}, {44, 44}}, kTitle);
    coin.sprite = coinSprite();
    panel.totalscoretext =
        &ui::text(coins.gameObject(), "totalscoretext", "0$", {{1, 0.5f}, {-14, 0}, {160, 50}}, 32.0f);
    panel.totalscoretext->alignX = TextAlignX::Right;
    ui::button(c, "SettingsButton", "SETTINGS", {{1, 0}, {-20, 14}, {160, 64}}, [p] { p->settingsonfun(); });
}

void statsPanel(SceneObject& c, VehicleSelectionPanel& panel, UiText*& nameplate) {
    UiImage& box = ui::image(c, "Stats", {{0, 0}, {24, 116}, {420, 430}}, ui::colors::kPanel);
    box.raycastTarget = false;
    SceneObject& s = box.gameObject();
    nameplate = &ui::text(s, "VehicleName", "", {{0.5f, 0}, {0, 22}, {380, 56}}, 40.0f, kTitle);
    statBar(s, kSpeedBar, 0, panel.speedslider, panel.speedtext);
    statBar(s, kBrakeBar, 1, panel.brakeslider, panel.braketext);
    statBar(s, kAccelBar, 2, panel.accelslider, panel.acceltext);
    statBar(s, kGripBar, 3, panel.gripslider, panel.griptext);
}

void browseAndBuy(SceneObject& c, VehicleSelectionPanel& panel) {
    VehicleSelectionPanel* p = &panel;
    panel.leftbtn = &ui::button(c, "leftbtn", "<", {{0, 0.5f}, {480, -10}, {90, 120}}, [p] {
                         p->leftbtfun();
                     }).gameObject();
    panel.rightbtn = &ui::button(c, "rightbtn", ">", {{1, 0.5f}, {-24, -10}, {90, 120}}, [p] {
                          p->rightfun();
                      }).gameObject();

    UiImage& lock = ui::image(c, "lockimg", {{0, 1}, {24, -92}, {200, 70}}, kOff);
    lock.raycastTarget = false;
    ui::text(lock.gameObject(), "Text", "LOCKED", {{0.5f, 0.5f}, {0, 0}, {200, 60}}, 32.0f);
    panel.lockimg = &lock.gameObject();
    UiImage& price = ui::image(c, "Price", {{0, 1}, {240, -92}, {204, 70}}, ui::colors::kPanel);
    price.raycastTarget = false;
    panel.buypricetext =
        &ui::text(price.gameObject(), "buypricetext", "0$", {{0.5f, 0.5f}, {0, 0}, {200, 60}}, 38.0f, kTitle);

    Button& buy =
        ui::button(c, "buybtn", "BUY", {{0.5f, 1}, {100, -40}, {260, 84}}, [p] { p->showunlockpanel(); });
    buy.gameObject().getComponent<UiImage>()->color = kOn;
    panel.buybtn = &buy.gameObject();
    panel.selectbtn = &ui::button(c, "selectbtn", "SELECT", {{0.5f, 1}, {100, -40}, {260, 84}}, [p] {
                           p->nextbtnfun();
                       }).gameObject();
    ui::button(c, "NextButton", "NEXT", {{1, 1}, {-24, -40}, {240, 84}}, [p] { p->nextbtnfun(); });
    ui::button(c, "RateButton", "RATE US", {{0, 1}, {24, -14}, {200, 60}}, [p] { p->rateuspanelfun(); });
    ui::button(c, "ExitButton", "EXIT", {{0, 1}, {240, -14}, {204, 60}}, [p] { p->exitbtnfun(); });
}

void prompts(Engine& engine, VehicleSelectionPanel& panel) {
    VehicleSelectionPanel* p = &panel;
    SceneObject& unlock = popup(engine, "carunlockpanel", "BUY THIS VEHICLE?", 8);
    twoButtons(
        unlock, "BUY", "NO", [p] { p->unlockyesfun(); }, [p] { p->unlocknofun(); });
    panel.carunlockpanel = &popupCanvas(unlock);

    SceneObject& cash = popup(engine, "insufficientcashpanel", "NOT ENOUGH COINS", 8);
    ui::text(cash, "Message", "Finish levels to earn more coins.", {{0.5f, 0.5f}, {0, -20}, {640, 60}},
             30.0f);
    ui::button(cash, "OkButton", "OK", {{0.5f, 1}, {0, -40}, {240, 80}}, [p] { p->insufficientok(); });
    panel.insufficientcashpanel = &popupCanvas(cash);

    SceneObject& exit = popup(engine, "exitpanel", "QUIT THE GAME?", 10);
    twoButtons(
        exit, "YES", "NO", [p] { p->exityesfun(); }, [p] { p->exitnofun(); });
    panel.exitpanel = &popupCanvas(exit);

    SceneObject& avatar = popup(engine, "AvatarPanel", "CHANGE YOUR NAME AND FACE?", 8);
    twoButtons(
        avatar, "YES", "NO", [p] { p->AvatarYesBtn(); }, [p] { p->AvatarNoBtn(); });
    panel.AvatarPanel = &popupCanvas(avatar);

    SceneObject& rate = popup(engine, "rateuspanel", "ENJOYING SKYRAMP? RATE US!", 8, {760, 420});
    void (VehicleSelectionPanel::*stars[])() = {
        &VehicleSelectionPanel::star1btnfun, &VehicleSelectionPanel::star2btnfun,
        &VehicleSelectionPanel::star3btnfun, &VehicleSelectionPanel::star4btnfun,
        &VehicleSelectionPanel::star5btnfun};
    for (int k = 0; k < 5; ++k) {
        Button& star =
            ui::button(rate, "Star" + std::to_string(k + 1), "",
                       {{0.5f, 0.5f}, {(k - 2) * 110.0f, -10}, {90, 90}}, [p, s = stars[k]] { (p->*s)(); });
        UiImage& look = *star.gameObject().getComponent<UiImage>();
        starShaped(look);
        look.color = kDim;
        UiImage& lit = ui::image(star.gameObject(), "Lit", {{0.5f, 0.5f}, {0, 0}, {76, 76}}, kTitle);
        lit.sprite = starSprite();
        lit.raycastTarget = false;
        lit.gameObject().hide();
        panel.totalrateus[size_t(k)] = &lit.gameObject();
    }
    panel.rateusnow = &ui::button(rate, "rateusnow", "RATE NOW", {{0.5f, 1}, {-140, -36}, {240, 80}},
                                  [p] { p->ratenowbtnfun(); });
    panel.rateusnow->interactable = false;
    ui::button(rate, "LaterButton", "LATER", {{0.5f, 1}, {140, -36}, {240, 80}},
               [p] { p->rateuslaterbtnfun(); });
    panel.rateuspanel = &popupCanvas(rate);
}

void settingsPanel(Engine& engine, VehicleSelectionPanel& panel) {
    VehicleSelectionPanel* p = &panel;
    SceneObject& s = popup(engine, "settingpanel", "SETTINGS", 9, {900, 600});
    auto label = [&](const char* text, float y) {
        ui::text(s, std::string(text) + "Label", text, {{0, 0}, {40, y}, {220, 64}}, 30.0f).alignX =
            TextAlignX::Left;
    };
    label("SOUND", 120);
    Button& sound =
        ui::button(s, "SoundButton", "", {{0, 0}, {260, 120}, {240, 64}}, [p] { p->soundbtnfun(); });
    panel.soundonimg = &pill(sound.gameObject(), "soundonimg", "ON", kOn);
    panel.soundoffimg = &pill(sound.gameObject(), "soundoffimg", "OFF", kOff);
    panel.soundoffimg->hide();
    panel.soundslider = &ui::slider(s, "soundslider", {{0, 0}, {540, 132}, {320, 40}}, 0.0f, 1.0f, 1.0f);

    label("SHADOWS", 210);
    Button& shadow =
        ui::button(s, "ShadowButton", "", {{0, 0}, {260, 210}, {240, 64}}, [p] { p->shawdobtnfun(); });
    panel.onshawdo = &pill(shadow.gameObject(), "onshawdo", "ON", kOn);
    panel.offshawdo = &pill(shadow.gameObject(), "offshawdo", "OFF", kOff);
    panel.offshawdo->hide();

    label("QUALITY", 300);
    panel.lowquality = &marker(ui::button(s, "LowButton", "LOW", {{0, 0}, {260, 300}, {190, 64}}, [p] {
                                   p->lowqualityfun();
                               }).gameObject());
    panel.mediumquality =
        &marker(ui::button(s, "MediumButton", "MEDIUM", {{0, 0}, {460, 300}, {190, 64}}, [p] {
                    p->mediumqualityfun();
                }).gameObject());
    panel.highquality = &marker(ui::button(s, "HighButton", "HIGH", {{0, 0}, {660, 300}, {190, 64}}, [p] {
                                    p->highqualityfun();
                                }).gameObject());

    label("CONTROLS", 390);
    panel.touch = &marker(ui::button(s, "TouchButton", "BUTTONS", {{0, 0}, {260, 390}, {190, 64}}, [p] {
                              p->touchbtnfun();
                          }).gameObject());
    panel.steering = &marker(ui::button(s, "SteeringButton", "WHEEL", {{0, 0}, {460, 390}, {190, 64}}, [p] {
                                 p->steeringbtnfun();
                             }).gameObject());
    panel.tilt = &marker(ui::button(s, "TiltButton", "TILT", {{0, 0}, {660, 390}, {190, 64}}, [p] {
                             p->tiltbtnfun();
                         }).gameObject());

    ui::button(s, "SaveSettings", "SAVE", {{0.5f, 1}, {-140, -36}, {240, 76}}, [p] { p->savesettingfun(); });
    ui::button(s, "CloseSettings", "CLOSE", {{0.5f, 1}, {140, -36}, {240, 76}}, [p] { p->settingsoffbtn(); });
    panel.settingpanel = &popupCanvas(s);
}

} // namespace

void buildVehiclePanelScene(Engine& engine, Scene& scene) {
    SceneObject& root = engine.createObject(scene.name());
    root.addComponent<AudioSource>(); // the click is played here
    auto* panel = root.addComponent<VehicleSelectionPanel>();
    panel->click = loadClip("click");
    panel->ratelink = build::kStoreUrl;

    SceneObject& music = root.createChild("bgsound");
    panel->bgsound = music.addComponent<AudioSource>();
    panel->bgsound->group = AudioGroup::Music;
    panel->bgsound->clip = loadClip("music-menu");
    panel->bgsound->loop = true;
    panel->bgsound->playOnEnable = true;

    SceneObject& main = ui::canvas(engine, "vehiclepanel");
    panel->vehiclepanel = &main;
    UiText* nameplate = nullptr;
    statsPanel(main, *panel, nameplate);
    topBar(main, *panel);
    browseAndBuy(main, *panel);
    showroom(engine, *panel, *nameplate);
    prompts(engine, *panel);
    settingsPanel(engine, *panel);

    SceneObject& loading = ui::canvas(engine, "loadingpanel", 20);
    ui::panel(loading, "Cover", {0, 0, 0, 1});
    ui::text(loading, "Loading", "LOADING...", {{0.5f, 0.5f}, {0, 0}, {600, 80}}, 50.0f);
    loading.hide();
    panel->loadingpanel = &loading;
}

} // namespace skyramp::content
