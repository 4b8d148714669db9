/*
 * Turns a held press into forward acceleration, a higher top speed, motion blur and a camera that
 * draws back. OnPressDown and OnPressUp set the NOS flag, which fixedUpdate reads to keep pushing
 * and update reads to move the camera distance.
 */
#include "vehicle/NitroBoost.h"

#include "driving/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ScreenEffectComponents.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"

namespace skyramp {

void NitroBoost::awake() {
    instance = this;
    if (GamePlayManager::instance)
        Player = GamePlayManager::instance->Loader;
}

void NitroBoost::push() {
    if (!Player)
        return;
    // The direction is this object's forward, not Player's. The step scales the acceleration:
    // boostspeed 20 with a 0.02 s step passes 0.4.
    if (auto* body = Player->getComponent<Rigidbody>())
        body->addForce(gameObject().forward() * float(boostspeed) * engine().time().fixedDeltaTime(),
                       ForceMode::Acceleration);
}

void NitroBoost::setBlur(bool on) {
    if (!kinetcam)
        return;
    auto* blur = kinetcam->getComponent<MotionBlurEffect>();
    // Added on first use, then only switched on and off.
    if (!blur)
        blur = kinetcam->addComponent<MotionBlurEffect>();
    blur->setEnabled(on);
}

void NitroBoost::OnPressDown() {
    NOS = true;
    push();
    if (Player)
        if (auto* car = Player->getComponent<CarController>())
            car->topSpeed = 380.0f;
    setBlur(true);
    if (nitroeffect)
        nitroeffect->show();
}

void NitroBoost::OnPressUp() {
    if (nitroeffect)
        nitroeffect->hide();
    if (Player)
        if (auto* car = Player->getComponent<CarController>())
            car->topSpeed = 160.0f;
    setBlur(false);
    engine().log().info("running");
    NOS = false;
}

void NitroBoost::fixedUpdate() {
    if (NOS)
        push();
}

void NitroBoost::update() {
    const float dt = engine().time().deltaTime();
    if (NOS) {
        // The limit is tested before the move, so the distance can pass 8 by up to one frame's
        // travel.
        if (cam && cam->distance < 8.0f)
            cam->distance += 3.0f * dt;
    } else if (cam && cam->distance > 6.0f) {
        cam->distance -= 3.0f * dt;
    }
}

void NitroBoost::restartbtnfun() {
    engine().time().setTimeScale(1.0f);
    engine().loadSceneAsync("GameplayPanel");
}

} // namespace skyramp
