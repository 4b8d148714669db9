/*
 * Plays the car's engine, tyre, landing and scrape sounds from its driving state. start finds the
 * audio sources by the names of child objects and gives them their clips; lateUpdate then sets
 * pitch and volume each frame, while scrapes come from collision events. Engine and tyres share
 * engineRunning, which silences both when the car is hidden, frozen or paused. If the car or the
 * sources' parent is not found, start leaves early and the later steps skip whatever is unset.
 */
#include "vehicle/CarSounds.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleSounds.h"
#include "vehicle/TyreSlip.h"

namespace skyramp {

namespace {
constexpr float kSkidFull = 0.6f;   // slip at which the squeal is at full volume
constexpr float kSkidLevel = 0.55f; // four wheels together stay below the engine
constexpr float kSkidFollowSeconds = 0.06f;

AudioSource& sourceOn(SceneObject& object) {
    auto* s = object.getComponent<AudioSource>();
    return s ? *s : *object.addComponent<AudioSource>();
}

// The share of the remaining gap to close in dt, so smoothing runs at the same pace at any frame
// rate. With 0.1 s, about 63% of the gap is closed after 0.1 s; a paused frame closes none.
float follow(float dt, float seconds) {
    return dt <= 0.0f ? 0.0f : 1.0f - std::exp(-dt / seconds);
}
} // namespace

void CarSounds::start() {
    car_ = gameObject().getComponent<CarController>();
    SceneObject* all = gameObject().findChild(kAllAudioSourcesName);
    if (!car_ || !all)
        return;
    const VehicleData& data = car_->data;
    const bool heavy = data.sound.engine == EngineCharacter::Heavy;
    revs_.idleRpm = heavy ? 700.0f : 900.0f;
    revs_.redlineRpm = heavy ? 5600.0f : 6800.0f;
    revs_.gears = int(data.sound.gears);
    revs_.rpm = revs_.idleRpm;
    recordedRpm_ = heavy ? kHeavyRecordedRpm : kLightRecordedRpm;
    AudioClipRef skid = loadClip("skid");
    for (size_t i = 0; i < all->childCount(); ++i) {
        SceneObject& child = *all->child(i);
        // The first engine child wins, while skid children are all collected. Their order matters:
        // updateSkids pairs the first with wheel 0, the second with wheel 1 and so on.
        if (child.name() == kEngineSoundName && !engine_) {
            engine_ = &sourceOn(child);
            engine_->clip = loadClip(heavy ? "engine-heavy" : "engine-light");
            engine_->group = AudioGroup::Engine;
            engine_->loop = true;
        } else if (child.name() == kSkidSoundName) {
            AudioSource& s = sourceOn(child);
            s.clip = skid;
            s.loop = true;
            s.volume = 0.0f;
            s.spatial = true; // heard from its wheel (updateSkids keeps it there)
            skids_.push_back(&s);
        } else if (child.name() == kCrashSoundName && !crash_) {
            crash_ = &sourceOn(child);
        }
    }
    land_ = loadClip("land");
    scrape_ = loadClip("scrape");
}

bool CarSounds::engineRunning() const {
    if (!car_ || !gameObject().activeInHierarchy() || engine().time().timeScale() <= 0.0f)
        return false;
    const Rigidbody* body = car_->body();
    return body && !body->isKinematic();
}

void CarSounds::lateUpdate() {
    if (!car_)
        return;
    // The revs follow real time: the engine does not slow down with the time scale.
    const float dt = engine().time().unscaledDeltaTime();
    updateEngine(dt);
    updateSkids(dt);
    // Air time is counted in scaled time, unlike the revs, so slow motion does not make a short
    // hop count as a long one.
    updateLanding(engine().time().deltaTime());
}

void CarSounds::updateEngine(float dt) {
    const bool grounded = car_->wheelsOnGround() > 0;
    // Nitro counts as full throttle even with the pedal up, but cutGas overrides both.
    const float pedal = car_->cutGas ? 0.0f : std::max(car_->throttle, boosting ? 1.0f : 0.0f);
    throttle_ += (pedal - throttle_) * follow(dt, 0.1f);
    revs_.topSpeed = std::max(car_->data.engine.topSpeed, 1.0f);
    revs_.update(car_->currentSpeed, throttle_, grounded, dt);
    if (!engine_)
        return;
    const float boost = boosting ? kBoostPitch : 1.0f;
    // At the recorded revs the clip plays at the car's own base pitch; twice the revs doubles it.
    engine_->pitch = car_->data.sound.pitch * revs_.rpm / recordedRpm_ * boost;
    // Louder under load and with the revs; the nitro pushes it further.
    engine_->volume =
        std::clamp(0.5f + 0.3f * throttle_ + 0.2f * revs_.load() + (boosting ? 0.1f : 0.0f), 0.0f, 1.0f);
    if (!engineRunning())
        engine_->stop();
    else if (!engine_->isPlaying())
        engine_->play();
}

void CarSounds::updateSkids(float dt) {
    const float speed = std::fabs(car_->currentSpeed);
    const bool heard = engineRunning();
    for (size_t i = 0; i < skids_.size(); ++i) {
        AudioSource& s = *skids_[i];
        if (i < car_->wheels().size())
            s.gameObject().setPosition(car_->wheels()[i]->gameObject().position());
        const float slip = tyreSlip(*car_, i);
        // Rises from 0 at kTyreSlipFrom to 1 at kSkidFull, and is 0 while the engine is not
        // running.
        const float target =
            heard ? std::clamp((slip - kTyreSlipFrom) / (kSkidFull - kTyreSlipFrom), 0.0f, 1.0f) : 0.0f;
        s.volume += (target * kSkidLevel - s.volume) * follow(dt, kSkidFollowSeconds);
        // The squeal fades out before it stops: from full level it takes about a quarter of a
        // second to fall below 0.01.
        if (target <= 0.0f && s.volume < 0.01f) {
            s.volume = 0.0f;
            s.stop();
        } else if (target > 0.0f && !s.isPlaying()) {
            s.play(); // a hidden source (SkidOff) does not play
        }
        // From 0.9 at rest to 1.1 at a speed of 120 and above, the same in reverse; 60 gives 1.0.
        s.pitch = 0.9f + 0.2f * std::clamp(speed / 120.0f, 0.0f, 1.0f);
    }
}

void CarSounds::updateLanding(float dt) {
    // Fed every frame, even without a crash source, because the watch adds up air time between
    // calls.
    const float fall = landing_.update(dt, car_->body(), car_->wheelsOnGround());
    // A fall of 6 m/s plays at half volume and 12 or more at full; anything below 4.2 gets the
    // 0.35 minimum.
    if (fall > 0.0f && crash_)
        crash_->playOneShot(land_, std::clamp(fall / 12.0f, 0.35f, 1.0f));
}

void CarSounds::onCollisionEnter(const Collision& collision) {
    if (!crash_ || !car_)
        return;
    // Side impacts on the scenery only (a pedestrian, a football have sounds of their own).
    // Heard where the body met the wall: a hit on the left side from the left.
    if (const float into = sideScrapeSpeed(collision); into > 0.0f)
        crash_->playOneShotAt(scrape_, collision.point, std::clamp(into / 15.0f, 0.4f, 1.0f));
}

} // namespace skyramp
