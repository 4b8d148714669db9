#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace skyramp {

// The sun: light travelling along its object's +Z. One lights the scene at a time (the one
// switched on last). Shadows follow the engine's shadow quality (Device::shadowQuality).
class DirectionalLight : public Component {
public:
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    // Light from the sky that reaches surfaces in shadow; tinted by the scene's sky.
    float ambientIntensity = 0.45f;
    bool castShadows = true;
    float shadowStrength = 0.8f; // 1: no sunlight at all in shadow

    ~DirectionalLight() override;
    void onEnable() override;
    void onDisable() override;

    glm::vec3 direction() const; // where the light travels, unit length
    static DirectionalLight* current(const Engine& engine);
};

} // namespace skyramp
