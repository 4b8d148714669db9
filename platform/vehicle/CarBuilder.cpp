/*
 * Assembles a car's object tree from vehicle data: physics parts on the root, then a body anchor,
 * wheel mounts and wheel models as children. Each WheelCollider is given a pointer to its model,
 * which is how CarController later moves the visible wheel. carPrefab wraps the same assembly so
 * that it can run later on a fresh root.
 */
#include "platform/vehicle/CarBuilder.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WheelCollider.h"

namespace skyramp {

namespace {
constexpr const char* kColliderNames[] = {"FrontLeftWheelCollider", "FrontRightWheelCollider",
                                          "RearLeftWheelCollider", "RearRightWheelCollider"};
constexpr const char* kModelNames[] = {"FrontLeftWheel", "FrontRightWheel", "RearLeftWheel",
                                       "RearRightWheel"};
} // namespace

const char* wheelColliderName(int wheelIndex) {
    // The mask wraps an index into 0..3, so 4 gives the first name again.
    return kColliderNames[wheelIndex & 3];
}

const char* wheelModelName(int wheelIndex) {
    return kModelNames[wheelIndex & 3];
}

CarController& buildCar(SceneObject& root, const VehicleData& data, const CarBuildOptions& options) {
    root.setTag(options.tag);

    auto* body = root.addComponent<Rigidbody>();
    body->setMass(data.mass);
    body->setDrag(data.drag);
    body->setAngularDrag(data.angularDrag);
    body->setCenterOfMass(data.centerOfMass);

    auto* chassis = root.addComponent<BoxCollider>();
    chassis->setSize(data.bodySize);
    chassis->setCenter(data.bodyCenter);

    SceneObject& visual = root.createChild(kCarBodyName);
    visual.setLocalPosition(data.bodyCenter);

    SceneObject& colliders = root.createChild(kWheelCollidersName);
    SceneObject& models = root.createChild(kWheelModelsName);
    const auto& wd = data.wheels;
    for (int i = 0; i < 4; ++i) {
        // One index picks the position, the names and the mount: 0 is front left, 1 front right, 2
        // rear left, 3 rear right.
        const auto position = WheelPosition(i);
        const bool front = i < 2;
        const bool left = i % 2 == 0;
        SceneObject& mount = colliders.createChild(kColliderNames[i]);
        // Wheels sit half the track to either side: a track of 1.6 puts them at x = -0.8 and 0.8.
        mount.setLocalPosition(
            Vec3((left ? -0.5f : 0.5f) * wd.track, wd.mountHeight, front ? wd.frontAxle : wd.rearAxle));
        SceneObject& model = models.createChild(kModelNames[i]);
        // Starting pose only, with the suspension at rest length; the controller overwrites it
        // after each simulated step.
        model.setLocalPosition(mount.localPosition() - Vec3(0.0f, data.suspension.restLength, 0.0f));
        auto* wheel = mount.addComponent<WheelCollider>();
        wheel->position = position;
        wheel->radius = wd.radius;
        wheel->suspensionRestLength = data.suspension.restLength;
        wheel->suspensionTravel = data.suspension.travel;
        wheel->model = &model;
    }

    // Its awake looks up the Rigidbody and the wheels and takes topSpeed from data, so all of
    // these must be in place before awake runs.
    auto* car = root.addComponent<CarController>();
    car->data = data;
    car->useDeviceInput = options.useDeviceInput;
    return *car;
}

Prefab carPrefab(const VehicleData& data, std::function<void(SceneObject&)> extra, CarBuildOptions options) {
    Prefab prefab;
    prefab.name = data.name;
    // Captures copies, so the prefab can still build after the caller's data is gone.
    prefab.build = [data, extra = std::move(extra), options = std::move(options)](SceneObject& root) {
        buildCar(root, data, options);
        // Calling an empty std::function would throw. It runs after buildCar so it can find the
        // car's components.
        if (extra)
            extra(root);
    };
    return prefab;
}

} // namespace skyramp
