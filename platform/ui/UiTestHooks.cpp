/*
 * Finds objects by name and feeds their controls made-up pointer presses, or changes a slider or
 * field directly. Actions that start on a named control first go through control(), which turns
 * down hidden, disabled or non-interactable ones with a message. A press is a hold followed by a
 * release: the hold stores its pointer number in held_ under the name, and the release takes it
 * out again, so releasing a name that is not held fails.
 */
#include "platform/ui/UiTestHooks.h"

#include <initializer_list>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace skyramp {

namespace {
// A failure whose message is these pieces in order. Appending them one by one also keeps off
// GCC 12's false -Wrestrict report on a literal put in front of a temporary string.
UiTestHooks::Result fail(std::initializer_list<std::string_view> pieces) {
    UiTestHooks::Result result{false, {}};
    for (std::string_view piece : pieces)
        result.error += piece;
    return result;
}
} // namespace

SceneObject* UiTestHooks::find(std::string_view name) const {
    std::string_view first = name.substr(0, name.find('/'));
    SceneObject* o = engine_.activeScene().findIncludingInactive(first);
    // The persistent scene is tried only when the loaded one lacks the first part of the name; a
    // missing child does not start a second search.
    if (!o)
        o = engine_.persistentScene().findIncludingInactive(first);
    if (o && first.size() < name.size())
        o = o->findChild(name.substr(first.size() + 1));
    return o;
}

// On success result is left untouched, so callers can return their fresh Result as the ok.
UiSelectable* UiTestHooks::control(std::string_view name, Result& result) const {
    SceneObject* o = find(name);
    if (!o) {
        result = fail({"no object named '", name, "'"});
        return nullptr;
    }
    if (!o->activeInHierarchy()) {
        result = fail({"'", name, "' is hidden"});
        return nullptr;
    }
    UiSelectable* c = nullptr;
    for (auto* s : o->getComponents<UiSelectable>())
        if (s->enabled())
            c = c ? c : s;
    if (!c) {
        result = fail({"'", name, "' has no enabled control (button, toggle, slider, field)"});
        return nullptr;
    }
    if (!c->interactable) {
        result = fail({"'", name, "' is not interactable"});
        return nullptr;
    }
    return c;
}

UiTestHooks::Result UiTestHooks::press(std::string_view name, Reach reach) {
    if (Result r = pressAndHold(name, reach); !r.ok)
        return r;
    return release(name);
}

std::string UiTestHooks::covered(std::string_view name, UiSelectable& c) const {
    auto* ui = engine_.system<UiSystem>();
    auto node = layoutOf(c.gameObject(), ui->screenSize());
    if (!node)
        return {};
    const glm::vec2 middle = node->screen.center();
    const glm::vec2 screen = ui->screenSize();
    if (middle.x < 0 || middle.y < 0 || middle.x > screen.x || middle.y > screen.y)
        return fail({"'", name, "' is off the screen"}).error;
    // Asks for the control, not the object, so a label on top of its own button does not count as
    // a cover.
    if (ui->controlAt(middle) == &c)
        return {};
    SceneObject* top = ui->objectAt(middle);
    std::string path = top ? top->name() : std::string();
    for (SceneObject* a = top ? top->parent() : nullptr; a; a = a->parent())
        path = a->name() + "/" + path;
    return top ? fail({"'", name, "' is covered by '", path, "'"}).error
               : fail({"'", name, "' takes no press at its middle"}).error;
}

UiTestHooks::Result UiTestHooks::pressAndHold(std::string_view name, Reach reach) {
    Result r;
    UiSelectable* c = control(name, r);
    auto* ui = engine_.system<UiSystem>();
    if (!c)
        return r;
    // Has to come before covered(), which uses the system without checking it.
    if (!ui)
        return fail({"the game has no user interface system"});
    if (reach == Reach::AsAFinger)
        if (std::string why = covered(name, *c); !why.empty())
            return {false, why};
    // Names are kept as spelled, so the release must use the same spelling. A second hold would
    // leave its pointer unrecorded, since emplace keeps the old entry.
    if (held_.count(name))
        return fail({"'", name, "' is already held"});
    int pointer = nextPointer_++;
    held_.emplace(std::string(name), pointer);
    if (auto* input = engine_.system<InputSystem>())
        input->noteTouch(); // a finger on the control, as far as the game can tell
    // Goes straight to the control without a hit test, which is why covers are looked for
    // beforehand.
    ui->pointerDownOn(pointer, *c);
    return r;
}

UiTestHooks::Result UiTestHooks::release(std::string_view name) {
    auto it = held_.find(name);
    auto* ui = engine_.system<UiSystem>();
    if (it == held_.end() || !ui)
        return fail({"'", name, "' is not held"});
    int pointer = it->second;
    // Forgotten before the event is sent, so a click handler can press the same name again.
    held_.erase(it);
    // The middle of the screen, 640,360 at 1280 by 720, serves when the object has gone or been
    // hidden since the press.
    glm::vec2 at = ui->screenSize() * 0.5f;
    if (SceneObject* o = find(name))
        if (auto node = layoutOf(*o, ui->screenSize()))
            at = node->screen.center();
    ui->pointerUp(pointer, at);
    return {};
}

// Succeeds even when nothing lies under the point, as the hit is not looked at.
UiTestHooks::Result UiTestHooks::click(glm::vec2 screen) {
    auto* ui = engine_.system<UiSystem>();
    if (!ui)
        return fail({"the game has no user interface system"});
    int pointer = nextPointer_++;
    if (auto* input = engine_.system<InputSystem>())
        input->noteTouch();
    ui->pointerDown(pointer, screen);
    ui->pointerUp(pointer, screen);
    return {};
}

// Sets the value with no pointer involved, so a cover over the slider does not refuse it.
UiTestHooks::Result UiTestHooks::setSlider(std::string_view name, float value) {
    Result r;
    UiSelectable* c = control(name, r);
    if (!c)
        return r;
    auto* slider = dynamic_cast<Slider*>(c);
    if (!slider)
        return fail({"'", name, "' is not a slider"});
    slider->setValue(value);
    return r;
}

UiTestHooks::Result UiTestHooks::type(std::string_view name, std::string_view text) {
    Result r;
    UiSelectable* c = control(name, r);
    if (!c)
        return r;
    auto* field = dynamic_cast<InputField*>(c);
    if (!field)
        return fail({"'", name, "' is not a text field"});
    if (auto* ui = engine_.system<UiSystem>())
        ui->focus(field);
    // The text goes directly to the field, so without a user interface system only the focusing is
    // left out.
    field->typeText(text);
    return r;
}

} // namespace skyramp
