/*
 * Builds a vehicle's scene objects under a root and returns pointers to the parts that other code
 * drives. buildVehicleModel tries the model file first and falls back to buildBoxModel when the
 * file does not load or yields no body. Either result passes through castingAsOne, which merges
 * shadow casters once the parts are in place. In the box model the wheels are children of the
 * root, not of the body, so moving the body on its own leaves them where they are.
 */
#include "platform/render/VehicleModel.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/files/DataFiles.h"
#include "platform/render/GltfModel.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shapes.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/WheelVisual.h"

namespace skyramp {

namespace {

// A tyre with its axle along X, and a lighter bar across its face so its rolling shows.
void buildWheel(SceneObject& wheel, const VehicleLook& look, const MaterialPtr& tyre,
                const MaterialPtr& rim) {
    // A quarter turn about Z swings the Y axis onto X.
    static const glm::mat4 axleAlongX = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
    wheel.addComponent<MeshRenderer>(
        makeMesh(shapes::transformed(shapes::cylinder(look.wheelRadius, look.wheelWidth, 14), axleAlongX)),
        tyre);
    // The bar is 0.02 wider than the tyre, so it stands 0.01 proud on both faces. At 1.3 radii
    // long it stays inside the tyre's diameter of 2.
    glm::vec3 bar(look.wheelWidth + 0.02f, look.wheelRadius * 1.3f, look.wheelRadius * 0.35f);
    addMeshObject(wheel, "Rim", makeMesh(shapes::box(bar)), rim);
    // Height and depth swapped: a second bar at right angles to the first, forming a cross.
    addMeshObject(wheel, "Rim2", makeMesh(shapes::box({bar.x, bar.z, bar.y})), rim);
}

// The body built from boxes: the stand-in for a vehicle without a usable model file.
VehicleModel buildBoxModel(SceneObject& root, const VehicleLook& look) {
    VehicleModel model;
    // Body and roof share this material, so one colour change repaints both.
    model.paint = makeMaterial(look.paint);
    auto trim = makeMaterial(look.trim);
    auto glass = makeMaterial(look.glass);
    auto tyre = makeMaterial({0.08f, 0.08f, 0.08f, 1.0f});
    auto rim = makeMaterial({0.75f, 0.75f, 0.78f, 1.0f});

    const glm::vec3 b = look.bodySize;
    float bodyBottom = look.groundClearance;
    SceneObject& body = root.createChild("Body");
    // The object sits at the box's centre: with the default look, 0.2 + 0.275 = 0.475 above the
    // ground. Part positions below count from there, so ±b.y * 0.5 are the body's top and
    // underside and ±b.z * 0.5 its nose and tail.
    body.setLocalPosition({0.0f, bodyBottom + b.y * 0.5f, 0.0f});
    body.addComponent<MeshRenderer>(makeMesh(shapes::box(b)), model.paint);
    model.body = &body;

    // Cabin: glass box with a paint-coloured roof; a sloped windscreen in front of it.
    float cabinWidth = b.x * 0.86f;
    glm::vec3 cabinCentre(0.0f, b.y * 0.5f + look.cabinHeight * 0.5f, look.cabinOffset);
    addMeshObject(body, "Cabin", makeMesh(shapes::box({cabinWidth, look.cabinHeight, look.cabinLength})),
                  glass, cabinCentre);
    // 0.04 wider than the cabin, so its sides do not coincide with the glass.
    addMeshObject(body, "Roof", makeMesh(shapes::box({cabinWidth + 0.04f, 0.08f, look.cabinLength * 0.92f})),
                  model.paint, cabinCentre + glm::vec3(0.0f, look.cabinHeight * 0.5f, 0.0f));
    // The wedge is 0.35 cabin lengths long, and half of that, 0.175, is added to its centre so
    // that it starts where the cabin ends. With the defaults it spans z = 0.8 to 1.5.
    SceneObject& screen = addMeshObject(
        body, "Windscreen", makeMesh(shapes::wedge(cabinWidth, look.cabinHeight, look.cabinLength * 0.35f)),
        glass, {0.0f, b.y * 0.5f, look.cabinOffset + look.cabinLength * 0.5f + look.cabinLength * 0.175f});
    screen.setLocalEulerAngles({0.0f, 180.0f, 0.0f}); // high end against the cabin
    addMeshObject(body, "Bumper", makeMesh(shapes::box({b.x + 0.05f, 0.18f, 0.2f})), trim,
                  {0.0f, -b.y * 0.35f, b.z * 0.5f});
    addMeshObject(body, "RearBumper", makeMesh(shapes::box({b.x + 0.05f, 0.18f, 0.2f})), trim,
                  {0.0f, -b.y * 0.35f, -b.z * 0.5f});
    auto lamp = makeMaterial({1.0f, 0.95f, 0.8f, 1.0f}, Material::Shading::Unlit);
    auto tail = makeMaterial({0.9f, 0.05f, 0.05f, 1.0f}, Material::Shading::Unlit);
    // The lamps are centred 0.01 beyond the body's ends, so most of their depth stands clear of
    // the surface.
    for (float side : {-1.0f, 1.0f}) {
        addMeshObject(body, "HeadLamp", makeMesh(shapes::box({0.35f, 0.12f, 0.05f})), lamp,
                      {side * b.x * 0.33f, b.y * 0.15f, b.z * 0.5f + 0.01f});
        addMeshObject(body, "TailLamp", makeMesh(shapes::box({0.35f, 0.12f, 0.05f})), tail,
                      {side * b.x * 0.33f, b.y * 0.15f, -b.z * 0.5f - 0.01f});
    }
    if (look.spoiler) {
        addMeshObject(body, "Spoiler", makeMesh(shapes::box({b.x * 0.9f, 0.06f, 0.4f})), trim,
                      {0.0f, b.y * 0.5f + 0.35f, -b.z * 0.5f + 0.25f});
        // The posts reach from just below the deck to about 0.345 above it, into the blade, whose
        // underside is at 0.32; no gap shows.
        for (float side : {-1.0f, 1.0f})
            addMeshObject(body, "SpoilerPost", makeMesh(shapes::box({0.06f, 0.35f, 0.1f})), trim,
                          {side * b.x * 0.3f, b.y * 0.5f + 0.17f, -b.z * 0.5f + 0.25f});
    }
    if (look.policeLights) {
        glm::vec4 colours[2] = {{1.0f, 0.1f, 0.1f, 1.0f}, {0.1f, 0.3f, 1.0f, 1.0f}};
        for (int i = 0; i < 2; ++i) {
            // One material per lamp lets red and blue flash separately.
            model.policeLights[size_t(i)] = makeMaterial(colours[i], Material::Shading::Unlit);
            SceneObject& lamp = addMeshObject(
                body, i == 0 ? "PoliceLightRed" : "PoliceLightBlue",
                makeMesh(shapes::box({cabinWidth * 0.4f, 0.12f, 0.25f})), model.policeLights[size_t(i)],
                cabinCentre + glm::vec3((i == 0 ? -1.0f : 1.0f) * cabinWidth * 0.22f,
                                        look.cabinHeight * 0.5f + 0.1f, 0.0f));
            model.policeLightMeshes[size_t(i)] = lamp.getComponent<MeshRenderer>();
        }
    }
    // Paint lands on the bonnet between the screen and the nose, and on the roof.
    const float bonnetBack = look.cabinOffset + look.cabinLength * 0.85f;
    model.bonnetSplash = {0.0f, b.y * 0.5f, (bonnetBack + b.z * 0.5f) * 0.5f};
    model.roofSplash = {0.05f, b.y * 0.5f + look.cabinHeight + 0.038f, look.cabinOffset};
    model.hasRoofSplash = true;

    const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    // Axles lie 1.25 wheel radii in from the body's ends: 2.1 - 0.45 = 1.65 by default.
    float axle = b.z * 0.5f - look.wheelRadius * 1.25f;
    for (int i = 0; i < 4; ++i) {
        // Even indices are left (-X) and the first two are front (+Z), matching the order of
        // `names` and of VehicleModel::wheels.
        float x = (i % 2 == 0 ? -1.0f : 1.0f) * (b.x * 0.5f - look.wheelWidth * 0.35f);
        float z = i < 2 ? axle : -axle;
        SceneObject& wheel = root.createChild(names[i]);
        // A centre height of one radius makes the tyre touch y = 0.
        wheel.setLocalPosition({x, look.wheelRadius, z});
        buildWheel(wheel, look, tyre, rim);
        // Must equal the tyre's radius for the roll to match the distance covered; the component's
        // own default is 0.35.
        wheel.addComponent<WheelVisual>()->radius = look.wheelRadius;
        model.wheels[size_t(i)] = &wheel;
    }
    return model;
}

// The body and each wheel move as one: each casts one shadow, not one per part.
VehicleModel castingAsOne(VehicleModel model) {
    // `body` must be set, and both callers see to that; wheels may be null and are skipped.
    mergeShadowCasters(*model.body);
    for (SceneObject* wheel : model.wheels)
        if (wheel)
            mergeShadowCasters(*wheel);
    return model;
}

} // namespace

VehicleModel buildVehicleModel(SceneObject& root, const VehicleLook& look) {
    if (!look.model.empty()) {
        std::string error;
        if (GltfLoad file = loadGltfModel(files::asset(look.model))) {
            VehicleModel model = buildVehicleModelFromFile(root, *file.model, look, error);
            // A null body means the file loaded but lacks something, and `error` says what.
            // Control then drops to the log line and the box model.
            if (model.body)
                return castingAsOne(std::move(model));
        } else {
            // Here the file itself did not load, so the reason comes from the loader.
            error = file.error;
        }
        root.engine().log().error("Vehicle model not loaded, showing the built body: " + error);
    }
    return castingAsOne(buildBoxModel(root, look));
}

} // namespace skyramp
