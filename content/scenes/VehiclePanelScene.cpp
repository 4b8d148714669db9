/*
 * Builds the garage screen in code around one VehicleSelectionPanel, which holds the handlers and
 * the widget pointers. Each helper makes one part of the screen, stores its widgets in that panel
 * and binds the buttons to the panel's methods. The display vehicles, their prices and their
 * figures go into parallel lists indexed by vehicle number. Order matters in one place:
 * statsPanel() creates the name text that showroom() then hands to the vehicles. Prompts and
 * settings get canvases of their own over the main one.
 */
#include "content/scenes/VehiclePanelScene.h"

#include <cmath>

#include "BuildConfig.h"
#include "content/builders/Artwork.h"
#include "content/builders/BannerClearance.h"
#include "content/builders/LoadingCover.h"
#include "content/builders/MusicClips.h"
#include "content/builders/PlayerName.h"
#include "content/builders/Prompts.h"
#include "content/builders/SettingsPanel.h"
#include "content/builders/Stars.h"
#include "content/builders/UiStyle.h"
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
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/VehicleData.h"

namespace skyramp::content {

namespace {

using ui::Place;
namespace colors = style::colors;
constexpr glm::vec4 kOn = colors::kOn;
constexpr glm::vec4 kOff = colors::kOff;

// Prices in coins, rising with the vehicles' performance; vehicle 0 is the free starter.
constexpr int kPrices[keys::kGarageVehicles] = {0,    1000, 1500, 2500,  3500,  4500,
                                                6000, 7000, 8500, 10000, 12500, 15000};

// The ranges of the four bars: the best garage vehicle nearly fills each.
struct BarRange {
    const char* title;
    // The slider's upper end, in the same unit as the figures that showroom() computes.
    float max;
};
// In miles per hour, matching the conversion in showroom().
constexpr BarRange kSpeedBar{"SPEED", 160.0f};
// Force divided by mass, as is the acceleration bar below, so a heavy vehicle needs more force to
// fill it.
constexpr BarRange kBrakeBar{"BRAKE", 15.0f};
constexpr BarRange kAccelBar{"ACCELERATION", 12.0f};
constexpr BarRange kGripBar{"GRIP", 3.0f};

// Rounds to the nearest multiple of step, which must not be zero: 9.87 with a step of 0.1 becomes
// 99 steps, or 9.9.
float roundTo(float value, float step) {
    return std::round(value / step) * step;
}

// Writes the shown vehicle's name on the garage's name plate when the vehicle is shown.
class Nameplate : public Component {
public:
    // One text shared by the whole row of vehicles and not owned here. It is null until showroom()
    // sets it just after adding the component, hence the check in onEnable().
    UiText* plate = nullptr;
    std::string name;
    void onEnable() override {
        if (plate)
            plate->setText(name);
    }
};

// Lays out one title, figure and bar, and passes the slider and the figure's text back through the
// reference parameters. Both start at zero. Rows are 78 apart: row 2 has its text at 110 + 156 =
// 266 and its bar 36 lower, at 302.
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
    // A handle would suggest that the bar can be dragged.
    if (SceneObject* handle = slider->gameObject().findChild("Handle"))
        handle->hide();
}

// Expects the panel's lists to be empty, since each vehicle's index is simply the order in which
// it is pushed. The name text must live as long as the vehicles, because each keeps a pointer to
// it.
void showroom(Engine& engine, VehicleSelectionPanel& panel, UiText& nameplate) {
    SceneObject& sun = engine.createObject("Sun");
    sun.setEulerAngles({45, 30, 0});
    sun.addComponent<DirectionalLight>();
    // Without a render system the sky is skipped and the rest is still built.
    if (RenderSystem* renderer = RenderSystem::in(engine))
        renderer->setSkyMaterial(makeSkyMaterial(SkyLocation::Dubai));

    SceneObject& stage = engine.createObject("Showroom");
    buildShowroomFloor(stage, 4.5f, {0.32f, 0.3f, 0.28f, 1});

    SceneObject& spin = stage.createChild("DisplayVehicles");
    spin.setLocalEulerAngles({0, 210, 0});

    // The camera orbits the vehicle on show; dragging turns it faster and zooms in.
    SceneObject& camera = engine.createObject("Main Camera");
    camera.addComponent<Camera>()->fieldOfView = Rotate::kFieldOfView;
    // Position and target share x = -2.5, so the camera starts out looking straight along z,
    // tilted down about 14 degrees. The vehicles stand around x = 0 and therefore appear off to
    // one side rather than in the centre.
    camera.setPosition({-2.5f, 2.6f, -8.6f});
    camera.lookAt({-2.5f, 0.4f, 0.0f});
    // Rotate is given the parent of the display vehicles, not a single one, so it need not change
    // when another vehicle is shown.
    camera.addComponent<Rotate>()->vehicleRoot = &spin;

    auto data = loadVehicleDirectory(vehicleContentDirectory());
    for (int i = 0; i < keys::kGarageVehicles; ++i) {
        const std::string name = "Car" + std::to_string(i);
        SceneObject& car = spin.createChild(name);
        // A vehicle with no entry in the directory keeps the default data. It still gets a model
        // and a place in each list, so the indices stay in step.
        VehicleData vehicle;
        if (auto found = data.find(name); found != data.end())
            vehicle = found->second;
        buildVehicleModel(car, vehicleLook(vehicle));
        auto* plate = car.addComponent<Nameplate>();
        plate->plate = &nameplate;
        // Falls back to the object's name, such as "Car3", when the data gives no display name.
        plate->name = vehicle.displayName.empty() ? name : vehicle.displayName;
        // The vehicles start hidden; showing one later enables its Nameplate, which writes the
        // name.
        car.hide();
        panel.totalcar.push_back(&car);
        // kPrices is sized by kGarageVehicles, so raising that count without adding prices would
        // compile and make the new vehicles cost 0.
        panel.carprices.push_back(kPrices[i]);
        // Keeps a zero or tiny mass from dividing the forces below by zero or blowing up the
        // figures.
        const float mass = std::max(1.0f, vehicle.mass);
        // Converts kilometres to miles per hour and rounds to a whole number: 250 becomes 155.
        panel.maxspeed.push_back(std::round(vehicle.engine.topSpeed * 0.621371f));
        // A force of 18000 on a mass of 1500 gives 12.0, which fills four fifths of the brake bar.
        panel.maxbrake.push_back(roundTo(vehicle.brakes.force / mass, 0.1f));
        panel.maxaccel.push_back(roundTo(vehicle.engine.force / mass, 0.1f));
        // The mean of both axles: 2.4 in front and 2.5 at the rear give 2.45. The finer step suits
        // this bar's short range of 3.
        panel.maxgrip.push_back(roundTo((vehicle.tyres.frontGrip + vehicle.tyres.rearGrip) / 2, 0.01f));
    }
}

void topBar(SceneObject& c, VehicleSelectionPanel& panel) {
    // The callbacks copy this pointer instead of capturing the reference parameter by reference,
    // which would be gone by the time a button is pressed.
    VehicleSelectionPanel* p = &panel;
    // The bar spans the whole width on any screen, so the corner buttons always sit on it.
    UiImage& bar = ui::image(c, "TopBar", {{0.5f, 0}, {0, 0}, {0, 92}}, colors::kPanel);
    bar.raycastTarget = false;
    auto* barRect = bar.gameObject().getComponent<UiRect>();
    // With the anchors on both side edges, the width of 0 given above means nothing beyond the
    // full width, while 92 remains the height.
    barRect->anchorMin = {0.0f, 0.0f};
    barRect->anchorMax = {1.0f, 0.0f};
    style::button(
        c, "BackButton", "BACK", {{0, 0}, {20, 14}, {150, 64}}, [p] { p->BackBtn(); }, Icon::Back,
        colors::kSecondary);

    // The label is empty because the picture and the player's name are added as children on top of
    // the button.
    Button& avatar = style::button(c, "AvatarButton", "", {{0, 0}, {186, 14}, {290, 64}},
                                   [p] { p->AvatarBtn(); }, std::nullopt, {0.16f, 0.22f, 0.35f, 1});
    panel.UserProfile1 =
        &ui::image(avatar.gameObject(), "UserProfile1", {{0, 0.5f}, {8, 0}, {50, 50}}, {1, 1, 1, 1});
    panel.UserProfile1->sprite = sprites::circle();
    // Lets a press on the picture go to the button beneath it.
    panel.UserProfile1->raycastTarget = false;
    panel.usernametext = &ui::text(avatar.gameObject(), "usernametext", kDefaultPlayerName,
                                   {{0, 0.5f}, {68, 0}, {210, 50}}, 28.0f);
    panel.usernametext->alignX = TextAlignX::Left;
    // Pushed in order, so a position in totalface is the face's number.
    for (int i = 0; i < kAvatarFaces; ++i)
        panel.totalface.push_back(avatarFace(i));

    style::title(c, "Title", "GARAGE", {{0.5f, 0}, {0, 12}, {300, 68}}, 52.0f);

    UiImage& coins = style::panel(c, "Coins", {{1, 0}, {-190, 14}, {230, 64}}, {0.16f, 0.22f, 0.35f, 1});
    style::coin(coins.gameObject(), "CoinIcon", {{0, 0.5f}, {10, 0}, {44, 44}});
    panel.totalscoretext = &ui::text(coins.gameObject(), "totalscoretext", "0$",
                                     {{1, 0.5f}, {-14, 0}, {160, 50}}, 32.0f, colors::kCoin);
    panel.totalscoretext->alignX = TextAlignX::Right;
    panel.totalscoretext->font = style::kBoldFont;
    style::button(
        c, "SettingsButton", "SETTINGS", {{1, 0}, {-20, 14}, {160, 64}}, [p] { p->settingsonfun(); },
        Icon::Settings);
}

// Passes the vehicle's name text back through nameplate because showroom() needs it afterwards.
// The row numbers set the vertical order of the bars.
void statsPanel(SceneObject& c, VehicleSelectionPanel& panel, UiText*& nameplate) {
    UiImage& box = style::panel(c, "Stats", {{0, 0}, {24, 116}, {420, 430}});
    box.raycastTarget = false;
    SceneObject& s = box.gameObject();
    nameplate = &style::title(s, "VehicleName", "", {{0.5f, 0}, {0, 22}, {380, 56}}, style::kHeadingSize);
    statBar(s, kSpeedBar, 0, panel.speedslider, panel.speedtext);
    statBar(s, kBrakeBar, 1, panel.brakeslider, panel.braketext);
    statBar(s, kAccelBar, 2, panel.accelslider, panel.acceltext);
    statBar(s, kGripBar, 3, panel.gripslider, panel.griptext);
}

void browseAndBuy(SceneObject& c, VehicleSelectionPanel& panel) {
    VehicleSelectionPanel* p = &panel;
    // The panel keeps the arrows as scene objects, not as Buttons, which is what showing and
    // hiding them takes. The same goes for buybtn and selectbtn below.
    panel.leftbtn =
        &style::button(
             c, "leftbtn", "", {{0, 0.5f}, {480, -10}, {90, 120}}, [p] { p->leftbtfun(); }, Icon::Left)
             .gameObject();
    panel.rightbtn =
        &style::button(
             c, "rightbtn", "", {{1, 0.5f}, {-24, -10}, {90, 120}}, [p] { p->rightfun(); }, Icon::Right)
             .gameObject();

    UiImage& lock = style::panel(c, "lockimg", {{0, 1}, {24, -92}, {200, 70}}, kOff);
    lock.raycastTarget = false;
    style::icon(lock.gameObject(), "Icon", Icon::Lock, {{0, 0.5f}, {16, 0}, {40, 40}});
    style::title(lock.gameObject(), "Text", "LOCKED", {{0.5f, 0.5f}, {26, 0}, {130, 60}}, 30.0f);
    panel.lockimg = &lock.gameObject();
    // The price goes with the lock: a car owned or just bought shows none.
    UiImage& price = style::panel(lock.gameObject(), "Price", {{0, 0.5f}, {216, 0}, {204, 70}});
    price.raycastTarget = false;
    style::coin(price.gameObject(), "CoinIcon", {{0, 0.5f}, {14, 0}, {40, 40}});
    panel.buypricetext = &ui::text(price.gameObject(), "buypricetext", "0$",
                                   {{0.5f, 0.5f}, {24, 0}, {140, 60}}, 34.0f, colors::kCoin);
    panel.buypricetext->font = style::kBoldFont;

    // Pressing BUY opens the question built in prompts(); the purchase itself hangs on that
    // prompt's yes button.
    Button& buy = style::button(
        c, "buybtn", "BUY", {{0.5f, 1}, {100, -40}, {260, 84}}, [p] { p->showunlockpanel(); }, std::nullopt,
        kOn);
    panel.buybtn = &buy.gameObject();
    // Has exactly the same place and size as BUY, so just one of the two should be visible at a
    // time. It runs the same handler as NEXT.
    panel.selectbtn = &style::button(
                           c, "selectbtn", "SELECT", {{0.5f, 1}, {100, -40}, {260, 84}},
                           [p] { p->nextbtnfun(); }, Icon::Check)
                           .gameObject();
    style::button(
        c, "NextButton", "NEXT", {{1, 1}, {-24, -40}, {240, 84}}, [p] { p->nextbtnfun(); }, Icon::Play);
    style::button(
        c, "RateButton", "RATE US", {{0, 1}, {24, -14}, {200, 60}}, [p] { p->rateuspanelfun(); }, Icon::Star,
        colors::kSecondary);
    style::button(
        c, "ExitButton", "EXIT", {{0, 1}, {240, -14}, {204, 60}}, [p] { p->exitbtnfun(); }, Icon::Exit,
        colors::kSecondary);
}

// The garage's prompts, each on a canvas of its own over the garage, beside the banners
// (leaving the garage shows the large one).
void prompts(Engine& engine, VehicleSelectionPanel& panel) {
    // Each prompt's root goes into the panel, whose methods can then open and close it; the
    // answers come back through the callbacks given here.
    VehicleSelectionPanel* p = &panel;
    panel.carunlockpanel = yesNoPrompt(
                               ownCanvas(engine, 8, true), "carunlockpanel", "BUY THIS VEHICLE?",
                               [p] { p->unlockyesfun(); }, [p] { p->unlocknofun(); }, "BUY")
                               .root;
    panel.insufficientcashpanel = messagePanel(
                                      ownCanvas(engine, 8, true), "insufficientcashpanel", "NOT ENOUGH COINS",
                                      [p] { p->insufficientok(); }, "Finish levels to earn more coins.")
                                      .root;
    panel.exitpanel = yesNoPrompt(
                          ownCanvas(engine, 10, true), "exitpanel", "QUIT SKYRAMP?", [p] { p->exityesfun(); },
                          [p] { p->exitnofun(); })
                          .root;
    panel.AvatarPanel = nameAndFacePrompt(
                            ownCanvas(engine, 8, true), [p] { p->AvatarYesBtn(); }, [p] { p->AvatarNoBtn(); })
                            .root;

    // The garage's own rating: dim star buttons that light up to the one picked.
    const Prompt rate =
        prompt(ownCanvas(engine, 8, true), "rateuspanel", "ENJOYING SKYRAMP? RATE US!", {720, 420});
    // Each star has a handler without arguments, so a table of member pointers lets the loop below
    // bind them by index. Its length has to match the loop's count of five.
    void (VehicleSelectionPanel::*stars[])() = {
        &VehicleSelectionPanel::star1btnfun, &VehicleSelectionPanel::star2btnfun,
        &VehicleSelectionPanel::star3btnfun, &VehicleSelectionPanel::star4btnfun,
        &VehicleSelectionPanel::star5btnfun};
    for (int k = 0; k < 5; ++k) {
        // Stars sit 110 apart around the centre, from -220 for the first to 220 for the fifth. The
        // member pointer is copied into the callback because the table is local to this function.
        Button& pick =
            ui::button(*rate.card, "Star" + std::to_string(k + 1), "",
                       {{0.5f, 0.5f}, {(k - 2) * 110.0f, -10}, {90, 90}}, [p, s = stars[k]] { (p->*s)(); });
        // Dereferenced without a check, so it relies on ui::button() putting a UiImage on the
        // button's own object.
        UiImage& look = *pick.gameObject().getComponent<UiImage>();
        starShaped(look);
        look.color = kStarDim;
        SceneObject& lit = star(pick.gameObject(), "Lit", {{0.5f, 0.5f}, {0, 0}, {76, 76}}, kStarLit);
        lit.hide();
        // The lit overlay for star k + 1 sits at index k.
        panel.totalrateus[size_t(k)] = &lit;
    }
    panel.rateusnow = &style::button(
        *rate.card, "rateusnow", "RATE NOW", {{0.5f, 1}, {-140, -40}, {240, 80}}, [p] { p->ratenowbtnfun(); },
        Icon::Star);
    // Starts disabled. The panel keeps the Button itself here, not just its object, because
    // interactable belongs to the Button.
    panel.rateusnow->interactable = false;
    style::button(
        *rate.card, "LaterButton", "LATER", {{0.5f, 1}, {140, -40}, {240, 80}},
        [p] { p->rateuslaterbtnfun(); }, std::nullopt, colors::kSecondary);
    panel.rateuspanel = rate.root;
}

// One on/off button each for sound and shadows in the garage's copy: both buttons of a pair run
// the one handler that flips the setting, and they are the markers it shows and hides.
void settingsPanel(Engine& engine, VehicleSelectionPanel& panel) {
    VehicleSelectionPanel* p = &panel;
    SettingsBindings b;
    b.soundOn = b.soundOff = [p] { p->soundbtnfun(); };
    b.shadowsOn = b.shadowsOff = [p] { p->shawdobtnfun(); };
    // The order low, medium, high must match the indices read back below, or a button would be
    // marked for a setting it does not choose. The controls follow the same rule with touch,
    // steering, tilt.
    b.quality = {[p] { p->lowqualityfun(); }, [p] { p->mediumqualityfun(); }, [p] { p->highqualityfun(); }};
    b.controls = {[p] { p->touchbtnfun(); }, [p] { p->steeringbtnfun(); }, [p] { p->tiltbtnfun(); }};
    b.save = [p] { p->savesettingfun(); };
    b.close = [p] { p->settingsoffbtn(); };
    // The content:: prefix picks the shared builder over this function, which has the same name.
    const SettingsPanel s = content::settingsPanel(ownCanvas(engine, 9, true), b);
    panel.settingpanel = s.root;
    panel.soundslider = s.volume;
    panel.soundonimg = s.soundOn;
    panel.soundoffimg = s.soundOff;
    panel.onshawdo = s.shadowsOn;
    panel.offshawdo = s.shadowsOff;
    std::tie(panel.lowquality, panel.mediumquality, panel.highquality) =
        std::tuple(s.quality[0], s.quality[1], s.quality[2]);
    std::tie(panel.touch, panel.steering, panel.tilt) =
        std::tuple(s.controls[0], s.controls[1], s.controls[2]);
}

} // namespace

// Sets up the panel and its sounds first, since each helper below needs the panel to bind to.
void buildVehiclePanelScene(Engine& engine, Scene& scene) {
    SceneObject& root = engine.createObject(scene.name());
    root.addComponent<AudioSource>(); // the click is played here
    auto* panel = root.addComponent<VehicleSelectionPanel>();
    panel->click = loadClip("click");
    panel->ratelink = build::kStoreUrl;

    SceneObject& music = root.createChild("bgsound");
    panel->bgsound = music.addComponent<AudioSource>();
    // Puts the track in the music group, apart from the click's source on the root object.
    panel->bgsound->group = AudioGroup::Music;
    panel->bgsound->clip = loadClip(kMenuMusic);
    panel->bgsound->loop = true;
    panel->bgsound->playOnEnable = true;

    SceneObject& main = ui::canvas(engine, "vehiclepanel");
    panel->vehiclepanel = &main;
    // Null until statsPanel() fills it in; calling showroom() earlier would dereference a null
    // pointer.
    UiText* nameplate = nullptr;
    statsPanel(main, *panel, nameplate);
    topBar(main, *panel);
    browseAndBuy(main, *panel);
    showroom(engine, *panel, *nameplate);
    prompts(engine, *panel);
    settingsPanel(engine, *panel);

    panel->loadingpanel = &loadingCover(engine);
}

} // namespace skyramp::content
