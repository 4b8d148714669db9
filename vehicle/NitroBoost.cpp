#include "vehicle/NitroBoost.h"

#include "core/DrivingRun.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ScreenEffectComponents.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"

namespace skyramp {

void NitroBoost::awake() {
    instance = this;
    if (DrivingRun::current)
        Player = DrivingRun::current->player();
}

void NitroBoost::push() {
    if (!Player)
        return;
    if (auto* body = Player->getComponent<Rigidbody>())
        body->addForce(gameObject().forward() * float(boostspeed) * engine().time().deltaTime(),
                       ForceMode::Acceleration);
}

void NitroBoost::setBlur(bool on) {
    if (!kinetcam)
        return;
    auto* blur = kinetcam->getComponent<MotionBlurEffect>();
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

void NitroBoost::update() {
    const float dt = engine().time().deltaTime();
    if (NOS) {
        push();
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
