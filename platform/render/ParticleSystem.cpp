#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/engine/Engine.h"
#include "platform/render/LiveList.h"

namespace skyramp {

void ParticleSystem::awake() {
    // Each system draws its own sequence, the same in every run (an address would change with
    // every start, and so would every frame with particles in it).
    static uint32_t made = 0;
    seed_ ^= (++made) * 0x85ebca6bu;
    if (seed_ == 0)
        seed_ = 1; // xorshift never leaves 0
    if (playOnAwake)
        play();
}

// Also here: an object freed without being switched off must not stay listed.
ParticleSystem::~ParticleSystem() {
    LiveList<ParticleSystem>::remove(this);
}

void ParticleSystem::onEnable() {
    LiveList<ParticleSystem>::add(this);
    // Plays only after a hide, because awake() already started the effect the first time and a
    // second play() would double the burst.
    if (replayOnShow_ && playOnAwake)
        play();
    replayOnShow_ = false;
}

// Particles left from before would flash up where the object was when it is shown again.
void ParticleSystem::onDisable() {
    LiveList<ParticleSystem>::remove(this);
    replayOnShow_ = true;
    // Without this, a move made while hidden would count as one huge velocity in the next
    // simulate().
    hasLastPosition_ = false;
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::update() {
    simulate(engine().time().deltaTime());
}

void ParticleSystem::play() {
    playing_ = true;
    playTime_ = 0.0f;
    emitCarry_ = 0.0f;
    if (burstCount > 0)
        emit(burstCount);
    // A burst effect stops emitting at once; isPlaying() stays true until its last particle is
    // gone.
    if (!looping)
        playing_ = false;
}

void ParticleSystem::stop(bool clearAll) {
    playing_ = false;
    if (clearAll)
        particles_.clear();
}

float ParticleSystem::random01() {
    // xorshift: effects must not consume the game's own random draws.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The result can be exactly 1, which is why the palette index below is wrapped with a modulo.
    return float(seed_ & 0xffffff) / float(0xffffff);
}

void ParticleSystem::emit(int count) {
    emitFrom(gameObject().position(), count);
}

void ParticleSystem::emitFrom(const glm::vec3& origin, int count, const glm::vec3& baseVelocity) {
    emitOver(origin, count, baseVelocity, 0.0f);
}

void ParticleSystem::emitOver(const glm::vec3& origin, int count, const glm::vec3& baseVelocity,
                              float window) {
    const SceneObject& o = gameObject();
    glm::vec3 forward = o.forward(), right = o.right(), up = o.up();
    float spread = glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f));
    const float share = std::max(emissionFraction, minimumEmission);
    for (int i = 0; i < count; ++i) {
        // With a share of 0.4 the carry goes 0.4, 0.8, 1.2: the third particle is made and 0.2 is
        // kept. The carry outlives the call, so emitting one at a time is thinned just the same.
        fractionCarry_ += share;
        if (fractionCarry_ < 1.0f)
            continue;
        fractionCarry_ -= 1.0f;
        // When full, the rest of the request is dropped and the living particles stay.
        if (int(particles_.size()) >= maxParticles)
            return;
        // A direction spread evenly over the cone's cap.
        float cosTheta = 1.0f - random01() * (1.0f - std::cos(spread));
        // Rounding could push the difference just below zero, and the root would then not be a
        // number.
        float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        float phi = random01() * glm::two_pi<float>();
        glm::vec3 dir = forward * cosTheta + (right * std::cos(phi) + up * std::sin(phi)) * sinTheta;
        Particle p;
        p.position = origin;
        p.velocity = baseVelocity + dir * speed * (1.0f - speedJitter * random01());
        p.color = palette.empty() ? startColor
                                  : palette[size_t(random01() * float(palette.size())) % palette.size()];
        p.age = 0.0f;
        // The lower bound keeps the divisions by life in sizeOf() and colorOf() valid.
        p.life = std::max(0.01f, lifetime * (1.0f - lifetimeJitter * random01()));
        p.spin = glm::radians(spinDegreesPerSecond) * (random01() * 2.0f - 1.0f);
        p.angle = random01() * glm::two_pi<float>();
        p.scale = 1.0f - sizeJitter * random01();
        // Left a moment ago: already on its way, as seen from the emitter.
        p.age = window * (float(i) + 0.5f) / float(count);
        p.position += (p.velocity - baseVelocity) * p.age;
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float seconds) {
    // Paused time ends here, before the division by the step.
    if (seconds <= 0.0f)
        return;
    const glm::vec3 position = gameObject().position();
    const glm::vec3 ownVelocity = hasLastPosition_ ? (position - lastPosition_) / seconds : glm::vec3(0.0f);
    lastPosition_ = position;
    hasLastPosition_ = true;
    // Drag of 2 over 0.1 seconds keeps 0.8 of the velocity. The clamp stops a long step from
    // turning particles round.
    float keep = std::max(0.0f, 1.0f - drag * seconds);
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity = (p.velocity + gravity * seconds) * keep;
        p.position += p.velocity * seconds;
        p.angle += p.spin * seconds;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    // New particles come after the others moved: they start at the emitter as it is now.
    if (playing_) {
        playTime_ += seconds;
        // At rate 20 and steps of 0.016 seconds the carry grows by 0.32, so the fourth step emits
        // one particle and keeps 0.28.
        emitCarry_ += rate * seconds;
        int due = int(emitCarry_);
        emitCarry_ -= float(due);
        emitOver(position, due, ownVelocity * inheritVelocity, seconds);
        // Checked after emitting, so the step that reaches the duration still emits in full.
        if (duration > 0.0f && playTime_ >= duration)
            playing_ = false;
    }
}

float ParticleSystem::sizeOf(const Particle& p) const {
    float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    return (startSize + (endSize - startSize) * t) * p.scale;
}

glm::vec4 ParticleSystem::colorOf(const Particle& p) const {
    float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    glm::vec4 c = p.color;
    if (endColor)
        c = glm::vec4(glm::mix(glm::vec3(c), *endColor, t), c.a);
    // Scales the particle's own alpha: with an end alpha of 0, half of it is left at half its
    // life.
    c.a *= 1.0f + (endAlpha - 1.0f) * t;
    return c;
}

} // namespace skyramp
