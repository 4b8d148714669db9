/*
 * Assembles a demo level from procedural meshes and materials, then leaves two small components to
 * animate it. The sky comes first because the grass tint, the sun's direction and the sun's colour
 * are all read from its material. The track and scenery hang under one world object, while the
 * sun, the two cars and the camera are separate objects. Each frame DemoDrive moves one car along
 * the road and SkyTurner rotates the sky and re-aims the light, so shadows keep agreeing with the
 * sky.
 */
#include "content/scenes/RenderDemoScene.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shapes.h"
#include "platform/render/Sky.h"
#include "platform/render/TrackShapes.h"
#include "platform/render/VehicleModel.h"
#include "platform/store/KeyValueStore.h"

namespace skyramp::content {

namespace {

// Rolls the demo car up the road and back to the start, so its wheels turn.
class DemoDrive : public Component {
public:
    float speed = 3.0f;
    // World z limits of the run. From -6 to 14 is 20 units, so at speed 3 a full pass takes about
    // 6.7 seconds; the first is shorter because the car starts at z = 0.
    float from = -6.0f, to = 14.0f;
    void update() override {
        SceneObject& car = gameObject();
        Vec3 p = car.position() + car.forward() * (speed * engine().time().deltaTime());
        // Only z is tested and reset, so the car has to face +Z; facing the other way it would
        // never reach the limit.
        if (p.z > to)
            p.z = from;
        car.setPosition(p);
    }
};

// Turns the sky slowly through its "_Rotation" property, and the sun with it.
class SkyTurner : public Component {
public:
    float degreesPerSecond = 1.0f;
    // Optional: while this is null the sky still turns and no light is moved.
    DirectionalLight* sun = nullptr;
    void update() override {
        // The sky is fetched again each frame, so a material swapped in later is turned too.
        MaterialPtr sky = RenderSystem::skyOf(engine());
        if (!sky)
            return;
        sky->setFloat("_Rotation",
                      sky->getFloat("_Rotation") + degreesPerSecond * engine().time().deltaTime());
        // skySunDirection points towards the sun, and light travels the other way, so the light
        // looks at a point on its far side.
        if (sun)
            sun->gameObject().lookAt(sun->gameObject().position() - skySunDirection(*sky));
    }
};

void buildTrack(SceneObject& world) {
    auto asphalt = makeMaterial({1, 1, 1, 1});
    asphalt->texture = textures::road();
    auto concrete = makeMaterial({0.78f, 0.76f, 0.72f, 1});
    auto ramp = makeMaterial({1, 1, 1, 1});
    ramp->texture = textures::stripes(64, 8, {0.95f, 0.55f, 0.1f, 1}, {0.15f, 0.15f, 0.18f, 1});
    ramp->tiling = {1.0f, 0.25f};

    // Straight start, a ramp on it, then the loop, then a banked bend to the right.
    std::vector<glm::vec3> straight;
    // Nine points from z = -20 to 60, ending where the loop stands. The height of 0.05 keeps the
    // road just above the ground plane so the two surfaces do not coincide.
    for (int z = -20; z <= 60; z += 10)
        straight.push_back({0.0f, 0.05f, float(z)});
    addMeshObject(world, "Road", makeMesh(shapes::road(straight, 10.0f)), asphalt);
    addMeshObject(world, "Ramp", makeMesh(shapes::wedge(8.0f, 2.5f, 10.0f, 2.0f)), ramp,
                  {0.0f, 0.05f, 28.0f});
    addMeshObject(world, "Loop", makeMesh(shapes::loop(9.0f, 8.0f, 9.0f, 48)), asphalt, {0.0f, 0.05f, 60.0f});
    std::vector<glm::vec3> bend;
    std::vector<float> banking;
    // A quarter circle of radius 30 around x = 39, z = 60, sampled at 13 points with one banking
    // value for each. It runs from (9, 60) to (39, 90) in x and z. The sine of twice the angle is
    // zero at both ends and one in the middle, so the bend joins level and peaks at i = 6 with
    // height 1.25 and 12 degrees of banking.
    for (int i = 0; i <= 12; ++i) {
        float a = glm::half_pi<float>() * float(i) / 12.0f;
        bend.push_back({9.0f + 30.0f - 30.0f * std::cos(a), 0.05f + 1.2f * std::sin(a * 2.0f),
                        60.0f + 30.0f * std::sin(a)});
        banking.push_back(12.0f * std::sin(a * 2.0f));
    }
    addMeshObject(world, "Bend", makeMesh(shapes::road(bend, 10.0f, banking)), asphalt);
    // Pillars holding the loop's sides.
    for (float x : {-6.0f, 15.0f})
        addMeshObject(world, "Pillar", makeMesh(shapes::cylinder(0.6f, 18.0f, 12)), concrete,
                      {x, 9.0f, 60.0f});
}

void buildScenery(SceneObject& world) {
    const glm::vec4 colours[] = {
        {0.55f, 0.6f, 0.68f, 1}, {0.75f, 0.68f, 0.55f, 1}, {0.45f, 0.5f, 0.55f, 1}, {0.8f, 0.8f, 0.78f, 1}};
    auto windows = textures::stripes(32, 8, {0.3f, 0.35f, 0.45f, 1}, {0.85f, 0.85f, 0.82f, 1});
    for (int i = 0; i < 10; ++i) {
        // Even buildings stand on the left, odd ones on the right.
        float side = i % 2 == 0 ? -1.0f : 1.0f;
        // Varied without random numbers, so the scene looks the same on each run: the heights go
        // 8, 18, 28, 13, 23 and then repeat.
        float height = 8.0f + float((i * 7) % 5) * 5.0f;
        // Each building needs its own material for its tint; the window texture is shared.
        auto m = makeMaterial(colours[i % 4]);
        m->texture = windows;
        m->tiling = {1.0f, 0.5f};
        SceneObject& b =
            addMeshObject(world, "Building", makeMesh(shapes::box({8, height, 8}, 2.0f)), m,
                          {side * (22.0f + float(i % 3) * 4.0f), height * 0.5f, float(i) * 12.0f - 10.0f});
        // Turns of 0 to 19 degrees break up the rows; building 3, for example, gets 39 % 20 = 19.
        b.setLocalEulerAngles({0.0f, float(i * 13 % 20), 0.0f});
    }
    auto ball = makeMaterial({0.95f, 0.95f, 0.95f, 1});
    ball->texture = textures::checker(32, 4, {1, 1, 1, 1}, {0.1f, 0.1f, 0.1f, 1});
    for (int i = 0; i < 3; ++i)
        addMeshObject(world, "Ball", makeMesh(shapes::sphere(0.8f, 10, 14)), ball,
                      {-3.0f + float(i) * 3.0f, 0.8f, 18.0f});
    auto barrel = makeMaterial({0.2f, 0.45f, 0.85f, 1});
    for (int i = 0; i < 4; ++i)
        addMeshObject(world, "Barrel", makeMesh(shapes::cylinder(0.5f, 1.2f, 12)), barrel,
                      {6.5f, 0.6f, float(i) * 2.0f + 2.0f});
    auto sign = makeMaterial({1.0f, 0.85f, 0.1f, 1}, Material::Shading::Unlit);
    sign->emission = {0.2f, 0.15f, 0.0f};
    addMeshObject(world, "Sign", makeMesh(shapes::box({6.0f, 1.5f, 0.2f})), sign, {-10.0f, 6.0f, 40.0f});
    // The post stands just behind the sign and its top, at 5.5, overlaps the sign's lower edge at
    // 5.25, so no gap shows.
    addMeshObject(world, "SignPost", makeMesh(shapes::cylinder(0.15f, 5.5f, 8)),
                  makeMaterial({0.3f, 0.3f, 0.32f, 1}), {-10.0f, 2.75f, 40.2f});
}

void buildEffects(SceneObject& world, SceneObject& car) {
    SceneObject& confetti = world.createChild("Confetti");
    confetti.setPosition({-4.0f, 0.5f, 24.0f});
    confetti.setEulerAngles({-90.0f, 0.0f, 0.0f}); // up
    auto* c = confetti.addComponent<ParticleSystem>();
    c->looping = true;
    // With a lifetime of 2.5 seconds this keeps about 100 pieces in the air, besides the burst.
    c->rate = 40.0f;
    c->burstCount = 60;
    c->speed = 9.0f;
    c->spreadDegrees = 30.0f;
    c->lifetime = 2.5f;
    c->drag = 0.8f;
    // Equal sizes and a full end alpha keep the pieces solid until they vanish, like paper and
    // unlike the shrinking flames below.
    c->startSize = c->endSize = 0.25f;
    c->endAlpha = 1.0f;
    c->shape = ParticleSystem::Shape::Square;
    c->spinDegreesPerSecond = 360.0f;
    c->gravity = {0.0f, -4.0f, 0.0f};
    c->palette = {
        {1, 0.2f, 0.2f, 1}, {0.2f, 0.8f, 0.2f, 1}, {0.2f, 0.4f, 1, 1}, {1, 0.9f, 0.1f, 1}, {1, 0.4f, 1, 1}};

    for (float side : {-0.45f, 0.45f}) {
        // A child of the car, so the flames follow it and jump back with it when its run restarts.
        SceneObject& exhaust = car.createChild("Nitro");
        exhaust.setLocalPosition({side, 0.35f, -2.2f});
        exhaust.setLocalEulerAngles({0.0f, 180.0f, 0.0f}); // backwards
        auto* f = exhaust.addComponent<ParticleSystem>();
        f->looping = true;
        f->rate = 60.0f;
        f->burstCount = 0;
        f->speed = 4.0f;
        f->spreadDegrees = 8.0f;
        f->lifetime = 0.35f;
        f->startSize = 0.45f;
        f->endSize = 0.1f;
        // Gravity is off so the flames stream straight back and do not sag.
        f->gravity = glm::vec3(0.0f);
        f->startColor = {1.0f, 0.55f, 0.15f, 0.9f};
        f->blend = ParticleSystem::Blend::Additive;
    }
}

} // namespace

void buildRenderDemoScene(Engine& engine, Scene& scene) {
    int location = engine.store().getInt("LocationMode");
    // The range is checked before the cast, so a saved value such as -1 or kSkyLocationCount falls
    // back to location 0.
    auto sky = makeSkyMaterial(SkyLocation(location >= 0 && location < kSkyLocationCount ? location : 0));
    if (RenderSystem* renderer = RenderSystem::in(engine))
        renderer->setSkyMaterial(sky);

    // Turned so the sun shines from the left, behind the camera: shadows fall across the road.
    sky->setFloat("_Rotation", 230.0f);
    SceneObject& world = engine.createObject("RenderDemo");
    // Added before the sun exists; its pointer is filled in once the light has been created.
    auto* turner = world.addComponent<SkyTurner>();
    auto grass = makeMaterial({1, 1, 1, 1});
    // Half the sky's own ground colour and half green, so the grass suits whichever location is
    // chosen.
    grass->texture = textures::speckle(
        64, glm::vec4(glm::mix(sky->sky.ground, glm::vec3(0.35f, 0.5f, 0.25f), 0.5f), 1), 0.15f);
    grass->tiling = glm::vec2(0.25f);
    // Flat ground under everything casts no shadow; leaving it out of the sun's map saves
    // filling the whole map every frame.
    addMeshObject(world, "Ground", makeMesh(shapes::plane(800.0f, 800.0f)), grass)
        .getComponent<MeshRenderer>()
        ->castShadows = false;
    buildTrack(world);
    buildScenery(world);

    SceneObject& sun = engine.createObject("Sun");
    // The sun object is at the origin, so the negated direction serves as the point to look at.
    // This must follow the "_Rotation" setting above, which decides where the sun is.
    sun.lookAt(-skySunDirection(*sky));
    turner->sun = sun.addComponent<DirectionalLight>();
    turner->sun->color = sky->sky.sunColor;

    SceneObject& car = engine.createObject("Car");
    VehicleLook look;
    look.spoiler = true;
    buildVehicleModel(car, look);
    car.addComponent<DemoDrive>();
    // This car has no DemoDrive and stays parked to the left of the moving car's path.
    SceneObject& police = engine.createObject("PoliceCar");
    police.setPosition({-4.5f, 0.0f, 8.0f});
    police.setEulerAngles({0.0f, 15.0f, 0.0f});
    VehicleLook policeLook;
    policeLook.paint = {0.1f, 0.12f, 0.2f, 1.0f};
    policeLook.policeLights = true;
    buildVehicleModel(police, policeLook);
    buildEffects(world, car);

    SceneObject& eye = engine.createObject("Camera");
    eye.setPosition({-9.0f, 6.0f, -12.0f});
    eye.lookAt({2.0f, 3.0f, 30.0f});
    eye.addComponent<Camera>()->fieldOfView = 55.0f;
}

} // namespace skyramp::content
