#pragma once
#include <memory>
#include <string>

#include "platform/engine/EngineSystem.h"

namespace skyramp {

class SceneObject;

// Tells the player what happened to their saves: at start, that a damaged save was set aside;
// once a session, that progress is no longer reaching the disk (a full disk, a read-only or
// locked save file). A one-line strip at the top of whatever screen is showing, gone after a
// few seconds. It watches the saved-state store, so no scene has to ask for it.
class SaveNotice : public EngineSystem {
public:
    static constexpr const char* kObjectName = "SaveNotice";
    static constexpr float kShownSeconds = 6.0f;

    void endFrame(Engine& engine) override;
    bool shown() const { return problemShown_; }

private:
    void show(Engine& engine, const std::string& text);
    SceneObject* notice_ = nullptr;
    std::weak_ptr<void> noticeLife_;
    double shownAt_ = -1.0;
    bool startShown_ = false;
    bool problemShown_ = false;
};

} // namespace skyramp
