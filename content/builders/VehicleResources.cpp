/*
 * Turns vehicle data into car resources: registration loads the vehicle files and adds one prefab
 * per entry, and a prefab's builder assembles the whole car under the object it is given. The
 * build runs in a fixed order, because later steps join what earlier ones made: the model's wheels
 * hang on the driving car's wheel objects, and the paint splash and police lamps use meshes of the
 * finished model. The gameplay components are then wired to one another by plain pointers to
 * children of the same car. The look is worked out from the same data, so model, blots and
 * particle positions agree on the body's proportions.
 */
#include "content/builders/VehicleResources.h"

#include <map>

#include "content/builders/Effects.h"
#include "content/builders/PaintBlot.h"
#include "driving/GetPoints.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GroundMarks.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VehicleModel.h"
#include "platform/render/WheelVisual.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/WheelCollider.h"
#include "vehicle/CameraLerp.h"
#include "vehicle/CarColors.h"
#include "vehicle/CarRotationSet.h"
#include "vehicle/CarSounds.h"
#include "vehicle/HandleTyreGrip.h"
#include "vehicle/ImpactSparks.h"
#include "vehicle/PoliceLight.h"
#include "vehicle/RailGlance.h"
#include "vehicle/SkidMarks.h"
#include "vehicle/SkidOff.h"
#include "vehicle/TyreDust.h"
#include "vehicle/Unwedge.h"
#include "vehicle/nos.h"
#include "vehicle/player_Car.h"
#include "vehicle/rotationset.h"

namespace skyramp::content {

namespace {

// Gain of the airborne roll torque: small, so a jump is steadied rather than spun.
constexpr float kRollTorque = 0.2f;

// One row of the garage table. The `policeLights` flag goes into the look the model is built from;
// the flashing component is added by vehicle name in the prefab, so a second police car needs
// both.
struct Paint {
    glm::vec4 paint;
    glm::vec4 trim;
    bool spoiler;
    bool policeLights;
};

// The garage's colours: every vehicle is told apart at a glance.
const std::map<std::string, Paint>& paints() {
    // Built on the first call and shared by later ones. The key must match the vehicle's data name
    // exactly; a vehicle without a row keeps the default colours of VehicleLook.
    static const std::map<std::string, Paint> table = {
        {"Car0", {{0.85f, 0.12f, 0.1f, 1}, {0.12f, 0.12f, 0.14f, 1}, false, false}},
        {"Car1", {{0.1f, 0.35f, 0.85f, 1}, {0.9f, 0.9f, 0.92f, 1}, false, false}},
        {"Car2", {{0.95f, 0.75f, 0.1f, 1}, {0.1f, 0.1f, 0.1f, 1}, true, false}},
        {"Car3", {{0.15f, 0.65f, 0.3f, 1}, {0.9f, 0.85f, 0.2f, 1}, false, false}},
        {"Car4", {{0.55f, 0.15f, 0.7f, 1}, {0.1f, 0.1f, 0.12f, 1}, true, false}},
        {"Car5", {{0.95f, 0.45f, 0.05f, 1}, {0.15f, 0.15f, 0.15f, 1}, true, false}},
        {"Car6", {{0.92f, 0.92f, 0.94f, 1}, {0.8f, 0.1f, 0.1f, 1}, false, false}},
        {"Car7", {{0.1f, 0.1f, 0.12f, 1}, {0.95f, 0.6f, 0.0f, 1}, true, false}},
        {"Car8", {{0.05f, 0.7f, 0.75f, 1}, {0.1f, 0.1f, 0.1f, 1}, false, false}},
        {"Car9", {{0.7f, 0.7f, 0.72f, 1}, {0.2f, 0.2f, 0.25f, 1}, true, false}},
        {"Car10", {{0.1f, 0.12f, 0.35f, 1}, {0.95f, 0.95f, 0.95f, 1}, false, true}},
        {"Car11", {{0.95f, 0.2f, 0.55f, 1}, {0.95f, 0.95f, 0.95f, 1}, true, false}},
        {"FreeModeCar", {{0.2f, 0.8f, 0.2f, 1}, {0.1f, 0.1f, 0.1f, 1}, true, false}},
    };
    return table;
}

// Makes a camera as a direct child of the car, so its position is relative to the car and it rides
// along. It is left hidden; showing it is up to whatever uses the view.
SceneObject& cameraObject(SceneObject& car, const char* name, const Vec3& position) {
    SceneObject& o = car.createChild(name);
    o.setLocalPosition(position);
    o.addComponent<Camera>()->farClip = 1500.0f;
    o.hide();
    return o;
}

// The model's wheels turn with the car's wheel objects, which the car steers, spins and lifts.
void mountModelWheels(SceneObject& car, const VehicleModel& model) {
    SceneObject* wheelModels = car.findChild(kWheelModelsName);
    // A car without the wheel models object ends the loop before its first pass, while a single
    // missing mount or wheel skips just that wheel.
    for (int i = 0; i < 4 && wheelModels; ++i) {
        SceneObject* mount = wheelModels->findChild(wheelModelName(i));
        SceneObject* wheel = model.wheels[size_t(i)];
        if (!mount || !wheel)
            continue;
        // With the local position zeroed, the wheel's centre sits exactly on the mount and follows
        // it from then on. The wheel's own visual component is switched off, so that the mount
        // stays the one source of its motion.
        wheel->setParent(mount, false);
        wheel->setLocalPosition(Vec3(0.0f));
        if (auto* visual = wheel->getComponent<WheelVisual>())
            visual->setEnabled(false);
    }
}

// The roof light bar flashes: each lamp glows with the model's unlit colour when on and turns a
// dull lit shade of it when off.
void addPoliceLight(SceneObject& car, const VehicleModel& model) {
    MeshRenderer* red = model.policeLightMeshes[0];
    MeshRenderer* blue = model.policeLightMeshes[1];
    // All four parts are needed, a mesh and a lit-up material for both lamps; if one is missing,
    // the car gets no PoliceLight at all rather than half a bar.
    if (!red || !blue || !model.policeLights[0] || !model.policeLights[1])
        return;
    auto off = [](const MaterialPtr& on) {
        // A quarter of the glowing colour with full opacity: a red of 0.8 becomes 0.2. This makes
        // a new material, so the model's own one keeps its colour for the "on" state.
        return makeMaterial(glm::vec4(glm::vec3(on->color) * 0.25f, 1.0f), Material::Shading::Lit);
    };
    auto* bar = car.addComponent<PoliceLight>();
    bar->RedMesh = red;
    bar->BlueMesh = blue;
    bar->RedMat = model.policeLights[0];
    bar->BlueMat = model.policeLights[1];
    bar->OldRedMat = off(model.policeLights[0]);
    bar->OldBlueMat = off(model.policeLights[1]);
}

// The paint splash: blots on the bonnet and the roof in their own paint, so the garage
// colours stay; a pedestrian hit recolours them. Two paint bursts and the hit sparks ride along.
void addPaintSplash(SceneObject& car, const VehicleModel& model, const VehicleLook& look) {
    // The blots are children of the body, so without one the whole effect is left out: no
    // CarColors component, no bursts and no hit sparkles.
    if (!model.body)
        return;
    auto* colors = car.addComponent<CarColors>();
    colors->carColors = CarColors::pedestrianPalette();
    // This one material is handed to all the blots below, so they take their colour from a single
    // place. It starts white.
    colors->CarColor = makeMaterial(glm::vec4(1.0f));
    const glm::vec3 b = look.bodySize;
    const glm::vec3 above(0.0f, 0.05f, 0.0f); // look for the paint from just over it
    const glm::vec3 bonnet = model.bonnetSplash + above;
    struct Blot {
        const char* name;
        float radius;
        glm::vec3 at;
    };
    // Sizes and offsets scale with the body's width. On a body 2 m wide the main blot has a radius
    // of 0.52 m, and the first drop has 0.2 m and lies 0.44 m to the side and 0.4 m further
    // forward.
    std::vector<Blot> blots = {
        {"PaintSplashBonnet", b.x * 0.26f, bonnet},
        {"PaintSplashBonnetDrop", b.x * 0.1f, bonnet + glm::vec3(b.x * 0.22f, 0.0f, b.x * 0.2f)},
        {"PaintSplashBonnetDrop2", b.x * 0.07f, bonnet + glm::vec3(-b.x * 0.24f, 0.0f, -b.x * 0.12f)},
    };
    if (model.hasRoofSplash)
        blots.push_back({"PaintSplashRoof", b.x * 0.2f, model.roofSplash + above});
    // Each blot follows the body's curves, lying on whatever is under it.
    const std::vector<glm::vec3> surface = bodySurface(*model.body);
    // The surface was collected once, before any mark was added, so a blot is never laid on top of
    // an earlier blot.
    for (const Blot& blot : blots) {
        SceneObject& mark = addMeshObject(
            *model.body, blot.name, makeMesh(paintBlot(surface, blot.at, blot.radius)), colors->CarColor);
        mark.getComponent<MeshRenderer>()->castShadows = false;
        mark.hide();
        colors->paintMarks.push_back(&mark);
    }

    // Both bursts share these settings and differ in name, side and spread. They do not play on
    // awake, so forty squares of paint fly only when something starts them.
    auto paintBurst = [&](const char* name, glm::vec3 at, float spread) {
        SceneObject& o = car.createChild(name);
        o.setLocalPosition(at);
        // Where -90 degrees throws particles straight up, as for the tyre dust, -60 throws them
        // steeply up, 30 degrees off the vertical.
        o.setLocalEulerAngles({-60.0f, 0.0f, 0.0f});
        auto* p = o.addComponent<ParticleSystem>();
        p->playOnAwake = false;
        p->burstCount = 40;
        p->speed = 4.0f;
        p->spreadDegrees = spread;
        p->lifetime = 0.9f;
        p->startSize = 0.25f;
        p->endSize = 0.15f;
        p->endAlpha = 0.6f;
        p->shape = ParticleSystem::Shape::Square;
        return p;
    };
    const float front = b.z * 0.5f;
    // The top of the lower body, not of the cabin: with a clearance of 0.3 and a body height of
    // 0.6 it is 0.9 above the car's origin.
    const float bodyTop = look.groundClearance + b.y;
    colors->CarPaintParticleA = paintBurst("CarPaintParticleA", {0.4f, bodyTop, front}, 50.0f);
    colors->CarPaintParticleB = paintBurst("CarPaintParticleB", {-0.4f, bodyTop, front}, 70.0f);

    // The hit: a white flash and a burst of sparkles, then glints trailing the car while the
    // hit effect lasts.
    SceneObject& hit = car.createChild("HitParticle");
    hit.setLocalPosition({0.0f, bodyTop * 0.6f, front + 0.2f});
    hit.setLocalEulerAngles({-50.0f, 0.0f, 0.0f});
    // No speed, no gravity and the car's full velocity: the flash stays with the car while it
    // swells from 1.6 to 2.8 in a quarter of a second.
    auto* glow = hit.createChild("Flash").addComponent<ParticleSystem>();
    glow->burstCount = 2;
    glow->speed = 0.0f;
    glow->gravity = glm::vec3(0.0f);
    glow->inheritVelocity = 1.0f;
    glow->lifetime = 0.25f;
    glow->startSize = 1.6f;
    glow->endSize = 2.8f;
    glow->startColor = {1.0f, 0.95f, 0.8f, 0.85f};
    glow->blend = ParticleSystem::Blend::Additive;
    // Looping gives both halves of the effect: the burst of 22 at the hit, then 14 a second as the
    // trail. With lives of 0.8 s about 11 trailing glints are in the air at once.
    auto* stars = hit.createChild("Sparkles").addComponent<ParticleSystem>();
    stars->looping = true;
    stars->burstCount = 22;
    stars->rate = 14.0f;
    stars->speed = 4.0f;
    stars->spreadDegrees = 75.0f;
    stars->gravity = {0.0f, -5.0f, 0.0f};
    stars->drag = 1.0f;
    stars->inheritVelocity = 0.6f;
    stars->lifetime = 0.8f;
    stars->startSize = 0.45f;
    stars->endSize = 0.1f;
    stars->sizeJitter = 0.4f;
    stars->spinDegreesPerSecond = 200.0f;
    stars->shape = ParticleSystem::Shape::Star;
    stars->palette = {{1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.816f, 0.251f, 1.0f}, {1.0f, 0.6f, 0.8f, 1.0f}};
    stars->blend = ParticleSystem::Blend::Additive;
    colors->HitParticle = &hit;
}

// What the wheels and the body leave behind: tyre marks, dust and sparks.
void addDrivingEffects(SceneObject& car, const VehicleData& data) {
    SceneObject& trail = car.createChild("SkidMarks");
    auto* marks = car.addComponent<SkidMarks>();
    marks->marks = trail.addComponent<GroundMarks>();
    // Marks are a little narrower than the wheel but at least 0.15 wide: a wheel of 0.25 gives
    // 0.225, one of 0.1 would give 0.09 and is raised to 0.15.
    marks->tyreWidth = std::max(0.15f, data.wheels.width * 0.9f);

    SceneObject& dustObject = car.createChild("TyreDust");
    dustObject.setLocalEulerAngles({-90.0f, 0.0f, 0.0f}); // thrown up
    auto* dust = dustObject.addComponent<ParticleSystem>();
    // No burst of its own: the system is handed to the TyreDust component on the car, which holds
    // it from here on.
    dust->burstCount = 0;
    dust->speed = 2.4f;
    dust->spreadDegrees = 70.0f;
    dust->gravity = {0.0f, 0.4f, 0.0f}; // warm dust drifts up a little
    dust->drag = 1.8f;
    dust->lifetime = 1.3f;
    dust->lifetimeJitter = 0.4f;
    dust->startSize = 0.7f;
    dust->endSize = 2.4f;
    dust->sizeJitter = 0.3f;
    dust->spinDegreesPerSecond = 40.0f;
    // At about 1.3 s of life, 260 particles leave room for some 200 new puffs a second.
    dust->maxParticles = 260;
    car.addComponent<TyreDust>()->dust = dust;

    SceneObject& sparkObject = car.createChild("ImpactSparks");
    auto* sparks = sparkObject.addComponent<ParticleSystem>();
    sparks->burstCount = 0;
    sparks->speed = 6.0f;
    // A spread of 180 degrees sends sparks in every direction, so unlike the dust this object
    // needs no turning.
    sparks->spreadDegrees = 180.0f;
    sparks->lifetime = 0.5f;
    sparks->lifetimeJitter = 0.5f;
    sparks->startSize = 0.16f;
    sparks->endSize = 0.07f;
    sparks->streakSeconds = 0.06f;
    sparks->shape = ParticleSystem::Shape::Streak;
    sparks->palette = {{1.0f, 0.95f, 0.75f, 1.0f}, {1.0f, 0.75f, 0.3f, 1.0f}};
    sparks->endColor = glm::vec3(1.0f, 0.35f, 0.05f);
    sparks->blend = ParticleSystem::Blend::Additive;
    sparks->maxParticles = 160;
    car.addComponent<ImpactSparks>()->sparks = sparks;
}

} // namespace

// Colours and extras come from the table by name, while the proportions are computed for every
// vehicle, also one the table does not know.
VehicleLook vehicleLook(const VehicleData& data) {
    VehicleLook look;
    auto it = paints().find(data.name);
    if (it != paints().end()) {
        look.paint = it->second.paint;
        look.trim = it->second.trim;
        look.spoiler = it->second.spoiler;
        look.policeLights = it->second.policeLights;
    }
    float bottom = data.bodyCenter.y - data.bodySize.y * 0.5f;
    // The clearance is the height of the body's underside: a centre at 0.8 and a height of 1.0
    // give 0.3. It never drops below 0.1, even when the data puts the underside at or under the
    // ground.
    look.groundClearance = std::max(0.1f, bottom);
    // The data's height covers body and cabin together: 1.2 becomes a lower body of 0.72 and a
    // cabin of 0.54.
    look.bodySize = {data.bodySize.x, data.bodySize.y * 0.6f, data.bodySize.z};
    look.cabinLength = data.bodySize.z * 0.45f;
    look.cabinHeight = data.bodySize.y * 0.45f;
    look.wheelRadius = data.wheels.radius;
    look.wheelWidth = data.wheels.width;
    look.model = data.model;
    return look;
}

// The builder keeps its own copy of the data, because it runs later than this call; at
// registration the loaded map is gone once the function returns.
Prefab vehiclePrefab(const VehicleData& data) {
    return {data.name, [data](SceneObject& car) {
                // First child: the orbiting intro camera of the start countdown.
                SceneObject& rig = cameraObject(car, "IntroCameraRig", {5.0f, 2.2f, 6.0f});
                rig.lookAt(Vec3(0.0f, 0.8f, 0.0f));
                auto* orbit = rig.addComponent<CameraLerp>();
                orbit->target = &car;

                buildCar(car, data);
                SceneObject& modelRoot = car.createChild("Model");
                VehicleModel model = buildVehicleModel(modelRoot, vehicleLook(data));
                // Joins objects from both sides, so it has to come after buildCar and after
                // buildVehicleModel.
                mountModelWheels(car, model);
                addPaintSplash(car, model, vehicleLook(data));

                auto* stunts = car.addComponent<CarRotationSet>();
                stunts->AnimCamera = &cameraObject(car, "AnimCamera", {0.0f, 3.0f, -8.0f});
                stunts->AnimCamera2 = &cameraObject(car, "AnimCamera2", {-5.0f, 1.0f, 6.0f});
                orbit->Player_Car_Camera = stunts->AnimCamera;
                SceneObject& flames = car.createChild("NosBurner");
                // Just behind the tail and slightly under the body's centre: a car 4 m long has
                // its flames at z = -2.2, since the front is at positive z.
                flames.setLocalPosition({0.0f, data.bodyCenter.y - 0.1f, -data.bodySize.z * 0.5f - 0.2f});
                buildNitroFlames(flames, data.bodySize.x * 0.27f);
                flames.hide();
                stunts->NosBurner = &flames;
                SceneObject& boxDrop = car.createChild("BoxPosition");
                // A point 1.5 m ahead of the front bumper: z = 3.5 for a car 4 m long.
                boxDrop.setLocalPosition({0.0f, 1.0f, data.bodySize.z * 0.5f + 1.5f});
                stunts->BoxPosition = &boxDrop;
                stunts->torque = kRollTorque;

                car.addComponent<rotationset>();
                car.addComponent<GetPoints>();
                auto* rules = car.addComponent<player_Car>();
                rules->carcontrollers = &car;
                rules->anicam = stunts->AnimCamera->getComponent<Camera>();
                // Both take the top speed cut to a whole number, so 62.5 becomes 62.
                rules->speed = {int(data.engine.topSpeed)};
                rules->speed1 = {int(data.engine.topSpeed)};
                SceneObject& stuntPoint = car.createChild("StuntCameraPoint");
                stuntPoint.setLocalPosition({7.0f, 3.5f, 9.0f});
                stuntPoint.lookAt(car.position());
                rules->stunt_point_One = &stuntPoint;
                car.addComponent<nos>();
                car.addComponent<HandleTyreGrip>()->setEnabled(false); // grip zones switch it on
                car.addComponent<CarSounds>();
                car.addComponent<RailGlance>();
                car.addComponent<Unwedge>();
                addDrivingEffects(car, data);
                // The slots are counted from the wheel colliders the car has now, so this must
                // follow buildCar. A car with none still gets one empty slot.
                if (!data.sound.skids) // soft off-road tyres: no squeal; one slot per wheel
                    car.addComponent<SkidOff>()->Audio.assign(
                        std::max<size_t>(1, car.getComponentsInChildren<WheelCollider>(true).size()),
                        nullptr);
                if (data.name == "Car10")
                    addPoliceLight(car, model);
            }};
}

// A file that fails is logged and left out; the vehicles that did load are still registered.
void registerVehicleResources(Engine& engine) {
    std::vector<std::string> errors;
    auto all = loadVehicleDirectory(vehicleContentDirectory(), &errors);
    for (const std::string& e : errors)
        engine.log().error("Vehicle file not loaded: " + e);
    for (const auto& [name, data] : all)
        engine.resources().add(vehiclePrefab(data));
}

} // namespace skyramp::content
