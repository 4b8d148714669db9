#include "vehicle/nos.h"

#include "core/Tags.h"
#include "driving/GamePlayManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ScreenEffectComponents.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/FollowCamera.h"
#include "vehicle/CarRotationSet.h"
#include "vehicle/CarSounds.h"

namespace skyramp {

namespace {
void setBlur(GamePlayManager& gm, bool on) {
    if (!gm.cameraemotionblur)
        return;
    auto* blur = gm.cameraemotionblur->getComponent<MotionBlurEffect>();
    if (!blur)
        blur = gm.cameraemotionblur->addComponent<MotionBlurEffect>();
    blur->setEnabled(on);
}
} // namespace

void nos::NitroDownFun() {
    GamePlayManager* gm = GamePlayManager::instance;
    if (!gm)
        return;
    if (gm->boostsound)
        gm->boostsound->play();
    if (CarRotationSet::instance && CarRotationSet::instance->NosBurner)
        CarRotationSet::instance->NosBurner->show();
    if (gm->cameranitroeffect)
        gm->cameranitroeffect->show();
    gm->Loader = engine().findWithTag(tags::Player);
    setBlur(*gm, true);
    if (!gm->Loader)
        return;
    // The push lasts one physics step, whether the press came from a button or the autopilot.
    if (auto* body = gm->Loader->getComponent<Rigidbody>())
        body->addForce(gameObject().forward() * kPush * engine().time().fixedDeltaTime(),
                       ForceMode::Acceleration);
    if (auto* car = gm->Loader->getComponent<CarController>())
        car->throttle = 1.0f;
    if (auto* sounds = gm->Loader->getComponent<CarSounds>())
        sounds->boosting = true;
    NOS = true;
}

void nos::NitroUpFun() {
    GamePlayManager* gm = GamePlayManager::instance;
    if (!gm)
        return;
    if (gm->boostsound)
        gm->boostsound->stop();
    if (CarRotationSet::instance && CarRotationSet::instance->NosBurner)
        CarRotationSet::instance->NosBurner->hide();
    if (gm->cameranitroeffect)
        gm->cameranitroeffect->hide();
    setBlur(*gm, false);
    if (gm->Loader)
        if (auto* body = gm->Loader->getComponent<Rigidbody>())
            body->setConstraints(RigidbodyConstraints::None);
    if (gm->Loader)
        if (auto* sounds = gm->Loader->getComponent<CarSounds>())
            sounds->boosting = false;
    NOS = false;
}

void nos::update() {
    GamePlayManager* gm = GamePlayManager::instance;
    FollowCamera* cam = gm ? gm->My_Kinet_Camera : nullptr;
    if (!cam)
        return;
    float step = kEaseRate * engine().time().deltaTime();
    if (NOS && cam->distance < kFarDistance)
        cam->distance += step;
    else if (!NOS && cam->distance > kNearDistance)
        cam->distance -= step;
}

} // namespace skyramp
