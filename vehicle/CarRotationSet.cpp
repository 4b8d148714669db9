#include "vehicle/CarRotationSet.h"

#include "core/Tags.h"
#include "driving/GamePlayManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/CarController.h"
#include "vehicle/CameraLerp.h"
#include "vehicle/FinishSkid.h"
#include "vehicle/nos.h"
#include "vehicle/scorecountertext.h"

namespace skyramp {

namespace {

void play(AudioSource* source) {
    if (source)
        source->play();
}

void spawn(Engine& engine, const Prefab& effect, const SceneObject& at) {
    if (effect)
        engine.instantiate(effect, at.position(), at.rotation());
}

void setMainCamera(GamePlayManager& gm, bool on) {
    if (gm.Camera_Find)
        if (auto* cam = gm.Camera_Find->getComponent<Camera>())
            cam->setEnabled(on);
}

void refreshScore(GamePlayManager& gm) {
    if (gm.scoreText)
        gm.scoreText->setText(std::to_string(gm.gamescore));
}

} // namespace

void CarRotationSet::awake() {
    instance = this;
    takeVehicleParts();
    xVel = zVel = 0.0f;
}

void CarRotationSet::onDestroy() {
    if (instance == this)
        instance = nullptr;
}

void CarRotationSet::fixedUpdate() {
    steady({true, true, true});
    applyGripForces();
}

void CarRotationSet::onTriggerEnter(Collider& other) {
    SceneObject& hit = other.gameObject();
    const std::string& tag = hit.tag();
    GamePlayManager* gm = GamePlayManager::instance;
    if (tag == tags::Finish) {
        finishSequence();
        return;
    }
    if (!gm)
        return;
    if (tag == tags::Box) {
        play(gm->boxcollidersound);
        engine().destroy(&hit);
        if (BoxPosition)
            spawn(engine(), gm->brokenboxprefeb, *BoxPosition);
    } else if (tag == tags::Star) {
        play(gm->starsound);
        if (gm->CoinImg)
            gm->CoinImg->show();
        gm->gamescore += 50;
        refreshScore(*gm);
        hit.hide();
    } else if (tag == tags::LoopStart) {
        setMainCamera(*gm, false);
        if (AnimCamera)
            AnimCamera->show();
        if (CameraLerp* rig = CameraLerp::instance) {
            rig->switcher = 0;
            rig->checker = true;
        }
        startSequence(activecamera(), "activecamera");
        hit.hide();
        if (NosBurner)
            NosBurner->show();
    } else if (tag == tags::LoopEnd) {
        setMainCamera(*gm, true);
        if (AnimCamera)
            AnimCamera->hide();
        hit.hide();
    } else if (tag == tags::SavePointProp) {
        play(gm->checkpointsound);
        hit.hide();
        spawn(engine(), gm->checkpointparticle, hit);
    } else if (tag == tags::Football) {
        play(gm->footballsound);
        spawn(engine(), gm->footballparticle, hit);
    } else if (tag == tags::Bottle) {
        if (hit.getComponent<Rigidbody>())
            return;
        auto* body = hit.addComponent<Rigidbody>();
        body->setMass(0.1f);
        body->setDrag(0.0f);
        body->setAngularDrag(0.0f);
        body->setInterpolate(true);
        body->setContinuousCollisionDetection(true);
    } else if (tag == tags::ScoreProp) {
        scoreProp(hit, 100, "+100", gm->giftsound, gm->scorecountparticle);
    } else if (tag == tags::WhiteScoreProp) {
        scoreProp(hit, 80, "+80", gm->giftsound, gm->whitepropsparticle);
    } else if (tag == tags::GoldScoreProp) {
        scoreProp(hit, 40, "+40", gm->coinsound, gm->goldpropsparticle);
    }
}

void CarRotationSet::scoreProp(SceneObject& prop, int points, const char* label, AudioSource* sound,
                               const Prefab& effect) {
    GamePlayManager& gm = *GamePlayManager::instance;
    spawn(engine(), effect, prop);
    play(sound);
    scorecountertext::showAward(gm.scorecounttext, label);
    gm.gamescore += points;
    refreshScore(gm);
    prop.hide();
}

void CarRotationSet::finishSequence() {
    skidAtFinish(gameObject().getComponent<CarController>(), rigid);
    GamePlayManager* gm = GamePlayManager::instance;
    if (!gm)
        return;
    gm->BeginRunEnding();
    if (gm->controlpanel)
        gm->controlpanel->hide();
    if (gm->confettifx)
        gm->confettifx->show();
    if (nos::inst)
        nos::inst->NitroUpFun();
    if (gm->bgsound) {
        gm->bgsound->clip = gm->completesound;
        gm->bgsound->play();
    }
    invoke(
        "activecomplete", [this] { activecomplete(); }, 1.0f);
}

void CarRotationSet::activecomplete() {
    GamePlayManager* gm = GamePlayManager::instance;
    if (!gm)
        return;
    if (gm->status)
        gm->status->show();
    if (gm->StatusText) {
        gm->StatusText->setText("LEVEL COMPLETE");
        gm->StatusText->color = {1.0f, 0.922f, 0.016f, 1.0f};
    }
    invoke(
        "activecompletepanel", [this] { activecompletepanel(); }, 2.0f);
}

void CarRotationSet::activecompletepanel() {
    if (GamePlayManager::instance)
        GamePlayManager::instance->LevelComplete();
}

Sequence CarRotationSet::activecamera() {
    engine().time().setTimeScale(0.25f);
    co_await Wait{0.4f};
    if (CameraLerp::instance)
        CameraLerp::instance->switcher = 1;
    co_await Wait{1.0f};
    if (CameraLerp::instance)
        CameraLerp::instance->switcher = 2;
    co_await Wait{0.4f};
    engine().time().setTimeScale(1.0f);
    if (GamePlayManager* gm = GamePlayManager::instance)
        setMainCamera(*gm, true);
    if (AnimCamera)
        AnimCamera->hide();
    if (NosBurner)
        NosBurner->hide();
}

} // namespace skyramp
