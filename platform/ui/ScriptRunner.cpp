/*
 * Carries out a parsed script from endFrame. Each frame takes its time off a running wait, then
 * calls step() on the current command and goes on through the list until a command returns false,
 * asking to be called again next frame. Commands that span frames share waiting_ and waitLeft_ for
 * their progress, so each has to clear waiting_ when it finishes. Unmet expectations and refused
 * actions go through fail(), which ends the run; getting past the last command passes it.
 */
#include "platform/ui/ScriptRunner.h"
#include "platform/vehicle/DriverInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyNames.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiText.h"

namespace skyramp {

namespace {
constexpr double kTimeSlack = 1e-6; // frame times add up with rounding

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

// Gives the fewest digits that read back as the same float, so a stored 0.1f becomes 0.1 and not a
// long decimal expansion.
std::string shortest(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

// Where an object's hiding comes from, for messages: itself or the nearest hidden ancestor.
std::string whyHidden(const SceneObject& o) {
    for (const SceneObject* a = &o; a; a = a->parent())
        if (!a->activeSelf())
            return a == &o ? "it is hidden" : "its parent '" + a->name() + "' is hidden";
    return "it is hidden";
}
} // namespace

ScriptRunner::ScriptRunner(Engine& engine, Script script)
    : engine_(engine), script_(std::move(script)), hooks_(engine) {
    // An empty script passes without waiting for a frame. The script's parse error is not
    // consulted here, so the caller has to test ok() first.
    if (script_.commands.empty())
        state_ = State::Passed;
}

std::string ScriptRunner::currentCommand() const {
    if (next_ >= script_.commands.size())
        return {};
    const ScriptCommand& c = script_.commands[next_];
    return script_.fileName + ":" + std::to_string(c.line) + ": " + c.source;
}

// Only records the failure. step() still returns true afterwards, and the loop in endFrame stops
// because the state has changed.
void ScriptRunner::fail(const ScriptCommand& c, const std::string& why) {
    state_ = State::Failed;
    failure_ = script_.fileName + ":" + std::to_string(c.line) + ": " + c.source + ": " + why;
}

void ScriptRunner::endFrame(Engine&) {
    if (state_ != State::Running)
        return;
    // Charged before any command runs, so the frame in which a wait starts does not count. With
    // frames of 0.05 s, a `wait 0.1` started in frame 1 has 0.05 left in frame 2 and ends in frame
    // 3.
    if (waiting_)
        waitLeft_ -= engine_.time().unscaledDeltaTime();
    while (next_ < script_.commands.size() && state_ == State::Running) {
        if (!step(script_.commands[next_]))
            return;
        ++next_;
    }
    // Reached after the last command or a failure. Without it, a drag that ends the script would
    // leave the pointer down.
    letGoOfDrag();
    if (state_ == State::Running)
        state_ = State::Passed;
}

std::optional<std::string> ScriptRunner::storedValue(const std::string& key) const {
    KeyValueStore& store = engine_.store();
    auto kind = store.storedKind(key);
    if (!kind)
        return std::nullopt;
    switch (*kind) {
    case ValueKind::Int:
        return std::to_string(store.getInt(key));
    case ValueKind::Float:
        return shortest(store.getFloat(key));
    case ValueKind::String:
        return store.getString(key);
    }
    return std::nullopt;
}

std::string ScriptRunner::expectText(const ScriptCommand& c) {
    const std::string& name = c.args[0];
    const std::string& wanted = c.args[1];
    SceneObject* o = hooks_.find(name);
    if (!o)
        return "expected the text " + inQuotes(wanted) + ", found no object named '" + name + "'";
    std::optional<std::string> found;
    // An input field's own text takes precedence over a UiText on the object or below it.
    if (auto* field = o->getComponent<InputField>())
        found = field->text();
    else if (auto* text = o->getComponentInChildren<UiText>(true))
        found = text->text;
    if (!found)
        return "expected the text " + inQuotes(wanted) + ", found no text on '" + name + "'";
    if (*found != wanted)
        return "expected the text " + inQuotes(wanted) + ", found " + inQuotes(*found);
    return {};
}

std::string ScriptRunner::expectKey(const ScriptCommand& c) {
    const std::string& key = c.args[0];
    const std::string& wanted = c.args[1];
    std::optional<std::string> found = readKey ? readKey(key) : storedValue(key);
    if (!found)
        return "expected the saved key " + key + " to be " + inQuotes(wanted) + ", found it not saved";
    bool same = *found == wanted;
    // The kind comes from the engine's store even when readKey supplied the text. The tolerance is
    // 1e-4 for wanted values up to 1 in size and grows in proportion beyond that: 0.0001 for 0.5,
    // but 0.2 for 2000.
    if (!same && engine_.store().storedKind(key) == ValueKind::Float) {
        float a = 0, b = 0;
        auto [pa, ea] = std::from_chars(found->data(), found->data() + found->size(), a);
        auto [pb, eb] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), b);
        same =
            ea == std::errc() && eb == std::errc() && std::abs(a - b) <= 1e-4f * std::max(1.0f, std::abs(b));
    }
    if (!same)
        return "expected the saved key " + key + " to be " + inQuotes(wanted) + ", found " + inQuotes(*found);
    return {};
}

bool ScriptRunner::drag(const ScriptCommand& c) {
    auto* input = engine_.system<InputSystem>();
    if (!input) {
        fail(c, "the game has no input system");
        return true;
    }
    const glm::vec2 from{float(c.numbers[0]), float(c.numbers[1])},
        to{float(c.numbers[2]), float(c.numbers[3])};
    const double seconds = c.numbers[4];
    if (!waiting_) {
        waiting_ = true;
        waitLeft_ = seconds;
        input->pointerDown(0, from);
    } else {
        // The share of the path covered: with 0.5 s left of 2 s it is 0.75. The clamp is for a
        // last frame that takes waitLeft_ below zero.
        const double done = seconds > 0.0 ? std::clamp(1.0 - waitLeft_ / seconds, 0.0, 1.0) : 1.0;
        input->pointerMove(0, glm::mix(from, to, float(done)));
    }
    // A drag of 0 s falls through on its first call, so the press and the move to the end point
    // happen in one frame.
    if (waitLeft_ > kTimeSlack)
        return false;
    waiting_ = false;
    input->pointerMove(0, to);
    // Let go when the next command starts, or after a screenshot that comes next, so the
    // screenshot shows the hold.
    dragHeldAt_ = to;
    return true;
}

void ScriptRunner::letGoOfDrag() {
    if (!dragHeldAt_)
        return;
    if (auto* input = engine_.system<InputSystem>())
        input->pointerUp(0, *dragHeldAt_);
    dragHeldAt_.reset();
}

bool ScriptRunner::step(const ScriptCommand& c) {
    const std::string& verb = c.verb;
    // Also runs on each call in mid-drag, where it does nothing because dragHeldAt_ is set only
    // once the drag ends. Of two drags in a row, the first is released before the second presses.
    if (verb != "screenshot")
        letGoOfDrag();
    auto refuse = [&](const UiTestHooks::Result& r) {
        if (!r.ok)
            fail(c, r.error);
        return true;
    };
    // Waiting commands: the first call starts the wait, later calls count it down.
    if (verb == "wait" || verb == "hold" || verb == "hold-key") {
        auto* input = engine_.system<InputSystem>();
        if (verb == "hold-key" && !input) {
            fail(c, "the game has no input system");
            return true;
        }
        if (!waiting_) {
            if (verb == "hold") {
                // A refused press leaves before waiting_ and holding_ are set, so no release
                // follows.
                if (auto r = hooks_.pressAndHold(c.args[0]); !r.ok)
                    return refuse(r);
                holding_ = true;
            } else if (verb == "hold-key") {
                input->keyDown(*keyFromName(c.args[0]));
                holding_ = true;
            }
            waiting_ = true;
            // Each of these verbs has exactly one number, so back() finds it whether or not a name
            // comes first.
            waitLeft_ = c.numbers.back();
        }
        if (waitLeft_ > kTimeSlack)
            return false;
        waiting_ = false;
        if (holding_) {
            holding_ = false;
            if (verb == "hold-key") {
                input->keyUp(*keyFromName(c.args[0]));
                return true;
            }
            return refuse(hooks_.release(c.args[0]));
        }
        return true;
    }
    if (verb == "drag")
        return drag(c);
    if (verb == "wait-until-visible") {
        if (!waiting_) {
            waiting_ = true;
            waitLeft_ = c.numbers[0];
        }
        // Looked up anew each frame, so an object created during the wait is found. The test comes
        // before the time check: an object that appears in the frame the time runs out still
        // passes, and 0 s means a single look.
        SceneObject* o = hooks_.find(c.args[0]);
        if (o && o->activeInHierarchy()) {
            waiting_ = false;
            return true;
        }
        if (waitLeft_ > kTimeSlack)
            return false;
        waiting_ = false;
        fail(c, "expected it shown within " + c.args[1] + " s, found " +
                    (o ? whyHidden(*o) : "no object named '" + c.args[0] + "'"));
        return true;
    }
    if (verb == "autopilot") {
        if (auto* input = engine_.system<VehicleInputSystem>()) {
            // All three flags are written each time, so no mode lingers: `casual` followed by `on`
            // clears casualAutopilot again.
            input->autopilot = c.args[0] != "off";
            input->casualAutopilot = c.args[0] == "casual";
            input->buttonAutopilot = c.args[0] == "buttons";
        } else
            fail(c, "the game has no vehicle input");
        return true;
    }
    if (verb == "press")
        return refuse(hooks_.press(c.args[0]));
    if (verb == "press!")
        return refuse(hooks_.press(c.args[0], UiTestHooks::Reach::UnderCovers));
    if (verb == "click")
        return refuse(hooks_.click({float(c.numbers[0]), float(c.numbers[1])}));
    if (verb == "slider")
        return refuse(hooks_.setSlider(c.args[0], float(c.numbers[0])));
    if (verb == "type")
        return refuse(hooks_.type(c.args[0], c.args[1]));
    if (verb == "key") {
        auto* input = engine_.system<InputSystem>();
        if (!input) {
            fail(c, "the game has no input system");
            return true;
        }
        // The parser has already refused unknown key names, so the optional holds a value. Down
        // and up are sent in the same frame.
        Key key = *keyFromName(c.args[0]);
        input->keyDown(key);
        input->keyUp(key);
        return true;
    }
    if (verb == "expect-visible" || verb == "expect-hidden") {
        bool wantVisible = verb == "expect-visible";
        SceneObject* o = hooks_.find(c.args[0]);
        if (!o)
            fail(c, std::string("expected it ") + (wantVisible ? "shown" : "hidden") +
                        ", found no object named '" + c.args[0] + "'");
        else if (wantVisible && !o->activeInHierarchy())
            fail(c, "expected it shown, found " + whyHidden(*o));
        else if (!wantVisible && o->activeInHierarchy())
            fail(c, "expected it hidden, found it shown");
        return true;
    }
    // Taken on the first call only; next frame's call finds waiting_ set and goes on to take the
    // picture.
    if (verb == "screenshot" && !waiting_) {
        waiting_ = true; // let the next frame draw what the commands before changed
        waitLeft_ = 0.0;
        return false;
    }
    // Left set after a screenshot, this would make a following wait or hold believe it had already
    // started.
    waiting_ = false;
    std::string why;
    if (verb == "expect-text")
        why = expectText(c);
    else if (verb == "expect-key")
        why = expectKey(c);
    else if (verb == "screenshot") {
        why = screenshot
                  ? screenshot(c.args[0])
                  : "this run draws no frames (no renderer); screenshots need a window or --screenshot";
        // The release at the top of step() is skipped for this verb, so it happens here, after the
        // picture. Of two screenshots following a drag, only the first is taken with the pointer
        // down.
        letGoOfDrag();
    }
    if (!why.empty())
        fail(c, why);
    return true;
}

} // namespace skyramp
