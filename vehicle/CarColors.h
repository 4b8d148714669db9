#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace skyramp {

class ParticleSystem;
class SceneObject;

// The paint splash on the player's car: hitting a pedestrian ("StickMan", named with its
// colour's index in `carColors`) paints the splash and both paint bursts in that colour and
// shows the hit effect for three seconds. The paint is white when the car is created, and the
// splash marks carrying it stay hidden until a hit has painted them: no car drives with blank blots.
class CarColors : public Component {
public:
    std::vector<glm::vec4> carColors; // the pedestrians' palette
    MaterialPtr CarColor;             // the splash paint
    ParticleSystem* CarPaintParticleA = nullptr;
    ParticleSystem* CarPaintParticleB = nullptr;
    SceneObject* HitParticle = nullptr;
    std::vector<SceneObject*> paintMarks; // the meshes that wear `CarColor`

    static constexpr float kHitEffectTime = 3.0f; // seconds of scaled time

    // The palette the levels' pedestrians wear.
    static const std::vector<glm::vec4>& pedestrianPalette();

    void start() override;
    void onCollisionEnter(const Collision& collision) override;
    void SetOffHit();
};

} // namespace skyramp
