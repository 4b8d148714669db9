#pragma once
#include "platform/engine/Component.h"

namespace skyramp {
class GamePlayManager;
}

namespace skyramp::content {

// The nitro and respawn buttons' own keys and pad buttons (InputSystem's kNitroKey, kRespawnKey,
// ...), acting only while the driving controls are shown: the countdowns and the offers hide
// them to hold the player, whether the on-screen buttons themselves show or not.
class DrivingKeys : public Component {
public:
    SceneObject* controls = nullptr;
    GamePlayManager* manager = nullptr;

    void update() override;
    void onDisable() override;

private:
    void setNitro(bool on);
    bool nitro_ = false;
    bool respawnHeld_ = false;
};

} // namespace skyramp::content
