/*
 * Builds the settings card row by row, from top to bottom, and returns pointers to the parts a
 * controller updates later. Sound, shadows, quality and controls only pass presses on to the
 * caller's handlers, so the caller must then switch the visible button or mark through those
 * pointers. The map switch and the touch row differ: they write their saved value here, and the
 * touch row also moves its own marks. The bindings are read only during the build; the widgets
 * keep copies of the handlers.
 */
#include "content/builders/SettingsPanel.h"

#include "content/builders/UiStyle.h"
#include "core/SavedState.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiText.h"

namespace skyramp::content {

namespace {
namespace colors = style::colors;
using ui::Place;

// Wide enough for the longest row, narrow enough for what the banner column leaves on 16:9.
constexpr glm::vec2 kCard{736, 640};
// The rows, from the card's top: the label at the left, the controls from kControls on.
constexpr float kRowTop[] = {96, 180, 264, 348, 432};
constexpr float kLabelLeft = 28.0f;
// Labels end at 28 + 166 = 194, just short of the controls. Three choices end at 200 + 2 * 172 +
// 160 = 704, inside the card's width of 736, so a larger step or button must be checked against
// that.
constexpr float kControls = 200.0f;
constexpr float kChoiceStep = 172.0f;
// A state button ends at 200 + 240 = 440, which leaves 20 units before the slider and the map
// switch at 460.
constexpr glm::vec2 kStateButton{240, 64};
constexpr glm::vec2 kChoiceButton{160, 64};

void label(SceneObject& card, const char* text, float y) {
    ui::text(card, std::string(text) + "Label", text, {{0, 0}, {kLabelLeft, y}, {166, 64}}, 28.0f).alignX =
        TextAlignX::Left;
}

// Two buttons in one place, the one for the state that holds shown: on, then off (hidden).
std::pair<SceneObject*, SceneObject*> stateButtons(SceneObject& card, float y, const char* onName,
                                                   const char* onLabel, const char* offName,
                                                   const char* offLabel, Icon onIcon, Icon offIcon,
                                                   const std::function<void()>& whenOn,
                                                   const std::function<void()>& whenOff) {
    // Pressing does not swap the two here. The pair starts as on, and the holder of the returned
    // pointers must hide one and show the other when the state is off or changes.
    const Place place{{0, 0}, {kControls, y}, kStateButton};
    Button& on = style::button(card, onName, onLabel, place, whenOn, onIcon);
    Button& off = style::button(card, offName, offLabel, place, whenOff, offIcon, colors::kOff);
    off.gameObject().hide();
    return {&on.gameObject(), &off.gameObject()};
}

// A row of three choices, each with the mark shown on the chosen one.
std::array<SceneObject*, 3> choices(SceneObject& card, float y, const std::array<const char*, 3>& names,
                                    const std::array<const char*, 3>& labels,
                                    const std::array<std::function<void()>, 3>& handlers,
                                    std::optional<int> shown) {
    std::array<SceneObject*, 3> marks{};
    for (int i = 0; i < 3; ++i) {
        Button& b = style::button(card, names[size_t(i)], labels[size_t(i)],
                                  {{0, 0}, {kControls + kChoiceStep * float(i), y}, kChoiceButton},
                                  handlers[size_t(i)]);
        marks[size_t(i)] = &style::selectedMark(b.gameObject());
        // An empty `shown` compares unequal to every index, so all three marks start hidden.
        if (shown != i)
            marks[size_t(i)]->hide();
    }
    return marks;
}

// Where the small bottom-left banner leaves them room, however tall the card.
constexpr float kClosingRow = -56.0f;

void closingButtons(SceneObject& card, const SettingsBindings& b) {
    if (!b.save) {
        style::button(card, "CloseSettings", "DONE", {{0.5f, 1}, {0, kClosingRow}, {240, 76}}, b.close,
                      Icon::Check);
        return;
    }
    // The two buttons sit 280 apart and are 240 wide, which leaves a gap of 40 between them.
    style::button(card, "SaveSettings", "SAVE", {{0.5f, 1}, {-140, kClosingRow}, {240, 76}}, b.save,
                  Icon::Check);
    style::button(card, "CloseSettings", "CLOSE", {{0.5f, 1}, {140, kClosingRow}, {240, 76}}, b.close,
                  Icon::Close, colors::kSecondary);
}

} // namespace

SettingsPanel settingsPanel(const PromptHost& host, const SettingsBindings& b) {
    Prompt frame = prompt(host, "settingpanel", "SETTINGS", kCard);
    SceneObject& card = *frame.card;
    SettingsPanel panel;
    panel.root = frame.root;

    label(card, "SOUND", kRowTop[0]);
    std::tie(panel.soundOn, panel.soundOff) =
        stateButtons(card, kRowTop[0], "soundon", "SOUND ON", "soundoff", "SOUND OFF", Icon::SoundOn,
                     Icon::SoundOff, b.soundOn, b.soundOff);
    panel.volume =
        &ui::slider(card, "soundslider", {{0, 0}, {460, kRowTop[0] + 12}, {228, 40}}, 0.0f, 1.0f, 1.0f);
    // The handler receives no value, so it has to read the slider itself. It is attached only when
    // set, because calling an empty std::function throws.
    if (b.volumeMoved)
        panel.volume->onValueChanged = [moved = b.volumeMoved](float) { moved(); };

    label(card, "SHADOWS", kRowTop[1]);
    std::tie(panel.shadowsOn, panel.shadowsOff) =
        stateButtons(card, kRowTop[1], "shawdoOn", "SHADOWS ON", "shawdoOff", "SHADOWS OFF", Icon::Shadows,
                     Icon::Shadows, b.shadowsOn, b.shadowsOff);
    panel.trackMap = &ui::toggle(card, "TrackMapToggle", "MAP", {{0, 0}, {460, kRowTop[1] + 4}, {150, 56}},
                                 saved::get(keys::TrackMap) != 0);
    // The setting is stored before the handler runs, so a handler that reads it back gets the new
    // value. The handler is captured by copy because the switch can outlive `b`.
    panel.trackMap->onValueChanged = [switched = b.trackMapSwitched](bool on) {
        saved::set(keys::TrackMap, on ? 1 : 0);
        if (switched)
            switched(on);
    };

    label(card, "QUALITY", kRowTop[2]);
    panel.quality = choices(card, kRowTop[2], {"LowButton", "MediumButton", "HighButton"},
                            {"LOW", "MEDIUM", "HIGH"}, b.quality, b.qualityShown);

    label(card, "CONTROLS", kRowTop[3]);
    panel.controls = choices(card, kRowTop[3], {"TouchButton", "SteeringButton", "TiltButton"},
                             {"BUTTONS", "WHEEL", "TILT"}, b.controls, b.controlShown);

    // Whether the on-screen driving buttons follow the input in use or always show; saved here,
    // read by the driving scene every frame.
    label(card, "TOUCH", kRowTop[4]);
    // The index doubles as the saved value, 0 for AUTO and 1 for ALWAYS, so reordering these names
    // would change the meaning of settings already saved.
    const char* touchNames[] = {"TouchAutoButton", "TouchAlwaysButton"};
    const char* touchLabels[] = {"AUTO", "ALWAYS"};
    // The buttons are made without a press handler: a press updates both marks, and the second
    // does not exist yet during the first pass.
    std::array<Button*, 2> touchButtons{};
    for (int i = 0; i < 2; ++i) {
        touchButtons[size_t(i)] =
            &style::button(card, touchNames[i], touchLabels[i],
                           {{0, 0}, {kControls + kChoiceStep * float(i), kRowTop[4]}, kChoiceButton});
        panel.touchControls[size_t(i)] = &style::selectedMark(touchButtons[size_t(i)]->gameObject());
    }
    // Copies the mark pointers, so it must be made after the loop has filled them in; made sooner,
    // it would hold nulls.
    auto markTouch = [marks = panel.touchControls](int chosen) {
        for (int i = 0; i < 2; ++i)
            marks[size_t(i)]->setActive(i == chosen);
    };
    // Any saved value other than 1 is shown as AUTO.
    markTouch(saved::get(keys::TouchControls) == 1 ? 1 : 0);
    for (int i = 0; i < 2; ++i)
        touchButtons[size_t(i)]->onClick = [markTouch, i] {
            saved::set(keys::TouchControls, i);
            markTouch(i);
        };

    closingButtons(card, b);
    return panel;
}

} // namespace skyramp::content
