#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"

namespace skyramp {

// A small billboard particle effect: confetti, checkpoint and score bursts, paint splash,
// nitro flames, hit sparks, wheel dust. Particles leave along the object's +Z within a cone and
// are simulated in world space with scaled game time, so slow motion slows them too.
// A burst effect emits `burstCount` at once on play(); a looping one emits `rate` per second
// until stop() (and also its burst, when burstCount > 0). Hiding the object ends the effect and
// drops its particles; showing a play-on-awake effect again plays it afresh.
class ParticleSystem : public Component {
public:
    // Round glow, a flat chip (confetti), a four-pointed sparkle, or a spark stretched along its
    // flight on screen.
    enum class Shape { Soft, Square, Star, Streak };
    enum class Blend { Alpha, Additive };

    bool looping = false;
    bool playOnAwake = true;
    int burstCount = 30;
    float rate = 20.0f;          // per second while looping
    float duration = 0.0f;       // seconds a looping effect emits; 0 until stopped
    float lifetime = 1.0f;       // seconds
    float lifetimeJitter = 0.3f; // share of lifetime drawn at random
    float speed = 5.0f;          // metres per second
    float speedJitter = 0.4f;
    float spreadDegrees = 25.0f; // half-angle of the cone; 180 for every direction
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float drag = 0.0f;                      // share of speed lost per second
    float inheritVelocity = 0.0f;           // share of the object's own velocity new particles take
    float startSize = 0.3f, endSize = 0.1f; // metres
    float sizeJitter = 0.0f;                // share of the size drawn at random (flicker)
    float streakSeconds = 0.04f;            // a streak is as long as this much of its flight
    glm::vec4 startColor{1.0f};
    // When set, the colour runs from the particle's own to this over its life (a flame cools).
    std::optional<glm::vec3> endColor;
    float endAlpha = 0.0f;          // alpha multiplier reached at the end of life
    std::vector<glm::vec4> palette; // when set, each particle takes one of these instead of startColor
    float spinDegreesPerSecond = 0.0f;
    Shape shape = Shape::Soft;
    Blend blend = Blend::Alpha;
    int maxParticles = 400;
    // Share of the emitted particles actually made: the renderer sets it from the quality level.
    float emissionFraction = 1.0f;
    // The share never goes below this: a small effect that would fall apart with fewer (a
    // flame of a few dozen particles) keeps them all.
    float minimumEmission = 0.0f;

    void awake() override;
    ~ParticleSystem() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void play();
    void stop(bool clear = false); // stops emitting; particles alive finish unless `clear`
    // Emitting, or particles still in flight.
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    bool isEmitting() const { return playing_; }
    void emit(int count);
    // Emits from `origin` instead of the object, each particle also carrying `baseVelocity`
    // (dust thrown from a moving wheel).
    void emitFrom(const glm::vec3& origin, int count, const glm::vec3& baseVelocity = glm::vec3(0.0f));
    void clear() { particles_.clear(); }
    // Advances the simulation; update() calls it with the frame's scaled time.
    void simulate(float seconds);

    struct Particle {
        glm::vec3 position, velocity;
        glm::vec4 color;
        float age, life, spin, angle;
        float scale = 1.0f; // of the size
    };
    const std::vector<Particle>& particles() const { return particles_; }
    size_t aliveCount() const { return particles_.size(); }
    // Size and colour of a particle now (size grows or shrinks over its life, alpha fades).
    float sizeOf(const Particle& p) const;
    glm::vec4 colorOf(const Particle& p) const;

private:
    float random01();
    // `window`: seconds over which the particles left, so a fast emitter lays an even trail.
    void emitOver(const glm::vec3& origin, int count, const glm::vec3& baseVelocity, float window);
    glm::vec3 lastPosition_{0.0f};
    bool hasLastPosition_ = false;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool replayOnShow_ = false; // hidden since it was played
    float emitCarry_ = 0.0f;
    float playTime_ = 0.0f;
    float fractionCarry_ = 0.0f;
    uint32_t seed_ = 0x9e3779b9u;
};

} // namespace skyramp
