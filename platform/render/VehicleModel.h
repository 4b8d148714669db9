#pragma once
#include <array>
#include <glm/glm.hpp>
#include <string>

#include "platform/render/Material.h"

namespace skyramp {

class SceneObject;
class MeshRenderer;
struct GltfModel;

// How a vehicle looks: its model file, or proportions for a low-poly body built from boxes,
// wedges and cylinders; and the colours the game paints either with.
struct VehicleLook {
    // glTF model under the asset folder ("vehicles/Car5.glb"); empty: the built body. The file's
    // names follow tools/vehicle-models/README.md.
    std::string model;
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
    std::array<SceneObject*, 4> wheels{};             // front left, front right, rear left, rear right
    MaterialPtr paint;                                // change its colour for the paint splash
    std::array<MaterialPtr, 2> policeLights{};        // red and blue, unlit; flash by changing emission
    std::array<MeshRenderer*, 2> policeLightMeshes{}; // what shows them, when there is a light bar
    // Where paint lands, on the surface in the body's space: the bonnet's middle and the roof
    // (a rear deck on open cars); hasRoofSplash is false when there is neither.
    glm::vec3 bonnetSplash{0.0f};
    glm::vec3 roofSplash{0.0f};
    bool hasRoofSplash = false;
    bool fromFile = false; // built from look.model, not from boxes
};

// Builds the model as children of `root`, wheels resting on y = 0, facing +Z. Each wheel has a
// WheelVisual so it rolls when the root moves. With look.model set it is read from that file
// (once per process); a file that cannot be used is logged with its reason and the built body
// stands in, so the game always has a car to show.
VehicleModel buildVehicleModel(SceneObject& root, const VehicleLook& look = {});

// The model from a loaded glTF file, or an empty `body` with `error` saying what the file lacks.
VehicleModel buildVehicleModelFromFile(SceneObject& root, const GltfModel& file, const VehicleLook& look,
                                       std::string& error);

// What a vehicle file must hold: a "Body" node, the four wheel nodes and a "Paint" material.
// Empty when the model has them all, else a message naming the file and what is missing.
std::string checkVehicleModel(const GltfModel& file);
inline constexpr const char* kVehicleWheelNodes[4] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};

} // namespace skyramp
