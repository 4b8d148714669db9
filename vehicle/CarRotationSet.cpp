/*
 * Turns what the player's car touches into effects, points and camera changes. onTriggerEnter
 * picks the reaction by the tag of the object and takes sounds and particles from the current run.
 * Two reactions go on after the call: a loop start runs activecamera, which slows time and steps
 * the camera rig through its points, and the finish chains finishSequence, activecomplete and
 * activecompletepanel by delayed calls. The later steps look up the run and the rig again, since
 * either may have gone by then.
 */
#include "vehicle/CarRotationSet.h"

#include "core/DrivingRun.h"
#include "core/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/CameraLerp.h"
#include "vehicle/FinishSkid.h"
#include "vehicle/nos.h"

namespace skyramp {

namespace {

// Heard from where the prop was hit, left or right of the camera.
void play(AudioSource* source, const SceneObject& where) {
    if (source)
        source->playAt(where.position());
}

void spawn(Engine& engine, const Prefab& effect, const SceneObject& at) {
    if (effect)
        engine.instantiate(effect, at.position(), at.rotation());
}

} // namespace

void CarRotationSet::awake() {
    instance = this;
    takeVehicleParts();
    xVel = zVel = 0.0f;
}

// Clears the shared pointer only while it still names this object, so a car created later keeps
// its own entry.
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
    // Handled before the run is looked up, because finishSequence settles the skid even when there
    // is no run.
    if (tag == tags::Finish) {
        finishSequence();
        return;
    }
    DrivingRun* run = DrivingRun::current;
    if (!run)
        return;
    RunFeedback& fx = run->feedback();
    if (tag == tags::Box) {
        play(fx.boxcollidersound, hit);
        engine().destroy(&hit);
        // The broken copy appears at BoxPosition rather than where the box stood; without that
        // object the box just disappears.
        if (BoxPosition)
            spawn(engine(), fx.brokenboxprefeb, *BoxPosition);
    } else if (tag == tags::Star) {
        play(fx.starsound, hit);
        if (fx.CoinImg)
            fx.CoinImg->show();
        run->award(kStarPoints, DrivingRun::Label::None); // the coin image shows instead
        hit.hide();
    } else if (tag == tags::LoopStart) {
        run->setDrivingCamera(false);
        if (AnimCamera)
            AnimCamera->show();
        if (CameraLerp* rig = CameraLerp::instance) {
            // Starts the glide at the first stunt point; activecamera moves it on to the second
            // and third.
            rig->switcher = 0;
            rig->checker = true;
        }
        startSequence(activecamera(), "activecamera");
        hit.hide();
        if (NosBurner)
            NosBurner->show();
    } else if (tag == tags::LoopEnd) {
        run->setDrivingCamera(true);
        if (AnimCamera)
            AnimCamera->hide();
        hit.hide();
    } else if (tag == tags::SavePointProp) {
        play(fx.checkpointsound, hit);
        hit.hide();
        spawn(engine(), fx.checkpointparticle, hit);
    } else if (tag == tags::Football) {
        play(fx.footballsound, hit);
        spawn(engine(), fx.footballparticle, hit);
    } else if (tag == tags::Bottle) {
        // A bottle with a body was knocked loose before, so a second touch must not add another.
        if (hit.getComponent<Rigidbody>())
            return;
        auto* body = hit.addComponent<Rigidbody>();
        body->setMass(0.1f);
        body->setDrag(0.0f);
        body->setAngularDrag(0.0f);
        body->setInterpolate(true);
        body->setContinuousCollisionDetection(true);
    } else if (tag == tags::ScoreProp) {
        scoreProp(*run, hit, 100, fx.giftsound, fx.scorecountparticle);
    } else if (tag == tags::WhiteScoreProp) {
        scoreProp(*run, hit, 80, fx.giftsound, fx.whitepropsparticle);
    } else if (tag == tags::GoldScoreProp) {
        scoreProp(*run, hit, 40, fx.coinsound, fx.goldpropsparticle);
    }
}

void CarRotationSet::scoreProp(DrivingRun& run, SceneObject& prop, int points, AudioSource* sound,
                               const Prefab& effect) {
    spawn(engine(), effect, prop);
    play(sound, prop);
    run.award(points);
    prop.hide();
}

// The results come about 3 s after the finish is touched: activecomplete follows after 1 s,
// activecompletepanel 2 s after that.
void CarRotationSet::finishSequence() {
    settleFinishSkid(gameObject());
    DrivingRun* run = DrivingRun::current;
    if (!run)
        return;
    run->FinishReached();
    run->showFinish();
    if (nos::inst)
        nos::inst->NitroUpFun();
    invoke(
        "activecomplete", [this] { activecomplete(); }, 1.0f);
}

void CarRotationSet::activecomplete() {
    DrivingRun* run = DrivingRun::current;
    if (!run)
        return;
    run->showLevelComplete();
    invoke(
        "activecompletepanel", [this] { activecompletepanel(); }, 2.0f);
}

void CarRotationSet::activecompletepanel() {
    if (DrivingRun* run = DrivingRun::current)
        run->LevelComplete();
}

// The rig changes points after waits of 0.4 s and 1 s, and normal time and the driving camera
// return after another 0.4 s. LoopEnd also gives the camera back, but leaves the time scale to
// this sequence.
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
    if (DrivingRun* run = DrivingRun::current)
        run->setDrivingCamera(true);
    if (AnimCamera)
        AnimCamera->hide();
    if (NosBurner)
        NosBurner->hide();
}

} // namespace skyramp
