#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "content/builders/Icons.h"
#include "platform/ui/UiBuilder.h"

namespace skyramp {
class Button;
class SceneObject;
class UiImage;
class UiText;
} // namespace skyramp

// The one look of every screen: rounded navy panels with a lighter rim, accent-blue buttons
// that darken while held, white bold text, gold only for coins. Scene builders make their
// buttons, panels and titles here, so a change of style reaches every screen at once.
namespace skyramp::content::style {

namespace colors {
inline constexpr glm::vec4 kPanel{0.118f, 0.165f, 0.267f, 0.85f}; // #1e2a44 at 85 %
inline constexpr glm::vec4 kAccent{0.184f, 0.49f, 0.882f, 1.0f};  // #2f7de1
inline constexpr glm::vec4 kCoin{1.0f, 0.824f, 0.122f, 1.0f};     // #ffd21f
inline constexpr glm::vec4 kText{1.0f};
inline constexpr glm::vec4 kMutedText{0.72f, 0.78f, 0.9f, 1.0f};
// Buttons that step back (no, later, close), the off half of an on/off pair, and the on half.
inline constexpr glm::vec4 kSecondary{0.27f, 0.33f, 0.47f, 1.0f};
inline constexpr glm::vec4 kOff{0.7f, 0.24f, 0.24f, 1.0f};
inline constexpr glm::vec4 kOn{0.18f, 0.62f, 0.32f, 1.0f};
// Behind a prompt that takes the whole screen.
inline constexpr glm::vec4 kModal = ui::colors::kModal;
} // namespace colors

// Font sizes in canvas units (720 high).
inline constexpr float kTitleSize = 56.0f;
inline constexpr float kHeadingSize = 40.0f;
inline constexpr float kBodySize = 30.0f;
inline constexpr float kSmallSize = 24.0f;
inline constexpr const char* kBoldFont = "DejaVuSans-Bold";

// Corner radius of a button or panel of this height.
float cornerRadius(float height);
// The label size of a button of this height.
float buttonTextSize(float height);

// Gives an image the style's rounded shape without a rim (covers, badges).
void rounded(UiImage& image, float radius);
// Gives an image the rounded look of the style (corner radius in canvas units) and a lighter
// rim (child "Rim"); its colour stays the caller's. The rim is a sixteenth of the radius wide, so
// radii of 16 to 24 give the one-pixel line; round discs take `rounded` instead.
void roundedWithRim(UiImage& image, float radius);

// A styled button: rounded, rim, accent blue unless `color` says otherwise, a white bold label
// ("Label") and, when given, a white icon ("Icon") left of the label on a wide button, above it
// on a tall one, alone in the middle when the label is empty.
Button& button(SceneObject& parent, std::string name, std::string label, const ui::Place& place,
               std::function<void()> onClick = {}, std::optional<Icon> icon = std::nullopt,
               glm::vec4 color = colors::kAccent);
// A rounded panel in panel navy with its rim; it takes presses (it shadows what is below).
UiImage& panel(SceneObject& parent, std::string name, const ui::Place& place,
               glm::vec4 color = colors::kPanel);
// A white bold title.
UiText& title(SceneObject& parent, std::string name, std::string text, const ui::Place& place,
              float size = kTitleSize);
// A picture of `icon` that lets presses through.
UiImage& icon(SceneObject& parent, std::string name, Icon icon, const ui::Place& place,
              glm::vec4 color = colors::kText);
// The coin picture of every coin count, in coin gold.
UiImage& coin(SceneObject& parent, std::string name, const ui::Place& place);

} // namespace skyramp::content::style

namespace skyramp::content::style {
// The mark on the chosen one of a row of options (quality, controls, country): a green disc
// with a tick in the button's top right corner ("Selected").
SceneObject& selectedMark(SceneObject& button);
} // namespace skyramp::content::style
