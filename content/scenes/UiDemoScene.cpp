/*
 * Builds a menu screen in code and wires its controls to one UiDemoMenu component, whose pointers
 * the builder fills in as it goes. The callbacks capture that component and call its handlers. The
 * volume travels from the store to the slider in start(), from the slider to the music through
 * soundupdate(), and back to the store when the settings panel is closed. The engine's time scale
 * is shared state: opening the panel sets it to 0 and closing sets it to 1.
 */
#include "content/scenes/UiDemoScene.h"

#include "content/builders/MusicClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace skyramp::content {

void UiDemoMenu::clicksound() {
    if (clicks)
        clicks->playOneShot(loadClip("click"));
}

// An empty name field gives "LET'S DRIVE"; with "Ana" typed in, the line becomes "LET'S DRIVE,
// Ana".
void UiDemoMenu::playbtnfun() {
    clicksound();
    status->text = "LET'S DRIVE" + (name->text().empty() ? std::string() : ", " + name->text());
}

// Must be paired with settingsoffbtn(): hiding the panel in some other way would leave the time
// scale at 0.
void UiDemoMenu::settingbtnfun() {
    clicksound();
    settingsPanel->show();
    engine().time().setTimeScale(0.0f); // menus over the game pause it
}

// Both the OK button and the back key end up here. Dragging the slider changes just the music;
// this is where the value is stored. The time scale goes to a fixed 1, not to whatever it was
// before the panel opened.
void UiDemoMenu::settingsoffbtn() {
    clicksound();
    settingsPanel->hide();
    engine().time().setTimeScale(1.0f);
    engine().store().setFloat("volume", volume->value());
}

void UiDemoMenu::soundupdate(float value) {
    if (music)
        music->volume = value;
}

// Pauses the whole audio system instead of touching the music volume, so the slider keeps its
// position. The flag is inverted because the switch says "on" while the system asks "paused".
void UiDemoMenu::soundtoggle(bool on) {
    if (auto* audio = engine().system<AudioSystem>())
        audio->setPaused(!on);
}

// With nothing stored yet, the slider takes the volume the builder gave the music, 0.8.
void UiDemoMenu::start() {
    volume->setValue(engine().store().getFloat("volume", music ? music->volume : 1.0f));
}

// Reads the balance on every update, so a change made elsewhere shows up without anyone telling
// the menu.
void UiDemoMenu::update() {
    coins->text = std::to_string(engine().store().getInt("TotalEarning")) + "$";
}

namespace {

// A soft vertical sky gradient made of stacked bands, drawn behind the menu.
void backdrop(SceneObject& canvas) {
    SceneObject& sky = ui::panel(canvas, "Backdrop", {0.09f, 0.22f, 0.42f, 1.0f});
    constexpr int kBands = 12;
    for (int i = 0; i < kBands; ++i) {
        // Divides by kBands - 1 so that the last band reaches exactly 1: band 0 gives 0 and band
        // 11 gives 1.
        float t = float(i) / float(kBands - 1);
        SceneObject& band = sky.createChild("Band" + std::to_string(i));
        auto* r = band.addComponent<UiRect>();
        // Each band takes a twelfth of the height through its anchors; band 3 runs from 0.25 to
        // 0.333. The cast keeps this from being an integer division, which would give 0 for each
        // band.
        r->anchorMin = {0.0f, float(i) / kBands};
        r->anchorMax = {1.0f, float(i + 1) / kBands};
        // One unit taller than the anchors' span, so neighbouring bands overlap and leave no
        // hairline gap.
        r->sizeDelta = {0.0f, 1.0f};
        auto* img = band.addComponent<UiImage>();
        // Squaring t holds the blue longer and brings the orange in late: at band 5, t is about
        // 0.45 but the mix only about 0.21.
        img->color =
            glm::mix(glm::vec4(0.08f, 0.2f, 0.42f, 1.0f), glm::vec4(0.93f, 0.52f, 0.24f, 1.0f), t * t);
        img->raycastTarget = false;
    }
}

} // namespace

void buildUiDemoScene(Engine& engine, Scene&) {
    SceneObject& canvas = ui::canvas(engine, "MenuCanvas");
    backdrop(canvas);
    // Added before the controls because their callbacks capture this pointer. It lives on the same
    // canvas as they do.
    auto* menu = canvas.addComponent<UiDemoMenu>();

    UiText& title = ui::text(canvas, "Title", "SKYRAMP", {{0.5f, 0.0f}, {0, 130}, {900, 130}}, 104.0f,
                             {1.0f, 0.86f, 0.2f, 1.0f});
    title.font = "DejaVuSans-Bold";
    auto* pulse = title.gameObject().addComponent<UiAnimator>();
    pulse->motion = UiAnimator::Motion::Pulse;
    pulse->period = 2.0f;
    pulse->amount = 0.04f;
    ui::text(canvas, "Subtitle", "SKY STUNTS", {{0.5f, 0.0f}, {0, 220}, {900, 50}}, 34.0f);

    UiImage& coinsBox =
        ui::image(canvas, "CoinsPanel", {{1.0f, 0.0f}, {-150, 55}, {240, 64}}, {0, 0, 0, 0.45f});
    menu->coins = &ui::text(coinsBox.gameObject(), "Coins", "0$", {{0.5f, 0.5f}, {0, 0}, {220, 60}}, 38.0f,
                            {1.0f, 0.86f, 0.2f, 1.0f});

    ui::button(canvas, "PlayBtn", "PLAY", {{0.5f, 0.5f}, {0, 20}, {380, 96}}, [menu] { menu->playbtnfun(); });
    ui::button(canvas, "GarageBtn", "GARAGE", {{0.5f, 0.5f}, {-200, 140}, {360, 84}});
    ui::button(canvas, "SettingsBtn", "SETTINGS", {{0.5f, 0.5f}, {200, 140}, {360, 84}},
               [menu] { menu->settingbtnfun(); });
    menu->status = &ui::text(canvas, "Status", "READY", {{0.5f, 1.0f}, {0, -50}, {1000, 50}}, 30.0f);

    SceneObject& settings = ui::panel(canvas, "SettingPanel", {0.0f, 0.0f, 0.0f, 0.6f});
    menu->settingsPanel = &settings;
    UiImage& card =
        ui::image(settings, "Card", {{0.5f, 0.5f}, {0, 0}, {720, 500}}, {0.05f, 0.07f, 0.12f, 0.96f});
    SceneObject& c = card.gameObject();
    ui::text(c, "Heading", "SETTINGS", {{0.5f, 0.0f}, {0, 55}, {600, 60}}, 44.0f).font = "DejaVuSans-Bold";
    ui::text(c, "VolumeLabel", "Music", {{0.0f, 0.0f}, {60, 130}, {200, 50}}, 32.0f).alignX =
        TextAlignX::Left;
    // The 0 to 1 range is used directly as the music volume. The starting 1 is replaced in
    // start().
    menu->volume = &ui::slider(c, "soundslider", {{0.0f, 0.0f}, {280, 133}, {380, 44}}, 0.0f, 1.0f, 1.0f);
    menu->volume->onValueChanged = [menu](float v) { menu->soundupdate(v); };
    menu->sound = &ui::toggle(c, "SoundToggle", "Sound on", {{0.0f, 0.0f}, {60, 210}, {440, 52}}, true);
    menu->sound->onValueChanged = [menu](bool on) { menu->soundtoggle(on); };
    menu->name = &ui::inputField(c, "UserName", "Your name", {{0.0f, 0.0f}, {60, 290}, {600, 64}}, 12);
    ui::button(c, "SettingsCloseBtn", "OK", {{0.5f, 1.0f}, {0, -40}, {240, 76}},
               [menu] { menu->settingsoffbtn(); });
    // The back key runs the same handler as OK, so leaving this way also restores time and stores
    // the volume.
    settings.addComponent<BackKey>()->onBack = [menu] { menu->settingsoffbtn(); };
    settings.hide();

    SceneObject& sounds = canvas.createChild("Sounds");
    menu->clicks = sounds.addComponent<AudioSource>();
    // Music has a source of its own, apart from the clicks, so the slider changes its volume
    // alone.
    menu->music = sounds.createChild("bgsound").addComponent<AudioSource>();
    menu->music->clip = loadClip(locationMusicName(SkyLocation::NewYork));
    menu->music->loop = true;
    menu->music->volume = 0.8f;
    menu->music->playOnEnable = true;
}

} // namespace skyramp::content
