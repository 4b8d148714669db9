// The panels every screen shares, built in the real scenes: each screen's copy has the same
// parts, texts, sizes and places on its card as every other's.
#include <gtest/gtest.h>

#include <sstream>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "menus/Levelselection.h"
#include "menus/MainMenuPanel.h"
#include "menus/ProfilePanel.h"
#include "menus/VehicleSelectionPanel.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTestHooks.h"
#include "platform/ui/UiText.h"
#include "results/GameStatusManager.h"
#include "services/rewards/DailyRewardsInterface.h"

using namespace skyramp;

namespace {

// Must be declared before describe, which finds it by ordinary lookup because glm's own namespace
// is not searched for this one.
std::ostream& operator<<(std::ostream& out, glm::vec2 v) {
    return out << v.x << ',' << v.y;
}

// One line per object under `root` (hidden ones too): its path, where its rectangle sits in its
// parent, what it shows and whether it is a control. Subtrees named in `skip` are left out.
void describe(const SceneObject& o, const std::string& path, const std::vector<std::string>& skip,
              std::ostringstream& out) {
    // Numbers print with the stream's default six significant digits, so differences smaller than
    // that do not count: 100.00001 and 100 read the same.
    out << path;
    if (const auto* r = o.getComponent<UiRect>())
        out << " rect " << r->anchorMin << ' ' << r->anchorMax << ' ' << r->pivot << ' '
            << r->anchoredPosition << ' ' << r->sizeDelta;
    if (const auto* t = o.getComponent<UiText>())
        out << " text \"" << t->text << "\" " << t->fontSize;
    if (const auto* i = o.getComponent<UiImage>())
        out << " image " << i->color.r << ',' << i->color.g << ',' << i->color.b << ',' << i->color.a;
    if (o.getComponent<Button>())
        out << " button";
    if (o.getComponent<Slider>())
        out << " slider";
    out << '\n';
    // Children are written in their order under the parent, so two panels with the same parts in a
    // different order do not compare equal.
    for (size_t i = 0; i < o.childCount(); ++i) {
        const SceneObject& c = *o.child(i);
        // The name is matched at any depth and the whole subtree goes with it. The root itself is
        // not tested against the list.
        if (std::find(skip.begin(), skip.end(), c.name()) == skip.end())
            describe(c, path + "/" + c.name(), skip, out);
    }
}

std::string layout(const SceneObject* root, const std::vector<std::string>& skip = {}) {
    // Two missing panels would give the same text and compare equal, so the tests assert that the
    // object exists before they call this.
    if (!root)
        return "(none)";
    std::ostringstream out;
    describe(*root, root->name(), skip, out);
    return out.str();
}

// Passes a null prompt on as null, so one ASSERT on the result covers both a missing panel and a
// missing card.
const SceneObject* cardOf(const SceneObject* prompt) {
    return prompt ? prompt->findChild("Content/Card") : nullptr;
}

// A missing object and an object without text give the same answer, which lets a test state that a
// label is absent.
std::string textOf(const SceneObject* o) {
    const UiText* t = o ? o->getComponent<UiText>() : nullptr;
    return t ? t->text : "(no text)";
}

struct SharedPanels : ::testing::Test {
    Engine engine;
    // The systems are assembled and the content registered before a test opens a scene by name. A
    // level is saved too, so that the driving scene has one to start.
    SharedPanels() {
        engine.log().echoToStderr(false);
        content::assembleEngine(engine);
        content::registerAll(engine);
        saved::set(keys::Level, 1);
    }
    void open(const char* scene) {
        engine.loadScene(scene);
        // One frame runs after loading, before the tests reach for the controllers' instances.
        engine.runFrame(1.0f / 60);
    }
    // The controllers of canvases that are not shown yet (no instance of their own until then).
    template <class Controller> Controller* controllerOn(const char* canvas) {
        // The lookup must include inactive objects, as these canvases are still hidden when a test
        // asks for them. The result is null if the canvas or the controller is not there.
        SceneObject* o = engine.activeScene().findIncludingInactive(canvas);
        return o ? o->getComponent<Controller>() : nullptr;
    }
};

} // namespace

TEST_F(SharedPanels, EverySettingsPanelHasTheSameCard) {
    struct Copy {
        const char* scene;
        const SceneObject* card = nullptr;
    };
    Copy copies[] = {{"MainMenuPanel"}, {"VehiclePanel"}, {"GameplayPanel"}};
    std::string cards[3], closing[3];
    for (int i = 0; i < 3; ++i) {
        open(copies[i].scene);
        // The instance pointers are read after open(), since each controller belongs to the scene
        // just loaded.
        const SceneObject* panel = i == 0   ? MainMenuPanel::instance->SettingPanel
                                   : i == 1 ? VehicleSelectionPanel::instance->settingpanel
                                            : GamePlayManager::instance->settingpanel;
        const SceneObject* card = cardOf(panel);
        ASSERT_TRUE(card) << copies[i].scene;
        EXPECT_EQ(panel->name(), "settingpanel") << copies[i].scene;
        // The closing row is the one part that differs: the menus save or close, while the
        // driving scene's one button does both.
        cards[i] = layout(card, {"SaveSettings", "CloseSettings"});
        // Reads "SAVE CLOSE" for the two menus. The driving panel has no SaveSettings, so its
        // first half becomes "(no text)" and the whole "(no text) DONE".
        closing[i] = textOf(card->findChild("SaveSettings/Label")) + " " +
                     textOf(card->findChild("CloseSettings/Label"));
    }
    // Equal cards prove little if all of them are empty, so the first is checked for its title and
    // its controls. Each part is looked up by the path that layout writes, such as "Card/soundon
    // rect"; the " rect" ending keeps a longer name from matching.
    EXPECT_NE(cards[0].find("text \"SETTINGS\""), std::string::npos);
    for (const char* part : {"soundon", "soundoff", "soundslider", "shawdoOn", "shawdoOff", "LowButton",
                             "MediumButton", "HighButton", "TouchButton", "SteeringButton", "TiltButton"})
        EXPECT_NE(cards[0].find(std::string("Card/") + part + " rect"), std::string::npos) << part;
    EXPECT_EQ(cards[1], cards[0]) << "the garage's settings panel";
    EXPECT_EQ(cards[2], cards[0]) << "the driving scene's settings panel";
    EXPECT_EQ(closing[0], "SAVE CLOSE");
    EXPECT_EQ(closing[1], "SAVE CLOSE");
    EXPECT_EQ(closing[2], "(no text) DONE");
}

// Each screen binds its own handlers to the shared panel: pressing its buttons as a finger would
// reaches that screen's settings.
TEST_F(SharedPanels, EverySettingsPanelsButtonsReachItsScreensHandlers) {
    // The steps are stored as functions because the controllers they use do not exist until the
    // case's scene has been opened. The table is built before that, so a pointer kept in it would
    // be too early.
    struct Case {
        const char* scene;
        std::function<void()> open;
        std::function<SceneObject*()> panel;
        const char* close;
    };
    const Case cases[] = {
        {"MainMenuPanel",
         [] {
             DailyRewardsInterface::instance->RewardOffFun(); // a first start opens the calendar over it
             MainMenuPanel::instance->settingsonfun();
         },
         [] { return MainMenuPanel::instance->SettingPanel; }, "SaveSettings"},
        {"VehiclePanel", [] { VehicleSelectionPanel::instance->settingsonfun(); },
         [] { return VehicleSelectionPanel::instance->settingpanel; }, "SaveSettings"},
        {"GameplayPanel",
         [] {
             // The settings panel is reached by way of the pause menu here, so the game is paused
             // first.
             GamePlayManager::instance->pausebtnfun();
             GamePlayManager::instance->settingbtnfun();
         },
         [] { return GamePlayManager::instance->settingpanel; }, "CloseSettings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // The three screens run in one test and share the saved keys. Without this reset, the
        // values stored through the first panel would satisfy the checks on the next two.
        for (auto key : {keys::MediumQuality, keys::Shadows, keys::Control})
            saved::set(key, 0);
        open(c.scene);
        c.open();
        engine.runFrame(1.0f / 60);
        UiTestHooks hooks(engine);
        const std::string card = "settingpanel/Content/Card/";
        for (const char* button : {"MediumButton", "shawdoOn", "TiltButton"})
            EXPECT_TRUE(hooks.press(card + button).ok) << button;
        // These two are checked before the panel closes: the quality and shadow handlers store at
        // once on all three screens.
        EXPECT_EQ(saved::get(keys::MediumQuality), 1);
        EXPECT_EQ(saved::get(keys::Shadows), 1);
        // The garage does not store the control scheme until its save, so the button that saves is
        // pressed there. The driving panel has no such button, and its CloseSettings takes that
        // place.
        EXPECT_TRUE(hooks.press(card + c.close).ok);
        EXPECT_EQ(saved::get(keys::Control), 3) << "the tilt choice, stored by the time the panel closes";
        // The panel is fetched again through the function, and its own active flag is what closing
        // must have cleared.
        EXPECT_FALSE(c.panel()->activeSelf());
    }
}

TEST_F(SharedPanels, EveryNameAndFacePromptAsksTheSameOnTheSameCard) {
    const char* scenes[] = {"MainMenuPanel", "LevelPanel", "VehiclePanel", "GameplayPanel"};
    std::string cards[4];
    // The scene at index i must match the controller picked below, so a new entry needs a change
    // in the array size, the loop bounds and this choice together.
    for (int i = 0; i < 4; ++i) {
        open(scenes[i]);
        const SceneObject* prompt = i == 0   ? MainMenuPanel::instance->AvatarPanel
                                    : i == 1 ? Levelselection::instance->AvatarPanel
                                    : i == 2 ? VehicleSelectionPanel::instance->AvatarPanel
                                             : GamePlayManager::instance->AvatarPanel;
        const SceneObject* card = cardOf(prompt);
        ASSERT_TRUE(card) << scenes[i];
        // The wording is checked on each card, and the comparison at the end then covers sizes,
        // places and colours against the main menu's copy.
        EXPECT_EQ(textOf(card->findChild("Title")), "CHANGE YOUR NAME AND FACE?") << scenes[i];
        EXPECT_EQ(textOf(card->findChild("YesButton/Label")), "YES") << scenes[i];
        EXPECT_EQ(textOf(card->findChild("NoButton/Label")), "NO") << scenes[i];
        cards[i] = layout(card);
    }
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(cards[i], cards[0]) << scenes[i];
}

TEST_F(SharedPanels, EveryLoadingCoverIsTheSame) {
    struct Cover {
        const char* screen;
        const char* scene;
        std::function<SceneObject*()> of;
    };
    // Results and profile go through controllerOn because their canvases are still hidden and have
    // set no instance. The results cover lives in the driving scene, so GameplayPanel is opened
    // twice, once for each cover.
    const Cover covers[] = {
        {"main menu", "MainMenuPanel", [] { return MainMenuPanel::instance->LoadingPanel; }},
        {"level panel", "LevelPanel", [] { return Levelselection::instance->loadingpanel; }},
        {"garage", "VehiclePanel", [] { return VehicleSelectionPanel::instance->loadingpanel; }},
        {"driving", "GameplayPanel", [] { return GamePlayManager::instance->loadingpanel; }},
        {"results", "GameplayPanel",
         [this] { return controllerOn<GameStatusManager>("gamestatuscanvas")->loadingpanel; }},
        {"profile", "ProfilePanel",
         [this] { return controllerOn<ProfilePanel>("ProfileCanvas")->loadingpanel; }},
    };
    std::string first;
    for (const Cover& c : covers) {
        SCOPED_TRACE(c.screen);
        open(c.scene);
        SceneObject* cover = c.of();
        ASSERT_TRUE(cover);
        // The cover is compared while hidden, which works because the layout text does not depend
        // on whether an object is active.
        EXPECT_FALSE(cover->activeSelf()) << "hidden until the screen leaves";
        EXPECT_EQ(textOf(cover->findChild("Loading")), "LOADING...");
        const std::string look = layout(cover);
        // The main menu's cover becomes the pattern. Its own comparison passes trivially, and the
        // five after it are held against it.
        if (first.empty())
            first = look;
        EXPECT_EQ(look, first);
    }
}
