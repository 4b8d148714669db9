#pragma once
#include "vehicle/AirSteadying.h"

namespace skyramp {

class AudioSource;
class DrivingRun;
class SceneObject;
struct Prefab;

// The player's vehicle's stunt component: props scored, smashed or knocked loose, save points,
// the loop camera sequence and the finish sequence that ends in the results; plus full air
// steadying (with the downward push and the roll torque) and grip forces.
class CarRotationSet : public AirSteadying {
public:
    static inline CarRotationSet* instance = nullptr;
    static constexpr int kStarPoints = 50;

    SceneObject* AnimCamera = nullptr;  // the loop camera
    SceneObject* AnimCamera2 = nullptr; // the cinematic countdown's camera
    SceneObject* NosBurner = nullptr;   // exhaust flames
    SceneObject* BoxPosition = nullptr; // where a smashed box's broken copy appears

    void awake() override;
    void onDestroy() override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;

    void activecomplete();
    void activecompletepanel();
    Sequence activecamera();

private:
    void finishSequence();
    void scoreProp(DrivingRun& run, SceneObject& prop, int points, AudioSource* sound, const Prefab& effect);
};

} // namespace skyramp
