/*
 * Carries a pedestrian's colour over to the car, using the number in the pedestrian's name as the
 * key. Start puts everything into a blank, hidden state; each later hit repaints the shared
 * material and reveals the marks, which then stay shown. Only the hit effect is timed.
 */
#include "vehicle/CarColors.h"

#include <charconv>
#include <string>

#include "core/Tags.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/ParticleSystem.h"

namespace skyramp {

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// With replay false the burst just takes the colour, so the start sets white without firing it.
void paintBurst(ParticleSystem* burst, const glm::vec4& color, bool replay) {
    if (!burst)
        return;
    burst->startColor = color;
    if (replay)
        burst->play();
}

} // namespace

const std::vector<glm::vec4>& CarColors::pedestrianPalette() {
    // The order matters, since a position here is what a pedestrian's name refers to.
    static const std::vector<glm::vec4> palette = {
        {0.9f, 0.15f, 0.15f, 1.0f},  // red
        {0.15f, 0.45f, 0.95f, 1.0f}, // blue
        {0.2f, 0.8f, 0.25f, 1.0f},   // green
        {1.0f, 0.8f, 0.1f, 1.0f},    // yellow
        {0.7f, 0.2f, 0.85f, 1.0f},   // purple
        {1.0f, 0.5f, 0.1f, 1.0f},    // orange
    };
    return palette;
}

void CarColors::start() {
    if (CarColor)
        CarColor->color = kWhite;
    paintBurst(CarPaintParticleA, kWhite, false);
    paintBurst(CarPaintParticleB, kWhite, false);
    if (HitParticle)
        HitParticle->hide();
    for (SceneObject* mark : paintMarks)
        mark->hide();
}

void CarColors::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.compareTag(tags::StickMan))
        return;
    if (HitParticle)
        HitParticle->show();
    const std::string& name = collision.name();
    // The whole name must be a number inside the list: with the six-colour palette "3" gives
    // yellow, while "3a", "-1" and "6" are refused.
    size_t index = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // A name outside the palette leaves the colours as they are.
    if (error == std::errc() && end == name.data() + name.size() && index < carColors.size()) {
        const glm::vec4& color = carColors[index];
        paintBurst(CarPaintParticleA, color, true);
        paintBurst(CarPaintParticleB, color, true);
        if (CarColor)
            CarColor->color = color;
        for (SceneObject* mark : paintMarks)
            mark->show();
    }
    // Booked even when the name gave no colour, because the hit effect was shown all the same.
    invoke(
        "SetOffHit", [this] { SetOffHit(); }, kHitEffectTime);
}

void CarColors::SetOffHit() {
    if (HitParticle)
        HitParticle->hide();
}

} // namespace skyramp
