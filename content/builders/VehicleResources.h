#pragma once
#include <string>

#include "platform/vehicle/VehicleData.h"

namespace skyramp {
class Engine;
struct Prefab;
struct VehicleLook;
} // namespace skyramp

namespace skyramp::content {

// How each vehicle looks: paint, trim and extras by vehicle name; proportions from its data.
VehicleLook vehicleLook(const VehicleData& data);

// The vehicle resource: the intro camera rig as its first child, the driving car of the vehicle
// package, its model, and the game's camera objects for countdowns and loops.
Prefab vehiclePrefab(const VehicleData& data);

// Registers "Car0" … "Car11" and "FreeModeCar" from the vehicle files; logs any file that fails.
void registerVehicleResources(Engine& engine);

} // namespace skyramp::content
