#include "platform/render/SpeedLinesPass.h"

#include <cmath>
#include <cstdint>
#include <glm/gtc/constants.hpp>

namespace skyramp {

namespace {

constexpr int kLines = 40;
constexpr int kFloatsPerVertex = 3; // position in clip space 2, alpha 1

const char* const kLineVertex = R"(
layout(location = 0) in vec3 aPoint; // position in clip space, alpha
out float vAlpha;
void main() {
    vAlpha = aPoint.z;
    gl_Position = vec4(aPoint.xy, 0.0, 1.0);
}
)";

const char* const kLineFragment = R"(
in float vAlpha;
uniform vec3 uColor;
out vec4 fragColor;
void main() { fragColor = vec4(uColor, vAlpha); }
)";

// A fixed random number in 0..1 for a line's cycle: the lines look scattered, not animated.
float hash(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u) * 0x85ebca6bu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return float(h & 0xffffffu) / float(0xffffffu);
}

} // namespace

bool SpeedLinesPass::build(std::string& error) {
    if (!program_.build(kLineVertex, kLineFragment, error))
        return false;
    stream_.build({3});
    return true;
}

void SpeedLinesPass::draw(const ScreenEffects& effects, float seconds, glm::ivec2 screen,
                          RenderStats& stats) {
    const float intensity = effects.speedLines;
    if (intensity <= 0.0f || screen.x <= 0 || screen.y <= 0)
        return;
    vertices_.clear();
    // Measured in half screen heights from the point the lines fly from, a little above the
    // middle (where the road meets the horizon behind the car).
    const float aspect = float(screen.x) / float(screen.y);
    const glm::vec2 focus(0.0f, 0.12f);
    const float pixel = 2.0f / float(screen.y);
    auto clip = [&](glm::vec2 p) { return glm::vec2((p.x + focus.x) / aspect, p.y + focus.y); };
    for (int i = 0; i < kLines; ++i) {
        const float period = 0.28f + 0.22f * hash(uint32_t(i), 0u);
        const float cycles = seconds / period + hash(uint32_t(i), 1u);
        const uint32_t cycle = uint32_t(int64_t(std::floor(cycles)) & 0xffffffff);
        const float phase = cycles - std::floor(cycles);
        const float angle = glm::two_pi<float>() * hash(uint32_t(i), cycle * 3u + 2u);
        const glm::vec2 dir(std::cos(angle) * aspect, std::sin(angle));
        const glm::vec2 unit = dir / glm::length(dir);
        // Lines stay out of the middle of the view and grow as they fly out.
        const float start = 0.6f + 0.35f * hash(uint32_t(i), cycle * 3u + 3u) + phase * 0.6f;
        const float length = (0.2f + 0.3f * hash(uint32_t(i), cycle * 3u + 4u)) * (0.7f + phase);
        const float alpha = std::min(1.0f, intensity * 1.6f) * std::sqrt(std::sin(glm::pi<float>() * phase));
        const glm::vec2 side(-unit.y, unit.x);
        const float width = pixel * (2.0f + 4.0f * intensity) * (0.6f + 0.8f * hash(uint32_t(i), cycle));
        const glm::vec2 tip = clip(unit * start);
        const glm::vec2 a = clip(unit * (start + length) + side * width);
        const glm::vec2 b = clip(unit * (start + length) - side * width);
        vertices_.insert(vertices_.end(), {tip.x, tip.y, alpha * 0.4f, a.x, a.y, alpha, b.x, b.y, alpha});
    }
    program_.use();
    program_.set("uColor", effects.speedLinesColor);
    stream_.upload(vertices_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size() / kFloatsPerVertex));
    glDisable(GL_BLEND);
    ++stats.drawCalls;
    stats.triangles += kLines;
}

} // namespace skyramp
