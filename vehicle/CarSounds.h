#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "vehicle/BodyKnocks.h"
#include "vehicle/EngineRevs.h"

namespace skyramp {

class AudioSource;
class CarController;

// The sounds of a car, played on the sources under its "All Audio Sources": the engine, whose
// pitch and volume follow the revs (road speed through the gearbox), the throttle and the
// nitro; one tyre squeal per wheel, heard from that wheel, whose volume follows its slip
// (TyreSlip.h); a thump on landing after a jump and a scrape, heard where it happens, when the
// body hits something hard from the side (BodyKnocks.h). A source hidden by a rule (SkidOff
// hides the squeals) stays silent. The engine is heard in the middle; it is silent while the
// game is paused (time scale 0) and while the car is frozen.
class CarSounds : public Component {
public:
    // The speeds the engine loops were recorded at (assets/sounds/make-engine.py).
    static constexpr float kLightRecordedRpm = 3000.0f;
    static constexpr float kHeavyRecordedRpm = 2400.0f;
    static constexpr float kBoostPitch = 1.06f;

    bool boosting = false; // the nitro is on (set by the nitro)

    const EngineRevs& revs() const { return revs_; }
    AudioSource* engineSource() const { return engine_; }
    const std::vector<AudioSource*>& skidSources() const { return skids_; }
    AudioSource* crashSource() const { return crash_; }
    // Whether the engine is heard: not paused, not frozen, the car shown.
    bool engineRunning() const;

    void start() override;
    void lateUpdate() override;
    void onCollisionEnter(const Collision& collision) override;

private:
    void updateEngine(float dt);
    void updateSkids(float dt);
    void updateLanding(float dt);

    CarController* car_ = nullptr;
    AudioSource* engine_ = nullptr;
    std::vector<AudioSource*> skids_;
    AudioSource* crash_ = nullptr;
    AudioClipRef land_, scrape_;
    EngineRevs revs_;
    float recordedRpm_ = kLightRecordedRpm;
    float throttle_ = 0.0f;
    LandingWatch landing_;
};

} // namespace skyramp
