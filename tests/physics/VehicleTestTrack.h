#pragma once
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/CarController.h"

namespace skyramp::test {

// The game's own data for a vehicle; fails the test when the file does not load.
inline VehicleData shippedVehicle(const std::string& name) {
    VehicleDataLoad load = loadVehicleData(vehicleContentDirectory() + "/" + name + ".json");
    EXPECT_TRUE(load) << load.error;
    return load ? *load.data : VehicleData{};
}

// A car driven by code (no device input), built as the game builds its cars.
inline CarController& spawnCar(PhysicsTestWorld& w, const VehicleData& data, Vec3 at = Vec3(0.0f),
                               float headingDegrees = 0.0f) {
    CarBuildOptions options;
    options.useDeviceInput = false;
    SceneObject* car = w.engine.instantiate(carPrefab(data, {}, options), at,
                                            glm::angleAxis(glm::radians(headingDegrees), Vec3(0, 1, 0)));
    return *car->getComponent<CarController>();
}

} // namespace skyramp::test
