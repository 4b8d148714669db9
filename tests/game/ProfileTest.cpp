/*
 * Runs the profile screen in a real engine: the loading bar, the terms tick, the name, face and
 * country choices, and what accepting or cancelling stores. Each test calls open() to load the
 * scene, calls the panel's handlers as its buttons would, then reads the widgets and the saved
 * keys. Opening the scene again in the same engine stands for a later visit, because the saved
 * values outlive the panel.
 */
#include <gtest/gtest.h>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "core/SavedState.h"
#include "menus/ProfilePanel.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiTestHooks.h"
#include "platform/ui/UiText.h"

using namespace skyramp;

namespace {

// Only assembles the engine; `profile` stays null until open() is called. Saved values a test
// wants the panel to start from have to be set before that.
struct ProfileFixture : ::testing::Test {
    Engine engine;
    ProfilePanel* profile = nullptr;
    ProfileFixture() {
        engine.log().echoToStderr(false);
        content::assembleEngine(engine);
        content::registerAll(engine);
    }
    // Loads the scene afresh, so `profile` is looked up again and pointers into the earlier panel
    // must not be used any more. The three frames afterwards let the new panel start.
    void open() {
        engine.loadScene("ProfilePanel");
        profile = engine.findComponent<ProfilePanel>();
        run(0.05f);
    }
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 2.9 s gives 174 frames.
    void run(float seconds) {
        for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i)
            engine.runFrame(1.0f / 60);
    }
    // Index of the first active face, or -1 when none is shown.
    int shownFace() const {
        for (size_t i = 0; i < profile->totalface.size(); ++i)
            if (profile->totalface[i]->activeSelf())
                return int(i);
        return -1;
    }
};

} // namespace

TEST_F(ProfileFixture, TheFormAppearsWhenTheBarIsFull) {
    open();
    EXPECT_FALSE(profile->avatarpanel->activeSelf());
    // The form is checked about 1.05 s and 2.15 s after loading, so the bar has to fill somewhere
    // between the two.
    run(1.0f);
    EXPECT_NE(profile->status->text, "DONE");
    run(1.1f);
    EXPECT_EQ(profile->status->text, "DONE");
    EXPECT_TRUE(profile->avatarpanel->activeSelf());
    EXPECT_FALSE(profile->mainloadingpanel->activeSelf());
}

TEST_F(ProfileFixture, AcceptingWithoutANameMakesAGuestAndOpensTheMainMenu) {
    open();
    EXPECT_EQ(shownFace(), 0);
    EXPECT_FALSE(profile->acceptbtn->getComponent<Button>()->interactable) << "the terms come first";
    profile->checkboxonfun();
    EXPECT_TRUE(profile->acceptbtn->getComponent<Button>()->interactable);
    profile->acceptbtnfun();
    EXPECT_EQ(saved::get(keys::CheckProfile), 1);
    EXPECT_EQ(saved::get(keys::Guest), 1);
    EXPECT_EQ(saved::get(keys::Face), 0);
    EXPECT_FALSE(saved::has("myname"));
    // Still here at 2.9 s and gone at 3.1 s: accepting waits about three seconds before it changes
    // scene.
    run(2.9f);
    EXPECT_EQ(engine.activeScene().name(), "ProfilePanel");
    run(0.2f);
    EXPECT_EQ(engine.activeScene().name(), "MainMenuPanel");
}

TEST_F(ProfileFixture, ANameAndAFaceAreStoredAndShownAgainOnTheNextVisit) {
    open();
    profile->leftbtfun();
    EXPECT_EQ(shownFace(), int(profile->totalface.size()) - 1)
        << "left from the first face wraps to the last";
    // Four steps from the last face: the first wraps round to 0, the others go to 1, 2 and 3.
    for (int i = 0; i < 4; ++i)
        profile->rightfun(); // to face 3
    EXPECT_EQ(shownFace(), 3);
    profile->UserName->setText("Ana");
    // Two choices in a row, as the second must clear the mark of the first and leave exactly one.
    profile->activecountry(2);
    profile->activecountry(1);
    int marked = 0;
    for (SceneObject* m : profile->countryselected)
        marked += m->activeSelf();
    EXPECT_EQ(marked, 1);
    profile->checkboxonfun();
    profile->acceptbtnfun();
    EXPECT_EQ(saved::get(keys::MyName), 1);
    EXPECT_EQ(saved::get(keys::AvatarName), "Ana");
    EXPECT_EQ(saved::get(keys::Face), 3);

    open();
    EXPECT_EQ(profile->UserName->text(), "Ana");
    EXPECT_EQ(shownFace(), 3);
}

TEST_F(ProfileFixture, AStoredFaceOutsideTheSetShowsTheNearestAndTheArrowsStayInside) {
    saved::set(keys::Face, -4);
    open();
    EXPECT_EQ(shownFace(), 0);
    // The arrow steps from the face on show, not from the stored -4, which would lead still
    // further outside the set.
    profile->leftbtfun();
    EXPECT_EQ(shownFace(), int(profile->totalface.size()) - 1) << "left from the first wraps to the last";
    saved::set(keys::Face, 99);
    open();
    EXPECT_EQ(shownFace(), int(profile->totalface.size()) - 1);
}

// The name field takes well-formed UTF-8 only, up to its 16 characters, whatever the keyboard
// sends: what it stores is a name every later run can show and print.
TEST_F(ProfileFixture, TheNameFieldKeepsOnlyUtf8UpToSixteenCharacters) {
    struct Case {
        const char* name;
        std::string typed;
        std::string stored;
    };
    // In the second case C0 AF is an overlong form, 80 continues nothing and E9 lacks its
    // following bytes, which leaves "Zo". The limit counts characters, not bytes: "Zoë
    // Ångström-Nak" is 16 characters in 19 bytes, and the four-byte letter leaves room for 15 x's.
    // The first literal is split because a hex escape would otherwise swallow the "a" after it.
    const Case cases[] = {
        {"stray bytes among letters",
         "An\xFF\xFE"
         "a",
         "Ana"},
        {"an overlong form and a lone continuation byte", "Z\xC0\xAF\x80o\xE9", "Zo"},
        {"letters past the limit", "Zoë Ångström-Nakamura", "Zoë Ångström-Nak"},
        {"four-byte letters count as one each", "\xF0\x9F\x98\x80" + std::string(19, 'x'),
         "\xF0\x9F\x98\x80" + std::string(15, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        // The case before has saved its name and open() shows it again, so the field is emptied
        // before typing.
        profile->UserName->setText("");
        profile->UserName->typeText(c.typed);
        EXPECT_EQ(profile->UserName->text(), c.stored);
        profile->checkboxonfun();
        profile->acceptbtnfun();
        EXPECT_EQ(saved::get(keys::AvatarName), c.stored);
    }
}

// Reopening the profile keeps what was agreed and chosen: the tick (so ACCEPT is usable at once)
// and the country; and it can be left with CANCEL, which changes nothing. A first visit has no
// cancel: the profile has to be accepted once.
TEST_F(ProfileFixture, ReopeningKeepsTheTickAndTheCountryAndOffersACancel) {
    open();
    // Until the bar is full the whole form is hidden, and the cancel button would count as
    // inactive for that reason alone.
    run(3.0f); // the bar fills
    SceneObject* cancel = profile->avatarpanel->findDescendant("CancelButton");
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(cancel->activeInHierarchy()) << "not on the first visit";
    profile->activecountry(3);
    profile->checkboxonfun();
    profile->acceptbtnfun();
    run(3.5f);
    ASSERT_EQ(engine.activeScene().name(), "MainMenuPanel");

    open();
    run(3.0f);
    // The scene was loaded again, so the button is looked up in the new panel.
    cancel = profile->avatarpanel->findDescendant("CancelButton");
    // With the terms agreed, checkboxoff is the object on show and checkboxon is hidden.
    EXPECT_TRUE(profile->checkboxoff->activeInHierarchy()) << "the tick is still there";
    EXPECT_FALSE(profile->checkboxon->activeInHierarchy());
    EXPECT_FALSE(profile->acceptbtn2->activeInHierarchy()) << "ACCEPT is usable";
    for (size_t i = 0; i < profile->countryselected.size(); ++i)
        EXPECT_EQ(profile->countryselected[i]->activeSelf(), i == 3) << "country " << i;
    ASSERT_TRUE(cancel->activeInHierarchy());
    // Moves from face 0 to face 1 without accepting; the stored face must still be 0 at the end.
    profile->rightfun(); // a change the cancel throws away
    UiTestHooks hooks(engine);
    ASSERT_TRUE(hooks.press("CancelButton").ok);
    run(3.5f);
    EXPECT_EQ(engine.activeScene().name(), "MainMenuPanel");
    EXPECT_EQ(saved::get(keys::Face), 0) << "nothing stored";
}
