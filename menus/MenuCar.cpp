/*
 * Turns the wheels each frame while a flag is set, and on entering a trigger chooses the sound,
 * the effect and what becomes of the prop by its tag.
 */
#include "menus/MenuCar.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"

namespace skyramp {

void MenuCar::start() {
    wheelrotation = true;
}

void MenuCar::update() {
    if (!wheelrotation)
        return;
    // Scaled by the frame time: at 60 frames a second each wheel turns 1080 / 60 = 18 degrees a
    // frame.
    const float degrees = kWheelDegreesPerSecond * engine().time().deltaTime();
    for (SceneObject* wheel : {Wheel1, Wheel2, Wheel3, Wheel4})
        if (wheel)
            wheel->rotateLocal({degrees, 0, 0});
}

// Footballs, coins and gifts share one sound source, so its clip is swapped before playing. A
// missing source does not stop the effect.
void MenuCar::pickUp(const AudioClipRef& sound, const Prefab& effect, SceneObject& prop) {
    if (GameSounds) {
        GameSounds->clip = sound;
        GameSounds->play();
    }
    if (effect)
        engine().instantiate(effect, prop.position(), prop.rotation());
}

void MenuCar::onTriggerEnter(Collider& other) {
    SceneObject& prop = other.gameObject();
    if (prop.compareTag("Football")) {
        pickUp(FootballSound, FootballParticle, prop);
    } else if (prop.compareTag("coinsilver")) {
        pickUp(CoinSound, CoinParticle, prop);
        prop.hide();
    } else if (prop.compareTag("scoreprops")) {
        pickUp(GiftSound, GiftParticle, prop);
        prop.hide();
    } else if (prop.compareTag("Box")) {
        wheelrotation = false;
    }
}

} // namespace skyramp
