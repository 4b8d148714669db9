#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace skyramp {

class Button;
class Engine;
class InputField;
class ScrollStrip;
class SceneObject;
class Slider;
class Toggle;
class UiImage;
class UiText;

// Short ways to build the usual interface objects in scene builders. Each makes a child
// object with a UiRect and the components, named as given so handlers, tests and scripts
// find it. Everything stays plain components: builders may change any field afterwards.
namespace ui {

// Where a child sits: anchor and pivot at `anchor` of the parent (0,0 top left, 1,1 bottom
// right), moved by `position`, with `size` (canvas units).
struct Place {
    glm::vec2 anchor{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
};

namespace colors {
inline constexpr glm::vec4 kButton{0.16f, 0.47f, 0.85f, 1.0f};
inline constexpr glm::vec4 kButtonText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kPanel{0.05f, 0.07f, 0.12f, 0.86f};
// Behind a prompt or panel that takes the whole screen: dark enough that nothing behind reads through.
inline constexpr glm::vec4 kModal{0.02f, 0.04f, 0.09f, 0.985f};
inline constexpr glm::vec4 kTrack{0.25f, 0.27f, 0.32f, 1.0f};
inline constexpr glm::vec4 kFill{1.0f, 0.7f, 0.1f, 1.0f};
inline constexpr glm::vec4 kField{0.95f, 0.95f, 0.97f, 1.0f};
inline constexpr glm::vec4 kFieldText{0.08f, 0.08f, 0.1f, 1.0f};
} // namespace colors

// A root object with a Canvas (reference 1280×720, matching height).
SceneObject& canvas(Engine& engine, std::string name, int sortOrder = 0);
// An object with only a UiRect.
SceneObject& box(SceneObject& parent, std::string name, const Place& place);
// A panel that covers its parent, in a flat colour; it blocks pointers to what is below.
SceneObject& panel(SceneObject& parent, std::string name, glm::vec4 color = colors::kPanel);
UiImage& image(SceneObject& parent, std::string name, const Place& place, glm::vec4 color);
UiText& text(SceneObject& parent, std::string name, std::string value, const Place& place,
             float fontSize = 32.0f, glm::vec4 color = glm::vec4(1.0f));
// The alpha below which a button's picture does not take presses (its click mask).
constexpr float kClickMaskAlpha = 0.5f;

// A rounded button with a bold centred label (child "Label"); presses in its see-through
// corners miss it.
Button& button(SceneObject& parent, std::string name, std::string label, const Place& place,
               std::function<void()> onClick = {});
// Track, fill ("Fill") and a round handle ("Handle").
Slider& slider(SceneObject& parent, std::string name, const Place& place, float minValue, float maxValue,
               float value);
// A box that shows a tick ("Checkmark") while on, with a label to its right.
Toggle& toggle(SceneObject& parent, std::string name, std::string label, const Place& place, bool on);
// A light field with dark text ("Text"), a grey placeholder and a caret.
InputField& inputField(SceneObject& parent, std::string name, std::string placeholder, const Place& place,
                       int characterLimit = 0);
// A clipped strip with a "Content" child `contentWidth` wide, anchored at its left edge.
ScrollStrip& scrollStrip(SceneObject& parent, std::string name, const Place& place, float contentWidth);

} // namespace ui
} // namespace skyramp
