#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

class ParticleSystem;

// Sparks where metal meets the scenery: a spray at the contact of a hard side hit (where the
// scrape sounds, BodyKnocks.h) and where the body itself scrapes along the ground at speed.
class ImpactSparks : public Component {
public:
    ParticleSystem* sparks = nullptr;                 // set by the builder
    static constexpr float kGroundScrapeSpeed = 5.0f; // m/s along the ground

    void onCollisionEnter(const Collision& collision) override;
};

} // namespace skyramp
