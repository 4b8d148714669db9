#pragma once
#include <memory>

#include "platform/engine/Component.h"

namespace skyramp {
class SceneObject;
}

namespace skyramp::content {

// F5 while driving: reads the level files again and restarts the run on the fresh level, so a
// designer sees an edit within seconds. A level file that is gone or broken is not loaded: the
// run goes on as it was, and the reason shows on screen for a few seconds and in the log.
class LevelReloadKey : public Component {
public:
    static constexpr const char* kProblemName = "LevelReloadProblem";
    static constexpr float kShownSeconds = 6.0f;

    void update() override;

private:
    void showProblem(const std::string& text);

    SceneObject* problem_ = nullptr;
    std::weak_ptr<void> problemLife_;
    double shownAt_ = 0.0;
};

} // namespace skyramp::content
