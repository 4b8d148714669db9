#include "content/builders/Effects.h"

#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/BoxDestroy.h"

namespace skyramp::content {

namespace {

constexpr float kEffectLifetime = 3.0f;

ParticleSystem& chips(SceneObject& root, glm::vec4 color, int count, float speed, float spread) {
    auto* p = root.addComponent<ParticleSystem>();
    p->burstCount = count;
    p->speed = speed;
    p->spreadDegrees = spread;
    p->startColor = color;
    p->lifetime = 1.2f;
    root.setLocalEulerAngles({-90, 0, 0}); // particles leave along +Z: point it up
    return *p;
}

ParticleSystem& burst(SceneObject& root, glm::vec4 color, int count, float speed, float spread) {
    ParticleSystem& p = chips(root, color, count, speed, spread);
    root.engine().destroy(&root, kEffectLifetime);
    return p;
}

Prefab effect(const char* name, glm::vec4 color, int count, float speed, float spread, bool additive) {
    return {name, [=](SceneObject& root) {
                ParticleSystem& p = burst(root, color, count, speed, spread);
                if (additive)
                    p.blend = ParticleSystem::Blend::Additive;
            }};
}

} // namespace

Prefab checkpointEffect() {
    return effect("CheckpointEffect", {0.3f, 1.0f, 0.45f, 1}, 60, 6.0f, 40.0f, true);
}
Prefab footballEffect() {
    return effect("FootballEffect", {1, 1, 1, 1}, 25, 4.0f, 70.0f, false);
}
Prefab scorePropEffect() {
    return effect("ScorePropEffect", {1.0f, 0.35f, 0.75f, 1}, 40, 5.0f, 50.0f, true);
}
Prefab whitePropEffect() {
    return effect("WhitePropEffect", {1, 1, 1, 1}, 40, 5.0f, 50.0f, true);
}
Prefab goldPropEffect() {
    return effect("GoldPropEffect", {1.0f, 0.8f, 0.15f, 1}, 40, 5.0f, 50.0f, true);
}

Prefab brokenBox() {
    return {"BrokenBox", [](SceneObject& root) {
                ParticleSystem& p = chips(root, {0.6f, 0.4f, 0.2f, 1}, 24, 6.0f, 60.0f);
                root.addComponent<BoxDestroy>();
                p.shape = ParticleSystem::Shape::Square;
                p.startSize = 0.35f;
                p.endSize = 0.25f;
                p.endAlpha = 1.0f;
                p.spinDegreesPerSecond = 200.0f;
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
    p->palette = {{1, 0.2f, 0.2f, 1}, {1, 0.85f, 0.1f, 1}, {0.2f, 0.6f, 1, 1}, {0.3f, 0.9f, 0.3f, 1}};
    p->endAlpha = 1.0f;
    p->spinDegreesPerSecond = 300.0f;
    object.setLocalEulerAngles({-90, 0, 0});
}

void buildNitroFlames(SceneObject& object) {
    auto* p = object.addComponent<ParticleSystem>();
    p->looping = true;
    p->rate = 90.0f;
    p->burstCount = 0;
    p->speed = 6.0f;
    p->spreadDegrees = 8.0f;
    p->lifetime = 0.25f;
    p->gravity = glm::vec3(0.0f);
    p->startSize = 0.35f;
    p->endSize = 0.05f;
    p->startColor = {0.3f, 0.6f, 1.0f, 1};
    p->blend = ParticleSystem::Blend::Additive;
    object.setLocalEulerAngles({0, 180, 0}); // out of the back of the car
}

} // namespace skyramp::content
