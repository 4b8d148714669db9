/*
 * Checks that sliders, toggles and text fields keep their value, their visible parts and their
 * change callbacks in step, whether the change comes from code or from simulated input. Each test
 * builds its own UiWorld and puts one control on the canvas, so no state carries over. Where
 * notifications matter, a callback records them in a local that is compared at the end.
 * UiTestHooks finds a control by the name given when it was built, so the two strings must match.
 */
#include <gtest/gtest.h>
#include <vector>

#include "UiTestWorld.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTestHooks.h"
#include "platform/ui/UiText.h"

namespace skyramp {
namespace {

using test::UiWorld;

TEST(Slider, RaisesChangeOnlyWhenTheValueChanges) {
    UiWorld w;
    std::vector<float> seen;
    Slider& s = ui::slider(w.root, "Volume", {{0.5f, 0.5f}, {0, 0}, {400, 40}}, 0.0f, 1.0f, 0.5f);
    // Hooked up after construction, so the starting 0.5 is not expected in the list.
    s.onValueChanged = [&](float v) { seen.push_back(v); };
    s.setValue(0.5f); // unchanged
    s.setValue(0.8f);
    s.setValue(3.0f); // clamped to 1
    s.setValue(1.0f); // unchanged after clamping
    // Moves the value and the fill but must leave no entry in the list, which therefore ends at
    // 1.0 while the slider stands at 0.2.
    s.setValueWithoutNotify(0.2f);
    EXPECT_EQ(seen, (std::vector<float>{0.8f, 1.0f}));
    EXPECT_FLOAT_EQ(s.value(), 0.2f);
    EXPECT_FLOAT_EQ(s.fill->fillAmount, 0.2f);
}

TEST(Slider, FollowsThePointerAcrossItsWidth) {
    UiWorld w;
    Slider& s = ui::slider(w.root, "Volume", {{0.5f, 0.5f}, {0, 0}, {400, 40}}, 0.0f, 10.0f, 0.0f);
    s.wholeNumbers = true;
    int changes = 0;
    s.onValueChanged = [&](float) { ++changes; };
    // The slider spans x 440..840 on a 1280×720 screen.
    w.input.pointerDown(0, {540, 360});
    EXPECT_FLOAT_EQ(s.value(), 3.0f); // 2.5 rounds to a whole number
    // Far past the right end at x 840, and off the screen too: the drag goes on and the value
    // stops at the maximum.
    w.input.pointerMove(0, {2000, 360});
    EXPECT_FLOAT_EQ(s.value(), 10.0f);
    w.input.pointerMove(0, {2100, 360}); // still the maximum: no new change
    w.input.pointerUp(0, {2100, 360});
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(UiTestHooks(w.engine).setSlider("Volume", 4.0f).ok);
    EXPECT_FLOAT_EQ(s.value(), 4.0f);
    // The press gave 3 and the first move 10; setting 4 through the hook notifies like a drag,
    // making three.
    EXPECT_EQ(changes, 3);
}

TEST(Toggle, RaisesChangeOnlyWhenTheValueChanges) {
    UiWorld w;
    std::vector<bool> seen;
    Toggle& t = ui::toggle(w.root, "Siren", "SIREN", {{0.5f, 0.5f}, {0, 0}, {300, 60}}, true);
    t.onValueChanged = [&](bool on) { seen.push_back(on); };
    t.setIsOn(true); // unchanged
    t.setIsOn(false);
    t.setIsOn(false);
    EXPECT_FALSE(t.checkmark->activeSelf());
    EXPECT_TRUE(UiTestHooks(w.engine).press("Siren").ok); // a click flips it
    // Two entries from five steps: the repeated true and the second false add nothing, and the
    // press turns false back to true.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(t.checkmark->activeSelf());
}

struct TypingCase {
    const char* name;
    int limit;
    const char* typed;
    const char* expected;
};

class FieldLimit : public ::testing::TestWithParam<TypingCase> {};

TEST_P(FieldLimit, KeepsAtMostTheLimitInCharacters) {
    UiWorld w;
    InputField& f =
        ui::inputField(w.root, "UserName", "Your name", {{0.5f, 0.5f}, {0, 0}, {400, 60}}, GetParam().limit);
    // Stops here on failure, since the text checks below mean nothing if the typing never reached
    // the field.
    ASSERT_TRUE(UiTestHooks(w.engine).type("UserName", GetParam().typed).ok);
    EXPECT_EQ(f.text(), GetParam().expected);
    EXPECT_EQ(f.textView->text, GetParam().expected);
}

TEST(InputField, TextSetFromCodeIsCutToTheLimitAndNotifiesOnChange) {
    UiWorld w;
    InputField& f = ui::inputField(w.root, "UserName", "Your name", {{0.5f, 0.5f}, {0, 0}, {400, 60}}, 4);
    int changes = 0;
    f.onValueChanged = [&](const std::string&) { ++changes; };
    f.setText("Benedict");
    f.setText("Bene"); // the same text after the cut
    EXPECT_EQ(f.text(), "Bene");
    EXPECT_EQ(changes, 1);
}

// A limit of 0 means unlimited. In UTF-8 "Zoë" takes four bytes, so a limit of 3 counted in bytes
// would cut the ë in half. The names become part of the test names, so they must be unique and
// hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Fields, FieldLimit,
                         ::testing::Values(TypingCase{"NoLimit", 0, "Ana", "Ana"},
                                           TypingCase{"UnderTheLimit", 8, "Ana", "Ana"},
                                           TypingCase{"OverTheLimit", 5, "Alexandra", "Alexa"},
                                           TypingCase{"CountsCharactersNotBytes", 3, "Zoë Ünal", "Zoë"},
                                           TypingCase{"DropsNewlines", 0, "A\nB", "AB"}),
                         [](const auto& info) { return info.param.name; });

TEST(InputField, ClickFocusesTypingGoesInAndAClickElsewhereEndsEditing) {
    UiWorld w;
    InputField& f = ui::inputField(w.root, "UserName", "Your name", {{0.5f, 0.5f}, {0, 0}, {400, 60}}, 10);
    std::string ended;
    f.onEndEdit = [&](const std::string& t) { ended = t + "!"; };
    w.input.textInput("lost"); // nothing focused yet
    // The middle of the screen, inside the centred field, which covers x 440 to 840; the later
    // click at (10, 10) falls outside it.
    w.click({640, 360});
    EXPECT_TRUE(f.focused());
    // The field is still empty here, so it is focus, not text, that hides the placeholder.
    EXPECT_FALSE(f.placeholder->gameObject().activeSelf());
    w.input.textInput("Bob");
    w.input.keyDown(Key::Backspace);
    w.input.keyUp(Key::Backspace);
    w.click({10, 10});
    EXPECT_FALSE(f.focused());
    // "Bob" less one character; any trace of "lost" would show here.
    EXPECT_EQ(f.text(), "Bo");
    EXPECT_EQ(ended, "Bo!");
}

} // namespace
} // namespace skyramp
