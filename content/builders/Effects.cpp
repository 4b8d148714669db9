#include "content/builders/Effects.h"

#include <functional>

#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/BoxDestroy.h"

namespace skyramp::content {

namespace {

constexpr float kEffectLifetime = 3.0f;

// The effects' palette (docs/art-direction.md).
constexpr glm::vec4 kGold{1.0f, 0.816f, 0.251f, 1.0f};    // #ffd040
constexpr glm::vec4 kPink{0.847f, 0.2f, 0.6f, 1.0f};      // #d83399
constexpr glm::vec4 kGreen{0.188f, 0.753f, 0.376f, 1.0f}; // #30c060
constexpr glm::vec4 kCrate{0.612f, 0.416f, 0.196f, 1.0f}; // #9c6a32
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

glm::vec4 lighter(glm::vec4 c, float towardsWhite) {
    return glm::vec4(glm::mix(glm::vec3(c), glm::vec3(1.0f), towardsWhite), c.a);
}

// One particle system on its own child pointing up (particles leave along +Z), so the effect
// rises whichever way the prop it was made at is turned.
ParticleSystem& upwards(SceneObject& root, const char* name, const glm::vec3& at = glm::vec3(0.0f)) {
    SceneObject& o = root.createChild(name);
    o.setLocalPosition(at);
    o.setLocalEulerAngles({-90, 0, 0});
    return *o.addComponent<ParticleSystem>();
}

// A bright flash that swells and fades: the glow every burst starts with.
void flash(SceneObject& root, glm::vec4 color, float size, float seconds) {
    ParticleSystem& p = upwards(root, "Flash");
    p.burstCount = 2;
    p.speed = 0.0f;
    p.speedJitter = 0.0f;
    p.gravity = glm::vec3(0.0f);
    p.startSize = size * 0.6f;
    p.endSize = size;
    p.lifetime = seconds;
    p.lifetimeJitter = 0.2f;
    p.startColor = lighter(color, 0.45f);
    p.startColor.a = 0.85f;
    p.blend = ParticleSystem::Blend::Additive;
}

// Four-pointed sparkles thrown up in a fountain, in the colour and white.
void sparkles(SceneObject& root, glm::vec4 color, int count, float speed, float spread) {
    ParticleSystem& p = upwards(root, "Sparkles");
    p.burstCount = count;
    p.speed = speed;
    p.spreadDegrees = spread;
    p.gravity = {0.0f, -4.0f, 0.0f};
    p.drag = 1.2f;
    p.lifetime = 1.0f;
    p.lifetimeJitter = 0.4f;
    p.startSize = 0.55f;
    p.endSize = 0.15f;
    p.sizeJitter = 0.4f;
    p.spinDegreesPerSecond = 160.0f;
    p.shape = ParticleSystem::Shape::Star;
    p.palette = {lighter(color, 0.2f), lighter(color, 0.6f), kWhite};
    p.blend = ParticleSystem::Blend::Additive;
}

// Small glints flung out wider and faster than the sparkles.
void glints(SceneObject& root, glm::vec4 color, int count, float speed) {
    ParticleSystem& p = upwards(root, "Glints");
    p.burstCount = count;
    p.speed = speed;
    p.spreadDegrees = 80.0f;
    p.gravity = {0.0f, -7.0f, 0.0f};
    p.drag = 0.6f;
    p.lifetime = 0.6f;
    p.startSize = 0.14f;
    p.endSize = 0.05f;
    p.streakSeconds = 0.02f;
    p.shape = ParticleSystem::Shape::Streak;
    p.startColor = lighter(color, 0.35f);
    p.endColor = glm::vec3(color);
    p.blend = ParticleSystem::Blend::Additive;
}

struct Burst {
    glm::vec4 color;
    float flashSize;
    int sparkles;
    float sparkleSpeed, sparkleSpread;
    int glints;
};

// The pick-up vocabulary: a flash, a fountain of sparkles and a ring of glints in the prop's
// colour; the effect removes itself when it has played.
Prefab pickupBurst(const char* name, Burst b) {
    return {name, [b](SceneObject& root) {
                flash(root, b.color, b.flashSize, 0.25f);
                sparkles(root, b.color, b.sparkles, b.sparkleSpeed, b.sparkleSpread);
                glints(root, b.color, b.glints, b.sparkleSpeed * 1.3f);
                root.engine().destroy(&root, kEffectLifetime);
            }};
}

} // namespace

Prefab checkpointEffect() {
    return pickupBurst("CheckpointEffect", {kGreen, 4.0f, 30, 8.0f, 30.0f, 30});
}
Prefab footballEffect() {
    return pickupBurst("FootballEffect", {kWhite, 2.2f, 12, 4.0f, 70.0f, 16});
}
Prefab scorePropEffect() { // the gift
    return pickupBurst("ScorePropEffect", {kPink, 3.0f, 18, 5.0f, 55.0f, 22});
}
Prefab whitePropEffect() {
    return pickupBurst("WhitePropEffect", {kWhite, 3.0f, 18, 5.0f, 55.0f, 22});
}
Prefab goldPropEffect() { // the coin
    return pickupBurst("GoldPropEffect", {kGold, 3.0f, 18, 5.0f, 55.0f, 22});
}

Prefab brokenBox() {
    return {"BrokenBox", [](SceneObject& root) {
                auto* p = root.addComponent<ParticleSystem>();
                p->burstCount = 24;
                p->speed = 6.0f;
                p->spreadDegrees = 60.0f;
                p->startColor = kCrate;
                p->lifetime = 1.2f;
                p->shape = ParticleSystem::Shape::Square;
                p->startSize = 0.35f;
                p->endSize = 0.25f;
                p->sizeJitter = 0.4f;
                p->endAlpha = 1.0f;
                p->spinDegreesPerSecond = 200.0f;
                root.setLocalEulerAngles({-90, 0, 0}); // particles leave along +Z: point it up
                root.addComponent<BoxDestroy>();
                // A puff of dust from the splintering crate.
                ParticleSystem& dust = upwards(root, "Dust");
                dust.burstCount = 8;
                dust.speed = 2.0f;
                dust.spreadDegrees = 80.0f;
                dust.gravity = {0.0f, 0.3f, 0.0f};
                dust.drag = 2.0f;
                dust.lifetime = 0.9f;
                dust.startSize = 0.7f;
                dust.endSize = 1.8f;
                dust.startColor = lighter(kCrate, 0.5f);
                dust.startColor.a = 0.45f;
                // The root points up already: the child keeps that.
                dust.gameObject().setLocalEulerAngles(glm::vec3(0.0f));
            }};
}

void buildConfetti(SceneObject& object) {
    auto* p = object.addComponent<ParticleSystem>();
    p->looping = true;
    p->rate = 120.0f;
    p->burstCount = 80;
    p->speed = 9.0f;
    p->spreadDegrees = 35.0f;
    p->lifetime = 2.5f;
    p->gravity = {0.0f, -4.0f, 0.0f};
    p->shape = ParticleSystem::Shape::Square;
    // The stunt paint: red, orange, gold, nitro blue, save green.
    p->palette = {
        {0.816f, 0.125f, 0.188f, 1}, {0.878f, 0.627f, 0.188f, 1}, kGold, {0.165f, 0.498f, 1, 1}, kGreen};
    p->endAlpha = 1.0f;
    p->spinDegreesPerSecond = 300.0f;
    object.setLocalEulerAngles({-90, 0, 0});
}

void buildNitroFlames(SceneObject& object, float spacing) {
    object.setLocalEulerAngles({0, 180, 0}); // out of the back of the car
    auto jet = [&](SceneObject& pipe, const char* name, auto&& setup) {
        SceneObject& o = pipe.createChild(name);
        auto* p = o.addComponent<ParticleSystem>();
        p->looping = true;
        p->burstCount = 0;
        p->gravity = glm::vec3(0.0f);
        p->inheritVelocity = 1.0f; // the flame rides with the car
        p->minimumEmission = 1.0f; // a thinned flame would break into dots
        p->blend = ParticleSystem::Blend::Additive;
        setup(*p);
    };
    for (float side : {-spacing, spacing}) {
        SceneObject& pipe = object.createChild(side < 0.0f ? "PipeLeft" : "PipeRight");
        pipe.setLocalPosition({side, 0.0f, 0.0f});
        // The hot core: short, blue-white, almost straight.
        jet(pipe, "Core", [](ParticleSystem& p) {
            p.rate = 130.0f;
            p.speed = 4.0f;
            p.spreadDegrees = 3.0f;
            p.lifetime = 0.08f;
            p.startSize = 0.24f;
            p.endSize = 0.12f;
            p.sizeJitter = 0.3f;
            p.startColor = {0.85f, 0.93f, 1.0f, 1.0f};
            p.endColor = glm::vec3(0.3f, 0.55f, 1.0f); // nitro blue
        });
        // The flame: orange licking out behind the core, cooling to red, flickering in size.
        jet(pipe, "Flame", [](ParticleSystem& p) {
            p.rate = 160.0f;
            p.speed = 10.0f;
            p.speedJitter = 0.4f;
            p.spreadDegrees = 5.0f;
            p.lifetime = 0.2f;
            p.lifetimeJitter = 0.5f;
            p.startSize = 0.42f;
            p.endSize = 0.24f;
            p.sizeJitter = 0.45f;
            p.startColor = {1.0f, 0.6f, 0.18f, 0.95f};
            p.endColor = glm::vec3(0.85f, 0.15f, 0.02f);
        });
    }
    // Heat glow around the pipes, flickering.
    jet(object, "Glow", [spacing](ParticleSystem& p) {
        p.rate = 30.0f;
        p.speed = 0.5f;
        p.lifetime = 0.08f;
        p.lifetimeJitter = 0.2f;
        p.startSize = 1.1f + spacing * 2.0f;
        p.endSize = 0.9f + spacing * 2.0f;
        p.sizeJitter = 0.3f;
        p.startColor = {1.0f, 0.5f, 0.2f, 0.3f};
        p.endAlpha = 0.3f;
    });
}

} // namespace skyramp::content
