#pragma once
#include <array>

#include "platform/engine/Component.h"
#include "vehicle/BodyKnocks.h"

namespace skyramp {

class CarController;
class ParticleSystem;

// Dust thrown up by the wheels: a trail from every wheel rolling fast over loose ground (a
// DustySurface) in that ground's colour, thicker when the wheel slides, and a puff from every
// wheel on a hard landing (the landing the thump sounds for), in road dust on a hard surface.
class TyreDust : public Component {
public:
    ParticleSystem* dust = nullptr; // emitted from the wheels (set by the builder)
    static constexpr float kTrailFromKmh = 15.0f;

    void start() override;
    void lateUpdate() override;

private:
    CarController* car_ = nullptr;
    LandingWatch landing_;
    std::array<float, 4> carry_{}; // part of a particle due per wheel
};

} // namespace skyramp
