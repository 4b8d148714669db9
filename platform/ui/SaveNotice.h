#pragma once
#include <memory>

#include "platform/engine/EngineSystem.h"

namespace skyramp {

class SceneObject;

// Tells the player, once a session, that progress is no longer reaching the disk (a full disk,
// a read-only or locked save file): a short notice at the top of whatever screen is showing,
// gone after a few seconds. It watches the saved-state store, so no scene has to ask for it.
class SaveNotice : public EngineSystem {
public:
    static constexpr const char* kObjectName = "SaveNotice";
    static constexpr float kShownSeconds = 6.0f;

    void endFrame(Engine& engine) override;
    bool shown() const { return shownAt_ >= 0.0; }

private:
    SceneObject* notice_ = nullptr;
    std::weak_ptr<void> noticeLife_;
    double shownAt_ = -1.0;
};

} // namespace skyramp
