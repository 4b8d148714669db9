#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"

namespace skyramp {

// A small billboard particle effect: confetti, checkpoint and score bursts, paint splash,
// nitro flames, hit sparks. Particles leave along the object's +Z within a cone and are
// simulated in world space with scaled game time, so slow motion slows them too.
// A burst effect emits `burstCount` at once on play(); a looping one emits `rate` per second
// until stop() (and also its burst, when burstCount > 0).
class ParticleSystem : public Component {
public:
    enum class Shape { Soft, Square }; // round glow, or a flat chip (confetti)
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
    float startSize = 0.3f, endSize = 0.1f; // metres
    glm::vec4 startColor{1.0f};
    float endAlpha = 0.0f;          // alpha multiplier reached at the end of life
    std::vector<glm::vec4> palette; // when set, each particle takes one of these instead of startColor
    float spinDegreesPerSecond = 0.0f;
    Shape shape = Shape::Soft;
    Blend blend = Blend::Alpha;
    int maxParticles = 400;
    // Share of the emitted particles actually made: the renderer sets it from the quality level.
    float emissionFraction = 1.0f;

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
    void clear() { particles_.clear(); }
    // Advances the simulation; update() calls it with the frame's scaled time.
    void simulate(float seconds);

    struct Particle {
        glm::vec3 position, velocity;
        glm::vec4 color;
        float age, life, spin, angle;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    size_t aliveCount() const { return particles_.size(); }
    // Size and colour of a particle now (size grows or shrinks over its life, alpha fades).
    float sizeOf(const Particle& p) const;
    glm::vec4 colorOf(const Particle& p) const;

private:
    float random01();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float emitCarry_ = 0.0f;
    float playTime_ = 0.0f;
    float fractionCarry_ = 0.0f;
    uint32_t seed_ = 0x9e3779b9u;
};

} // namespace skyramp
