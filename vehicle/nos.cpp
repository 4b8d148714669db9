/*
 * Switches the nitro on and off and moves the follow camera to match. NitroDownFun() and
 * NitroUpFun() are the two edges: they set or undo the run's effects, the burner and the boost
 * sound, and flip NOS. Between them update() reads NOS every frame to ease the camera distance,
 * and other code can read the same flag through inst. Without a current run none of the three does
 * anything.
 */
#include "vehicle/nos.h"

#include "core/DrivingRun.h"
#include "core/Tags.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "vehicle/CarRotationSet.h"
#include "vehicle/CarSounds.h"

namespace skyramp {

void nos::NitroDownFun() {
    DrivingRun* run = DrivingRun::current;
    if (!run)
        return;
    run->nitroEffects(true);
    if (CarRotationSet::instance && CarRotationSet::instance->NosBurner)
        CarRotationSet::instance->NosBurner->show();
    // The player is looked up afresh by tag, so the steps below, and the later release, act on the
    // car now in the scene.
    run->setPlayer(engine().findWithTag(tags::Player));
    SceneObject* player = run->player();
    if (!player)
        return;
    // The push lasts one physics step, whether the press came from a button or the autopilot,
    // and adds the car's nitro speed over it.
    auto* car = player->getComponent<CarController>();
    // Dividing the wanted speed change by the step gives the acceleration that produces it in one
    // step. A push of 36 km/h is 10 m/s, and with a 0.02 s step that is 500 m/s² for 0.02 s.
    // Acceleration mode leaves the car's mass out of it, and a zero step is refused because of the
    // division.
    const float step = engine().time().fixedDeltaTime();
    if (auto* body = player->getComponent<Rigidbody>(); body && car && step > 0.0f)
        body->addForce(gameObject().forward() * (car->data.nitro.push / 3.6f / step),
                       ForceMode::Acceleration);
    if (car)
        car->throttle = 1.0f;
    if (auto* sounds = player->getComponent<CarSounds>())
        sounds->boosting = true;
    NOS = true;
}

void nos::NitroUpFun() {
    DrivingRun* run = DrivingRun::current;
    if (!run)
        return;
    run->nitroEffects(false);
    if (CarRotationSet::instance && CarRotationSet::instance->NosBurner)
        CarRotationSet::instance->NosBurner->hide();
    if (SceneObject* player = run->player()) {
        // The release also lifts every constraint on the car's body, including a rotation freeze
        // set by the loop assist.
        if (auto* body = player->getComponent<Rigidbody>())
            body->setConstraints(RigidbodyConstraints::None);
        if (auto* sounds = player->getComponent<CarSounds>())
            sounds->boosting = false;
    }
    NOS = false;
}

void nos::update() {
    DrivingRun* run = DrivingRun::current;
    FollowCamera* cam = run ? run->followCamera() : nullptr;
    if (!cam)
        return;
    // At 2 m/s the way from 6 m to 8 m takes one second. The distance is compared before the step
    // is added, so it can pass either limit by up to one step; it is not clamped.
    float step = kEaseRate * engine().time().deltaTime();
    if (NOS && cam->distance < kFarDistance)
        cam->distance += step;
    else if (!NOS && cam->distance > kNearDistance)
        cam->distance -= step;
}

} // namespace skyramp
