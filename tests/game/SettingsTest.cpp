/*
 * Runs the settings code of the main menu, the garage and the driving scene on bare controllers,
 * without loading a scene. The fixture gives a controller its slider, music source and marker
 * objects; a test then presses its handlers or applies the saved settings, and compares the saved
 * keys, the device, the audio and the markers left active. The three kinds share the saved keys
 * and the engine, so what one stores another can pick up, and several tests create a second
 * controller to play the next scene start. They differ in when a choice is stored: the main menu
 * does it at once, while the garage keeps volume and control scheme back until its save.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/SavedState.h"
#include "core/settings/DrivingSettings.h"
#include "core/settings/GarageSettings.h"
#include "core/settings/MenuSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/DriverInput.h"

using namespace skyramp;

namespace {

// Each copy on a bare controller, as the menu scenes will carry them.
struct MenuController : Component, MenuSettings {
    // Counts calls of the click hook, so that a test can tell whether a handler asked for the
    // click sound.
    int clicks = 0;
    void SettingsClick() override { ++clicks; }
};
struct GarageController : Component, GarageSettings {
    int clicks = 0;
    void SettingsClick() override { ++clicks; }
};
// The driving copy takes its click through clicksound, where the two menu copies use
// SettingsClick.
struct DrivingController : Component, DrivingSettings {
    int clicks = 0;
    void clicksound() override { ++clicks; }
};

struct SettingsFixture : ::testing::Test {
    // Must stay the first member: the two systems below are references into it, and members are
    // initialised in the order they are declared.
    Engine engine;
    AudioSystem& audio = engine.addSystem<AudioSystem>(engine, AudioSystem::Output::Silent);
    VehicleInputSystem& vehicleInput = engine.addSystem<VehicleInputSystem>(); // the control scheme

    // A marker stands for a highlight in the panel. It starts active, so a group that the settings
    // code leaves alone shows all its names rather than none.
    SceneObject* marker(const char* name) { return &engine.createObject(name); }
    Slider* slider() { return engine.createObject("soundslider").addComponent<Slider>(); }
    AudioSource* music(float volume) {
        auto* s = engine.createObject("bgsound").addComponent<AudioSource>();
        s->volume = volume;
        return s;
    }

    // Sets the fields that the three controllers have in common. The sound and shadow markers are
    // left to the callers, since their field names differ between the panels. The object names
    // matter, because shown() returns them and the tests compare against them.
    template <class C> C* menuLike() {
        auto* c = engine.createObject("controller").addComponent<C>();
        c->soundslider = slider();
        // 0.6 is the volume a test sees on the slider when none has been saved.
        c->bgsound = music(0.6f);
        c->lowquality = marker("lowquality");
        c->mediumquality = marker("mediumquality");
        c->highquality = marker("highquality");
        c->touch = marker("touch");
        c->steering = marker("steering");
        c->tilt = marker("tilt");
        return c;
    }
    MenuController* mainMenu() {
        auto* c = menuLike<MenuController>();
        c->SettingPanel = marker("SettingPanel");
        c->soundon = marker("soundon");
        c->soundoff = marker("soundoff");
        c->shawdoOn = marker("shawdoOn");
        c->shawdoOff = marker("shawdoOff");
        // The slider is wired here by hand, so moving it runs the main menu's handler. The
        // garage's slider gets no handler, and a garage test has to call musicFollowsSlider
        // itself.
        c->soundslider->onValueChanged = [c](float) { c->SoundUpdateBtn(); };
        return c;
    }
    GarageController* garage() {
        auto* c = menuLike<GarageController>();
        c->settingpanel = marker("settingpanel");
        c->soundonimg = marker("soundonimg");
        c->soundoffimg = marker("soundoffimg");
        c->onshawdo = marker("onshawdo");
        c->offshawdo = marker("offshawdo");
        return c;
    }
    DrivingController* driving() {
        auto* c = menuLike<DrivingController>();
        c->soundon = marker("soundon");
        c->soundoff = marker("soundoff");
        c->shawdoOn = marker("shawdoOn");
        c->shawdoOff = marker("shawdoOff");
        return c;
    }
    // Joins the names of the active objects in the order given: touch and tilt active out of three
    // gives "touch,tilt", and none active gives an empty string. Comparing the whole string
    // therefore also proves that the other markers are off.
    static std::string shown(std::initializer_list<SceneObject*> group) {
        std::string out;
        for (auto* o : group)
            if (o->activeSelf())
                out += (out.empty() ? "" : ",") + o->name();
        return out;
    }
};

} // namespace

TEST_F(SettingsFixture, FreshInstallAfterTheSplashStartsAtLowQualityWithSoundAndShadowsOn) {
    saved::set(keys::LowQuality, 1); // the splash sets this every time it moves on
    // Starting at 2 makes the 0 expected below proof that applying the saved settings changed the
    // level.
    engine.device().setQualityLevel(2);
    auto* m = mainMenu();
    m->applySavedSettings();
    EXPECT_EQ(engine.device().qualityLevel(), 0);
    EXPECT_EQ(shown({m->lowquality, m->mediumquality, m->highquality}), "lowquality");
    EXPECT_EQ(shown({m->soundon, m->soundoff}), "soundon");
    EXPECT_EQ(shown({m->shawdoOn, m->shawdoOff}), "shawdoOn");
    EXPECT_FALSE(audio.paused());
    EXPECT_TRUE(settings::shadowsOn());
    EXPECT_FLOAT_EQ(m->soundslider->value(), 0.6f) << "absent volume: the music's own";
    EXPECT_EQ(shown({m->touch, m->steering, m->tilt}), "touch")
        << "no scheme chosen yet: the one the car drives with, touch buttons, is marked alone";
    // This changes the scheme in use but not the saved Control key, so the marker that moves shows
    // that the panel falls back on the scheme in use when none is saved.
    settings::setControllerMode(ControllerMode::SteeringWheel);
    m->applySavedSettings();
    EXPECT_EQ(shown({m->touch, m->steering, m->tilt}), "steering");
}

// The quality last chosen, in any of the three settings panels, is the one the next scene starts
// with: choosing a lower one clears the flags of the higher ones it replaces.
TEST_F(SettingsFixture, TheQualityLastChosenIsKeptAtTheNextSceneStart) {
    struct Case {
        int first, then; // 0 low, 1 medium, 2 high
    };
    // Both directions are covered. Going down matters most, since a higher flag left set could win
    // over the lower choice at the next start.
    const Case cases[] = {{2, 0}, {2, 1}, {1, 0}, {0, 2}, {0, 1}};
    const char* markers[] = {"lowquality", "mediumquality", "highquality"};
    for (const char* panel : {"main menu", "garage", "driving"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(panel) + ": " + markers[c.first] + " then " + markers[c.then]);
            // All cases share one fixture, so flags from the case before would otherwise leak into
            // this one.
            for (keys::IntKey flag : {keys::LowQuality, keys::MediumQuality, keys::HighQuality})
                saved::set(flag, 0);
            saved::set(keys::LowQuality, 1); // the splash sets this every time it moves on
            // The three controllers are unrelated types, and wrapping their handlers in one
            // function type lets the steps below be written once.
            std::function<void(int)> choose;
            if (panel == std::string("main menu")) {
                auto* m = mainMenu();
                choose = [m](int q) {
                    q == 0 ? m->lowqualityfun() : q == 1 ? m->mediumqualityfun() : m->highqualityfun();
                };
            } else if (panel == std::string("garage")) {
                auto* g = garage();
                choose = [g](int q) {
                    q == 0 ? g->lowqualityfun() : q == 1 ? g->mediumqualityfun() : g->highqualityfun();
                };
            } else {
                auto* d = driving();
                choose = [d](int q) {
                    q == 0 ? d->lowqualityfun() : q == 1 ? d->mediumqualityfun() : d->highqualityfun();
                };
            }
            choose(c.first);
            choose(c.then);
            EXPECT_EQ(engine.device().qualityLevel(), c.then);
            // Take {2, 1}: the device stands at 1 after both choices and is put back to 2 here.
            // The new controller must bring it to 1 again from the saved flags alone and mark
            // mediumquality.
            engine.device().setQualityLevel(c.first); // a restart would start elsewhere
            auto* next = driving();                   // any later scene start
            next->applySavedSettings();
            EXPECT_EQ(engine.device().qualityLevel(), c.then);
            EXPECT_EQ(shown({next->lowquality, next->mediumquality, next->highquality}), markers[c.then]);
        }
}

TEST_F(SettingsFixture, MainMenuStoresTheVolumeAtOnceAndTheGarageOnlyOnSave) {
    auto* m = mainMenu();
    m->soundslider->setValue(0.3f);
    EXPECT_FLOAT_EQ(saved::get(keys::Volume), 0.3f);
    EXPECT_FLOAT_EQ(m->bgsound->volume, 0.3f);

    auto* g = garage();
    g->soundslider->setValue(0.9f);
    // Called by hand in place of a slider handler. It changes the music's volume but not the saved
    // one, which stays at the 0.3 stored by the main menu until savesettingfun.
    g->musicFollowsSlider();
    EXPECT_FLOAT_EQ(g->bgsound->volume, 0.9f) << "heard at once";
    g->settingsoffbtn();
    EXPECT_FLOAT_EQ(saved::get(keys::Volume), 0.3f) << "closing the garage panel stores nothing";
    g->savesettingfun();
    EXPECT_FLOAT_EQ(saved::get(keys::Volume), 0.9f);
}

TEST_F(SettingsFixture, GarageSoundButtonPressedTwiceTurnsSoundBackOnWithoutClicks) {
    auto* g = garage();
    g->applySavedSettings();
    g->soundbtnfun();
    EXPECT_TRUE(audio.paused());
    EXPECT_EQ(saved::get(keys::Muted), 1);
    EXPECT_EQ(shown({g->soundonimg, g->soundoffimg}), "soundoffimg");
    g->soundbtnfun();
    EXPECT_FALSE(audio.paused());
    EXPECT_EQ(saved::get(keys::Muted), 0);
    // A stored 0 must be told apart from a key that was never written, so the key's presence is
    // checked as well as its value.
    EXPECT_TRUE(saved::has("muted"));
    g->shawdobtnfun();
    // A stored 1 means shadows off, as the next check confirms; the key does not read as "shadows
    // on".
    EXPECT_EQ(saved::get(keys::Shadows), 1);
    EXPECT_FALSE(settings::shadowsOn());
    EXPECT_EQ(g->clicks, 0);
}

TEST_F(SettingsFixture, GarageControlChoiceIsStoredOnlyBySave) {
    // Control holds 1 for touch, 2 for steering and 3 for tilt. Starting from 1 makes it visible
    // that the garage's steering choice is not stored, although the scheme in use changes at once.
    saved::set(keys::Control, 1);
    auto* g = garage();
    g->steeringbtnfun();
    EXPECT_EQ(settings::controllerMode(), ControllerMode::SteeringWheel);
    EXPECT_EQ(shown({g->touch, g->steering, g->tilt}), "steering");
    g->settingsoffbtn();
    EXPECT_EQ(saved::get(keys::Control), 1);
    EXPECT_EQ(settings::controllerMode(), ControllerMode::SteeringWheel) << "until the driving scene applies";

    auto* m = mainMenu();
    m->tiltbtnfun();
    EXPECT_EQ(saved::get(keys::Control), 3) << "the main menu stores the scheme at once";
}

TEST_F(SettingsFixture, DrivingSceneMarksTheSchemeInUseAndSetsThePackageMode) {
    auto* d = driving();
    d->touchbtnfun();
    EXPECT_EQ(shown({d->touch, d->steering, d->tilt}), "touch");
    EXPECT_EQ(saved::get(keys::Control), 1);
    d->tiltbtnfun();
    EXPECT_EQ(shown({d->touch, d->steering, d->tilt}), "tilt");

    struct Start {
        int control;
        const char* shownAfter;
        ControllerMode mode;
    };
    for (const Start& s :
         {Start{1, "touch", ControllerMode::TouchButtons},
          Start{2, "steering", ControllerMode::SteeringWheel}, Start{3, "tilt", ControllerMode::Tilt}}) {
        saved::set(keys::Control, s.control);
        // None of the three cases expects Joystick, so the mode checked below must have been set
        // by applySavedSettings and not left over from the pass before.
        settings::setControllerMode(ControllerMode::Joystick);
        auto* fresh = driving();
        fresh->applySavedSettings();
        EXPECT_EQ(shown({fresh->touch, fresh->steering, fresh->tilt}), s.shownAfter) << s.control;
        EXPECT_EQ(settings::controllerMode(), s.mode) << s.control;
        EXPECT_EQ(fresh->Cindex, s.control);
    }
    // 7 lies outside the values 1 to 3, so the Joystick set next has to survive.
    saved::set(keys::Control, 7);
    settings::setControllerMode(ControllerMode::Joystick);
    driving()->applySavedSettings();
    EXPECT_EQ(settings::controllerMode(), ControllerMode::Joystick) << "unknown values change nothing";
}

TEST_F(SettingsFixture, UnknownStoredValuesChangeNothing) {
    saved::set(keys::Shadows, 5);
    saved::set(keys::Muted, 2);
    // Sound is paused and shadows are disabled beforehand, the opposite of a fresh start, so
    // falling back to defaults would show up as a change.
    audio.setPaused(true);
    engine.device().setShadowQuality(Device::ShadowQuality::Disable);
    auto* m = mainMenu();
    m->applySavedSettings();
    EXPECT_TRUE(audio.paused());
    EXPECT_FALSE(settings::shadowsOn());
    // Both markers are still active as they were created, which shows that an unknown Muted value
    // touches neither of them.
    EXPECT_EQ(shown({m->soundon, m->soundoff}), "soundon,soundoff");
}
