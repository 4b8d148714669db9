#pragma once
#include "platform/engine/Component.h"

namespace skyramp {
class Engine;
}

namespace skyramp::content {

// F5 while driving: reads the level files again and restarts the run on the fresh level, so a
// designer sees an edit within seconds. A level file that is gone or broken is not loaded: the
// run goes on as it was, and the reason shows on screen for a few seconds and in the log. A
// designer's key only: it works once the game was started for designers (`--dev`), never for a
// player, whom it would throw back to the countdown.
class LevelReloadKey : public Component {
public:
    static constexpr const char* kProblemName = "LevelReloadProblem";

    void update() override;
};

// Turns the designers' keys on for this engine's run.
void enableDesignerKeys(Engine& engine);
bool designerKeys(Engine& engine);

} // namespace skyramp::content
