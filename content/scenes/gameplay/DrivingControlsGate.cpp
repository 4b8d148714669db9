/*
 * Copies the visibility of the on-screen controls into the vehicle input each frame.
 */
#include "content/scenes/gameplay/DrivingControlsGate.h"

#include "platform/engine/Engine.h"
#include "platform/vehicle/DriverInput.h"

namespace skyramp::content {

void DrivingControlsGate::update() {
    // Hiding any parent of the controls also holds the car; with no controls assigned, nothing
    // holds it.
    if (auto* input = engine().system<VehicleInputSystem>())
        input->devicesDrive = !controls || controls->activeInHierarchy();
}

void DrivingControlsGate::onDisable() {
    if (auto* input = engine().system<VehicleInputSystem>())
        input->devicesDrive = true; // other scenes have no such hold
}

} // namespace skyramp::content
