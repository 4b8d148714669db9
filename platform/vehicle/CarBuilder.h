#pragma once
#include <functional>
#include <string>

#include "platform/engine/Prefab.h"
#include "platform/vehicle/VehicleData.h"

namespace skyramp {

class CarController;

struct CarBuildOptions {
    std::string tag = "Player"; // the car root's tag; rules find the player's car by it
    bool useDeviceInput = true; // off for cars driven by code
};

// Names of the objects buildCar creates under the car root.
inline constexpr const char* kCarBodyName = "Body";                   // attach the body mesh here
inline constexpr const char* kWheelCollidersName = "Wheel Colliders"; // holds the four WheelColliders
inline constexpr const char* kWheelModelsName = "Wheel Models";       // holds the four turning wheels
const char* wheelColliderName(int wheelIndex); // "FrontLeftWheelCollider", ... in WheelPosition order
const char* wheelModelName(int wheelIndex);    // "FrontLeftWheel", ...

// Fills a car root: Rigidbody, chassis BoxCollider and CarController on the root, then the
// children "Body" (visual anchor at the chassis box), "Wheel Colliders" with one WheelCollider
// per wheel at its suspension mount, and "Wheel Models" with one object per wheel that the car
// moves, steers and spins with its wheel. Children are appended, so an object that must be the
// car's first child is created before calling this. The car makes its "All Audio Sources" when
// it awakes. Call inside a construction scope (a Prefab build or a scene builder).
CarController& buildCar(SceneObject& root, const VehicleData& data, const CarBuildOptions& options = {});

// A Prefab named after the vehicle that builds the car, then runs `extra` on the root (the game's
// own components for the car).
Prefab carPrefab(const VehicleData& data, std::function<void(SceneObject&)> extra = {},
                 CarBuildOptions options = {});

} // namespace skyramp
