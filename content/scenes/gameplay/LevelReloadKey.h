#pragma once
#include "platform/engine/Component.h"

namespace skyramp::content {

// F5 while driving: reads the level files again and restarts the run on the fresh level, so a
// designer sees an edit within seconds. A level file that is gone or broken is not loaded: the
// run goes on as it was, and the reason shows on screen for a few seconds and in the log.
class LevelReloadKey : public Component {
public:
    static constexpr const char* kProblemName = "LevelReloadProblem";

    void update() override;
};

} // namespace skyramp::content
