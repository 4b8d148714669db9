#pragma once
#include <array>
#include <glm/glm.hpp>

#include "platform/render/Material.h"

namespace skyramp {

class SceneObject;

// Proportions and colours of a low-poly vehicle built from boxes, wedges and cylinders.
struct VehicleLook {
    glm::vec4 paint{0.85f, 0.12f, 0.1f, 1.0f};
    glm::vec4 trim{0.12f, 0.12f, 0.14f, 1.0f};
    glm::vec4 glass{0.15f, 0.2f, 0.28f, 1.0f};
    glm::vec3 bodySize{1.8f, 0.55f, 4.2f}; // width, height, length in metres
    float cabinLength = 2.0f;
    float cabinHeight = 0.5f;
    float cabinOffset = -0.2f; // along the length, negative towards the back
    float wheelRadius = 0.36f;
    float wheelWidth = 0.28f;
    float groundClearance = 0.2f; // from the ground to the underside of the body
    bool spoiler = false;
    bool policeLights = false; // a light bar on the roof
};

// What was built under the root, for the vehicle's controllers and effects to drive.
struct VehicleModel {
    SceneObject* body = nullptr;
    std::array<SceneObject*, 4> wheels{};      // front left, front right, rear left, rear right
    MaterialPtr paint;                         // change its colour for the paint splash
    std::array<MaterialPtr, 2> policeLights{}; // red and blue, unlit; flash by changing emission
};

// Builds the model as children of `root`, wheels resting on y = 0, facing +Z. Each wheel has a
// WheelVisual so it rolls when the root moves.
VehicleModel buildVehicleModel(SceneObject& root, const VehicleLook& look = {});

} // namespace skyramp
