/*
 * An effect with its randomness and gravity turned off runs through fixed frames of a sixtieth of
 * a second, so its particle counts can be worked out by hand. The tests cover bursts, looping,
 * stopping, hiding, time scale and emission share, and read colour and size from copied particles
 * aged by hand.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"

using namespace skyramp;

namespace {

// The fields are set while the construction scope is open. The burst test relies on this: it finds
// all 25 particles as soon as this returns, before any frame has run.
ParticleSystem* makeEffect(Engine& e, bool looping) {
    Engine::ConstructionScope scope(e);
    auto* p = e.createObject("Effect").addComponent<ParticleSystem>();
    p->looping = looping;
    p->burstCount = looping ? 0 : 25;
    p->rate = 50.0f;
    p->lifetime = 1.0f;
    p->lifetimeJitter = 0.0f;
    p->gravity = glm::vec3(0.0f);
    p->speed = 2.0f;
    p->speedJitter = 0.0f;
    return p;
}

// Adding a half rounds to the nearest frame count, so 0.6 seconds gives 36 frames even if the
// float product lands just below 36.
void run(Engine& e, float seconds) {
    for (int i = 0; i < int(seconds * 60.0f + 0.5f); ++i)
        e.runFrame(1.0f / 60.0f);
}

} // namespace

TEST(ParticleSystem, BurstEmitsItsCountOnceAndTheParticlesDieAfterTheirLifetime) {
    Engine e;
    ParticleSystem* p = makeEffect(e, false);
    EXPECT_EQ(p->aliveCount(), 25u);
    run(e, 0.5f);
    EXPECT_EQ(p->aliveCount(), 25u);
    EXPECT_TRUE(p->isPlaying());
    // Now 1.1 seconds have passed, beyond the lifetime of 1 second.
    run(e, 0.6f);
    EXPECT_EQ(p->aliveCount(), 0u);
    EXPECT_FALSE(p->isPlaying());
}

TEST(ParticleSystem, LoopEmitsAtItsRateUntilStopped) {
    Engine e;
    ParticleSystem* p = makeEffect(e, true);
    // Longer than the whole run, so no particle dies and the count equals what was emitted: 50 a
    // second for one second.
    p->lifetime = 10.0f;
    run(e, 1.0f);
    EXPECT_NEAR(double(p->aliveCount()), 50.0, 2.0);
    p->stop();
    size_t atStop = p->aliveCount();
    run(e, 0.5f);
    EXPECT_EQ(p->aliveCount(), atStop);
    // Plain stop ends emission and leaves the living particles; passing true removes them as well.
    p->stop(true);
    EXPECT_EQ(p->aliveCount(), 0u);
}

TEST(ParticleSystem, FollowsScaledTimeAndTheEmissionShare) {
    Engine e;
    ParticleSystem* p = makeEffect(e, true);
    p->lifetime = 10.0f;
    p->emissionFraction = 0.5f;
    e.time().setTimeScale(0.25f);
    run(e, 2.0f); // half a second of game time
    EXPECT_NEAR(double(p->aliveCount()), 50.0 * 0.5 * 0.5, 2.0);
    // Particles leave along the object's forward at their speed.
    for (const auto& q : p->particles())
        EXPECT_GT(q.position.z, 0.0f);
}

TEST(ParticleSystem, ColourStartsAtTheSetColourAndFadesToTheEndAlpha) {
    Engine e;
    ParticleSystem* p = makeEffect(e, false);
    // Clears the opening burst, so the particle emitted below is the only one.
    p->stop(true);
    p->startColor = {0.2f, 0.4f, 0.6f, 1.0f};
    p->endAlpha = 0.0f;
    p->startSize = 1.0f;
    p->endSize = 0.0f;
    p->emit(1);
    ASSERT_EQ(p->aliveCount(), 1u);
    // A copy, so changing its age does not touch the system.
    ParticleSystem::Particle q = p->particles()[0];
    EXPECT_EQ(p->colorOf(q), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    q.age = q.life * 0.5f;
    EXPECT_NEAR(p->colorOf(q).a, 0.5f, 1e-5f);
    EXPECT_NEAR(p->sizeOf(q), 0.5f, 1e-5f);
}

TEST(ParticleSystem, ColourRunsToTheEndColourAndEmittersCanThrowFromElsewhere) {
    Engine e;
    ParticleSystem* p = makeEffect(e, false);
    p->stop(true);
    p->startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    p->endColor = glm::vec3(1.0f, 0.0f, 0.0f);
    // Without spread every particle flies straight along +Z, which makes its speed exact: 20
    // carried plus 2 of its own gives 22.
    p->spreadDegrees = 0.0f;
    const glm::vec3 from(5.0f, 1.0f, -3.0f), carried(0.0f, 0.0f, 20.0f);
    p->emitFrom(from, 4, carried);
    ASSERT_EQ(p->aliveCount(), 4u);
    for (const auto& q : p->particles()) {
        EXPECT_EQ(q.position, from);
        EXPECT_NEAR(q.velocity.z, carried.z + p->speed, 1e-4f) << "its own speed along +Z on top";
    }
    ParticleSystem::Particle q = p->particles()[0];
    // Halfway through life, green has gone from 1 to 0.5 on its way to 0, while red is 1 at both
    // ends.
    q.age = q.life * 0.5f;
    EXPECT_NEAR(p->colorOf(q).g, 0.5f, 1e-5f);
    EXPECT_NEAR(p->colorOf(q).r, 1.0f, 1e-5f);
}

TEST(ParticleSystem, HidingEndsTheEffectAndShowingPlaysItAfresh) {
    Engine e;
    ParticleSystem* p = makeEffect(e, true);
    run(e, 0.5f);
    ASSERT_GT(p->aliveCount(), 10u);
    p->gameObject().hide();
    EXPECT_EQ(p->aliveCount(), 0u) << "nothing left to flash up where it was";
    run(e, 0.5f);
    // Moving the hidden object far away tells old particles from new ones: a leftover would still
    // be near z = 0.
    p->gameObject().setPosition({0.0f, 0.0f, 100.0f});
    p->gameObject().show();
    run(e, 0.2f);
    EXPECT_GT(p->aliveCount(), 5u);
    EXPECT_TRUE(p->isEmitting());
    for (const auto& q : p->particles())
        EXPECT_GT(q.position.z, 99.0f) << "every particle is from after it was shown";
}

TEST(ParticleSystem, AMinimumEmissionKeepsASmallEffectWhole) {
    Engine e;
    ParticleSystem* p = makeEffect(e, false);
    p->stop(true);
    p->emissionFraction = 0.5f;
    p->emit(20);
    EXPECT_EQ(p->aliveCount(), 10u);
    p->stop(true);
    // The share of a half cut 20 particles to 10; a minimum of 1 outweighs it and all 20 appear.
    p->minimumEmission = 1.0f;
    p->emit(20);
    EXPECT_EQ(p->aliveCount(), 20u);
}
