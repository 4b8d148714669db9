#pragma once
#include <array>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"

namespace skyramp {

class AudioSource;

// The main menu's driving display car: spins its wheels at three turns a second and reacts to
// the props it drives through. Footballs stay (they bounce away), coins and gifts vanish in an
// effect, and a box stops the wheels for the rest of the scene.
class MenuCar : public Component {
public:
    Prefab FootballParticle, CoinParticle, GiftParticle;
    SceneObject* Wheel1 = nullptr;
    SceneObject* Wheel2 = nullptr;
    SceneObject* Wheel3 = nullptr;
    SceneObject* Wheel4 = nullptr;
    bool wheelrotation = false;
    AudioSource* GameSounds = nullptr;
    AudioClipRef CoinSound, GiftSound, FootballSound;

    static constexpr float kWheelDegreesPerSecond = 1080.0f;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

private:
    void pickUp(const AudioClipRef& sound, const Prefab& effect, SceneObject& prop);
};

} // namespace skyramp
