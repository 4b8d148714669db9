#include "content/scenes/ShowroomWorld.h"

#include <cmath>
#include <string>

#include "content/builders/Effects.h"
#include "content/builders/LevelBuilder.h"
#include "content/builders/VehicleResources.h"
#include "menus/MMLive.h"
#include "menus/MenuCar.h"
#include "menus/MenuLive.h"
#include "menus/Rotate.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shapes.h"
#include "platform/render/VehicleModel.h"
#include "platform/render/WheelVisual.h"
#include "platform/vehicle/VehicleData.h"

namespace skyramp::content {

namespace {

constexpr float kLapRadius = 7.0f;
// The six podium cars stand on a ring this wide, each turned 35 degrees off the ring's radius:
// wide enough that cars of up to 4.2 m by 1.9 m stand apart at 60-degree steps, since the
// opening sequence and the arrow can show any two (or three) of them at once.
constexpr float kShowRingRadius = 3.6f;
constexpr float kStageRadius = 6.0f; // the cars' far corners stay on it, inside the lap

// Drives the display car round its lap while its wheels spin; once a box has stopped them the
// car stays parked there.
class DisplayLap : public Component {
public:
    MenuCar* car = nullptr;
    float radius = kLapRadius;
    float speed = 4.0f;   // metres per second
    float degrees = 0.0f; // where on the lap, counter-clockwise seen from above, from +X

    void start() override { place(); }
    void update() override {
        // Returning before the angle changes is what parks the car: it keeps its last place, and
        // would carry on from there if the flag were set again.
        if (!car || !car->wheelrotation)
            return;
        // Arc speed over radius gives radians per second. With 4 and 7 that is about 32.7 degrees
        // per second, or 11 seconds a lap.
        degrees += glm::degrees(speed / radius) * engine().time().deltaTime();
        place();
    }

private:
    // Position and heading come from the angle alone, so no error builds up over the laps. At 0
    // degrees the car is at +X facing +Z; at 90 it is at +Z facing -X.
    void place() {
        const float a = glm::radians(degrees);
        gameObject().setPosition({radius * std::cos(a), 0.0f, radius * std::sin(a)});
        // Facing along the lap: the tangent of a counter-clockwise circle.
        gameObject().setEulerAngles({0.0f, -degrees, 0.0f});
    }
};

// Must use the same formula as DisplayLap's place, or props would drift off the car's path. Angles
// past 360 simply wrap round.
glm::vec3 onLap(float degrees, float radius = kLapRadius) {
    const float a = glm::radians(degrees);
    return {radius * std::cos(a), 0.0f, radius * std::sin(a)};
}

void triggerBox(SceneObject& o, glm::vec3 size, glm::vec3 center) {
    auto* box = o.addComponent<BoxCollider>();
    box->setSize(size);
    box->setCenter(center);
    box->setTrigger(true);
}

void football(SceneObject& props, int index, float degrees) {
    SceneObject& ball = props.createChild("Football" + std::to_string(index));
    ball.setTag("Football");
    ball.setPosition(onLap(degrees) + glm::vec3(0, 0.5f, 0));
    buildPropLook(ball, "Football", glm::vec3(1.0f));
    auto* body = ball.addComponent<Rigidbody>();
    body->setMass(0.45f);
    // Two spheres do different jobs: this solid one rests on the floor, while the trigger reaches
    // 0.2 further, so an overlap starts before the solid surfaces touch.
    ball.addComponent<SphereCollider>()->setRadius(0.5f);
    auto* touch = ball.addComponent<SphereCollider>();
    touch->setRadius(0.7f);
    touch->setTrigger(true);
}

void coin(SceneObject& props, int index, float degrees) {
    SceneObject& c = props.createChild("Coin" + std::to_string(index));
    c.setTag("coinsilver");
    c.setPosition(onLap(degrees) + glm::vec3(0, 0.9f, 0));
    // The pitch stands the disc on its edge, and the yaw equals the car's at the same angle, so
    // the flat side faces along the lap.
    c.setEulerAngles({90.0f, -degrees, 0.0f});
    auto silver = makeMaterial({0.82f, 0.84f, 0.9f, 1});
    silver->emission = {0.2f, 0.2f, 0.22f};
    addMeshObject(c, "Disc", makeMesh(shapes::cylinder(0.45f, 0.1f, 20)), silver);
    triggerBox(c, {1.0f, 1.0f, 1.0f}, {0, 0, 0});
}

void gift(SceneObject& props, int index, float degrees) {
    SceneObject& g = props.createChild("Gift" + std::to_string(index));
    g.setTag("scoreprops");
    g.setPosition(onLap(degrees) + glm::vec3(0, 0.45f, 0));
    g.setEulerAngles({0.0f, 25.0f * float(index), 0.0f});
    buildPropLook(g, "scoreprops", glm::vec3(0.9f));
    triggerBox(g, {1.0f, 1.0f, 1.0f}, {0, 0, 0});
}

SceneObject& displayCar(SceneObject& parent, const std::string& name, const VehicleData& data) {
    SceneObject& car = parent.createChild(name);
    buildVehicleModel(car, vehicleLook(data));
    return car;
}

} // namespace

// Keeps the flat surfaces at different heights so none share a plane: the ground at -0.02, the
// rim's top at -0.01 and the mirror's top at 0. The rim is 0.15 wider than the mirror and so shows
// as a thin band round it.
void buildShowroomFloor(SceneObject& parent, float radius, glm::vec4 ground) {
    addMeshObject(parent, "Ground", makeMesh(shapes::plane(200, 200)), makeMaterial(ground), {0, -0.02f, 0});
    auto floor = makeMaterial({0.16f, 0.17f, 0.21f, 1});
    floor->mirror = 0.55f;
    addMeshObject(parent, "MirrorFloor", makeMesh(shapes::cylinder(radius, 0.04f, 48)), floor,
                  {0, -0.02f, 0});
    addMeshObject(parent, "Rim", makeMesh(shapes::cylinder(radius + 0.15f, 0.03f, 48)),
                  makeMaterial({1.0f, 0.82f, 0.15f, 1}), {0, -0.025f, 0});
    SceneObject& solid = parent.createChild("FloorCollider");
    auto* box = solid.addComponent<BoxCollider>();
    box->setSize({2 * radius, 0.5f, 2 * radius});
    // Half the box's height below zero, which puts its solid top level with the mirror floor.
    box->setCenter({0, -0.25f, 0});
}

MenuShowroom buildMenuShowroom(Engine& engine) {
    MenuShowroom out;
    SceneObject& world = engine.createObject("Showroom");
    buildShowroomFloor(world, 11.0f, {0.28f, 0.3f, 0.34f, 1});

    auto vehicles = loadVehicleDirectory(vehicleContentDirectory());
    auto look = [&](int index) {
        auto found = vehicles.find("Car" + std::to_string(index));
        return found != vehicles.end() ? found->second : VehicleData{};
    };

    // The podium: six display cars round its middle, facing out; the menu shows one at a time,
    // and two or three while the opening sequence hands over from one to the next.
    SceneObject& podium = world.createChild("Podium");
    out.podium = &podium;
    addMeshObject(podium, "Stage", makeMesh(shapes::cylinder(kStageRadius, 0.1f, 48)),
                  makeMaterial({0.1f, 0.11f, 0.14f, 1}), {0, 0.05f, 0});
    SceneObject& row = podium.createChild("MMLive");
    row.setLocalPosition({0, 0.1f, 0});
    out.live = row.addComponent<MMLive>();
    for (int i = 0; i < MMLive::kCars; ++i) {
        SceneObject& car = displayCar(row, "MMCar" + std::to_string(i), look(i * 2));
        const float a = 270.0f + 60.0f * float(i); // car 0 faces the camera's side first
        car.setLocalPosition(onLap(a, kShowRingRadius));
        car.setLocalEulerAngles({0.0f, 90.0f - a + 35.0f, 0.0f});
        car.hide();
        out.live->MMCars.push_back(&car);
    }

    // The lapping display car and its props.
    SceneObject& menuCar = displayCar(world, "MenuCar", look(7));
    auto model = menuCar.getComponentsInChildren<WheelVisual>(true);
    for (WheelVisual* w : model)
        w->setEnabled(false); // MenuCar spins the wheels itself
    auto* car = menuCar.addComponent<MenuCar>();
    out.car = car;
    std::vector<SceneObject*> wheels;
    for (WheelVisual* w : model)
        wheels.push_back(&w->gameObject());
    wheels.resize(4, nullptr);
    car->Wheel1 = wheels[0];
    car->Wheel2 = wheels[1];
    car->Wheel3 = wheels[2];
    car->Wheel4 = wheels[3];
    car->GameSounds = menuCar.addComponent<AudioSource>();
    car->FootballSound = loadClip("football");
    car->CoinSound = loadClip("coin");
    car->GiftSound = loadClip("gift");
    car->FootballParticle = footballEffect();
    car->CoinParticle = whitePropEffect();
    car->GiftParticle = scorePropEffect();
    menuCar.addComponent<Rigidbody>()->setKinematic(true);
    auto* hull = menuCar.addComponent<BoxCollider>();
    hull->setSize({1.9f, 1.2f, 4.3f});
    hull->setCenter({0, 0.7f, 0});
    auto* lap = menuCar.addComponent<DisplayLap>();
    lap->car = car;
    lap->degrees = 40.0f;

    SceneObject& props = world.createChild("Props");
    football(props, 0, 70.0f);
    coin(props, 0, 105.0f);
    coin(props, 1, 125.0f);
    gift(props, 0, 160.0f);
    football(props, 1, 200.0f);
    coin(props, 2, 235.0f);
    gift(props, 1, 270.0f);
    football(props, 2, 310.0f);
    SceneObject& box = props.createChild("Box");
    box.setTag("Box");
    box.setPosition(onLap(365.0f) + glm::vec3(0, 0.6f, 0));
    box.setEulerAngles({0.0f, -12.0f, 0.0f});
    buildPropLook(box, "Box", glm::vec3(1.2f));
    triggerBox(box, glm::vec3(1.2f), {0, 0, 0});

    // Footballs knocked off the floor fall into this and leave the scene.
    SceneObject& pit = world.createChild("MenuLive");
    triggerBox(pit, {300.0f, 2.0f, 300.0f}, {0, -6.0f, 0});
    pit.addComponent<MenuLive>();

    SceneObject& camera = engine.createObject("Main Camera");
    camera.addComponent<Camera>();
    // Aimed left of the podium so the car on show stands right of the menu's buttons, beside
    // the next-car arrow; the orbit keeps it there.
    camera.setPosition({0.0f, 4.2f, -12.5f});
    camera.lookAt({-4.6f, 0.2f, 0.0f});
    out.orbit = camera.addComponent<Rotate>();
    out.orbit->vehicleRoot = &podium;
    return out;
}

} // namespace skyramp::content
