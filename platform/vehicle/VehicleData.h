#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/engine/SceneObject.h"

namespace skyramp {

enum class DriveWheels { Front, Rear, All };
// Which engine loop a vehicle sounds with: a small four-cylinder or a big V8.
enum class EngineCharacter { Light, Heavy };

// One vehicle's handling and size, read from its file under content/vehicles/. Car space: the
// car's own axes (+Z forward), origin on the ground below the middle of the car.
struct VehicleData {
    std::string name;                  // resource name: "Car0" .. "Car11", "FreeModeCar"
    std::string displayName;           // shown in the garage
    std::string model;                 // optional glTF model under the asset folder, "vehicles/Car5.glb"
    float mass = 1200.0f;              // kg
    Vec3 bodySize{1.8f, 1.0f, 4.2f};   // chassis box, m
    Vec3 bodyCenter{0.0f, 0.8f, 0.0f}; // chassis box centre, car space
    Vec3 centerOfMass{0.0f, 0.45f, 0.0f};
    float drag = 0.05f;       // velocity damping per second
    float angularDrag = 0.5f; // per second

    struct Engine {
        float topSpeed = 160.0f;       // km/h; drive fades out over the last 10 km/h
        float reverseTopSpeed = 35.0f; // km/h
        float force = 6000.0f;         // N at the road, full throttle, all driven wheels together
        DriveWheels drive = DriveWheels::Rear;
    } engine;
    struct Brakes {
        float force = 10000.0f;         // N, all wheels together at full brake
        float handbrakeForce = 7000.0f; // N, rear wheels together at full hand brake
    } brakes;
    struct Steering {
        float lock = 35.0f;          // degrees at standstill
        float highSpeedLock = 10.0f; // degrees at top speed
        float speed = 200.0f;        // degrees per second the front wheels turn
    } steering;
    struct Wheels {
        float radius = 0.35f;
        float width = 0.25f;
        float frontAxle = 1.3f;   // car-space Z of the front axle
        float rearAxle = -1.3f;   // car-space Z of the rear axle
        float track = 1.6f;       // distance between left and right wheel centres
        float mountHeight = 0.6f; // car-space Y where the suspension is mounted
    } wheels;
    struct Suspension {
        float restLength = 0.3f;         // m from the mount to the wheel centre, unloaded
        float travel = 0.25f;            // m the wheel may move either way from rest
        float stiffness = 35.0f;         // spring rate per kilogram of car (N/m per kg), each wheel
        float compressionDamping = 3.5f; // per kilogram, each wheel
        float relaxationDamping = 4.5f;
        float maxForce = 60000.0f; // N, each wheel
    } suspension;
    struct Tyres {
        float frontGrip = 2.2f; // friction coefficient
        float rearGrip = 2.1f;
        float driftGrip = 0.5f;     // rear grip factor while drifting
        float handbrakeGrip = 0.4f; // rear grip factor at full hand brake
        float rollInfluence = 0.1f; // 0: tyre forces act at the centre of mass (no body roll)
    } tyres;
    struct Nitro {
        float push = 20.0f; // km/h the nitro's push adds, at once, to the car's speed
    } nitro;
    struct Sound { // optional in the file
        EngineCharacter engine = EngineCharacter::Light;
        float pitch = 1.0f; // the loop's pitch at a given engine speed, 1 = as recorded
        float gears = 5;    // forward gears the engine sound shifts through
        bool skids = true;  // false: the tyres never squeal (the car carries a SkidOff)
    } sound;
};

// A loaded file, or a message that names the file and the field that is wrong.
struct VehicleDataLoad {
    std::optional<VehicleData> data;
    std::string error;
    explicit operator bool() const { return data.has_value(); }
};

VehicleDataLoad parseVehicleData(const std::string& jsonText, const std::string& fileName);
VehicleDataLoad loadVehicleData(const std::string& path);

// Every *.json file of a directory, by vehicle name; bad files are left out and their messages
// returned in `errors`.
std::map<std::string, VehicleData> loadVehicleDirectory(const std::string& directory,
                                                        std::vector<std::string>* errors = nullptr);

// The folder the game ships its vehicle files in.
std::string vehicleContentDirectory();

} // namespace skyramp
