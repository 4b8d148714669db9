#pragma once
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/EngineSystem.h"
#include "platform/ui/Script.h"
#include "platform/ui/UiTestHooks.h"

namespace skyramp {

class Engine;

// Runs a Script inside the game. Commands run at the end of each frame, after it has been
// drawn and its scene switches are done, so a command sees what the player sees; a press
// therefore acts on the screen of the frame before. A wait counts the unscaled frame time of
// the frames that follow (so it runs over menus that pause the game); a screenshot waits for
// the next frame to be drawn, so it shows what the commands before it did. The first unmet
// expectation or refused action stops the script with a message naming the line.
class ScriptRunner : public EngineSystem {
public:
    enum class State { Running, Passed, Failed };

    ScriptRunner(Engine& engine, Script script);

    State state() const { return state_; }
    bool finished() const { return state_ != State::Running; }
    // "FILE:LINE: COMMAND: what was expected, what was found".
    const std::string& failure() const { return failure_; }
    // The command the script is at (for "the run ended before the script finished").
    std::string currentCommand() const;

    // How `screenshot FILE` writes the last rendered frame; returns an error, "" on success.
    // Without it the command fails and says the game is not rendering.
    std::function<std::string(const std::string& file)> screenshot;
    // How `expect-key` reads a saved key as text; nothing when it has never been written.
    // The default reads the store by the kind the key was written with.
    std::function<std::optional<std::string>(const std::string& key)> readKey;

    void endFrame(Engine&) override;

private:
    // Runs one command; false when it must wait for later frames.
    bool step(const ScriptCommand& c);
    // The mouse held down and moved from one point to another over the command's seconds.
    bool drag(const ScriptCommand& c);
    void letGoOfDrag();
    void fail(const ScriptCommand& c, const std::string& why);
    std::optional<std::string> storedValue(const std::string& key) const;
    std::string expectText(const ScriptCommand& c);
    std::string expectKey(const ScriptCommand& c);

    Engine& engine_;
    Script script_;
    UiTestHooks hooks_;
    size_t next_ = 0;
    bool waiting_ = false;
    double waitLeft_ = 0.0;
    bool holding_ = false;
    std::optional<glm::vec2> dragHeldAt_; // a finished drag still holds the mouse here
    State state_ = State::Running;
    std::string failure_;
};

} // namespace skyramp
