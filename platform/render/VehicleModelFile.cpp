/*
 * Turns a loaded glTF file into a vehicle. The file is first checked for the nodes and the
 * material a vehicle needs, and nothing is created if one is missing. Then the scene's other top
 * nodes are instantiated as they are, and each wheel is put under a holder object of its own. Last
 * come the optional parts, police lamps and paint anchors, which may be absent without an error.
 */
#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/render/GltfModel.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/VehicleModel.h"
#include "platform/render/WheelVisual.h"

namespace skyramp {

namespace {

// Red first, matching the order of VehicleModel::policeLights.
constexpr const char* kPoliceLightNodes[2] = {"LightBar_Red", "LightBar_Blue"};

// The file's materials, with the game's colours where the game owns them: paint and trim come
// from the vehicle's look, lamps glow without lighting.
GltfMaterialMaker vehicleMaterials(const VehicleLook& look) {
    // The look is captured by value, so the returned function does not depend on the caller's
    // object staying alive.
    return [look](const GltfMaterial& m) {
        MaterialPtr out = defaultGltfMaterial(m);
        if (m.name == "Paint")
            out->color = look.paint;
        else if (m.name == "Trim")
            out->color = look.trim;
        else if (m.name == "HeadLight" || m.name == "TailLight" || m.name == "LightRed" ||
                 m.name == "LightBlue") {
            out->shading = Material::Shading::Unlit;
            // Starts dark; the lamp shows its plain colour until something sets an emission.
            out->emission = glm::vec3(0.0f);
        }
        return out;
    };
}

glm::vec3 origin(const glm::mat4& m) {
    // The fourth column of a transform is where it moves the point (0, 0, 0).
    return glm::vec3(m[3]);
}

MeshRenderer* firstRenderer(SceneObject* object) {
    // Accepts null so that the result of a failed node lookup can be passed straight in.
    if (!object)
        return nullptr;
    auto renderers = object->getComponentsInChildren<MeshRenderer>(true);
    return renderers.empty() ? nullptr : renderers.front();
}

} // namespace

std::string checkVehicleModel(const GltfModel& file) {
    std::vector<std::string> missing;
    if (int body = file.findNode("Body"); body < 0) {
        missing.push_back("node \"Body\"");
    } else {
        int top = body;
        // Climbs to the topmost ancestor. The step count is capped by the number of nodes, so a
        // file whose parents form a circle cannot hang the loop.
        for (size_t steps = 0; file.nodes[size_t(top)].parent >= 0 && steps < file.nodes.size(); ++steps)
            top = file.nodes[size_t(top)].parent;
        if (std::find(file.roots.begin(), file.roots.end(), top) == file.roots.end())
            missing.push_back("node \"Body\" in the scene");
    }
    for (const char* wheel : kVehicleWheelNodes) {
        const int node = file.findNode(wheel);
        if (node < 0)
            missing.push_back("wheel node \"" + std::string(wheel) + "\"");
        else if (file.nodes[size_t(node)].parent >= 0 ||
                 std::find(file.roots.begin(), file.roots.end(), node) == file.roots.end())
            missing.push_back("wheel node \"" + std::string(wheel) + "\" at the top of the scene");
    }
    if (std::none_of(file.materials.begin(), file.materials.end(),
                     [](const GltfMaterial& m) { return m.name == "Paint"; }))
        missing.push_back("material \"Paint\"");
    if (missing.empty())
        return {};
    // All gaps are gathered into one message, such as: car.glb: no node "Body", material "Paint".
    std::string text = file.file + ": no ";
    for (size_t i = 0; i < missing.size(); ++i)
        text += (i ? ", " : "") + missing[i];
    return text;
}

VehicleModel buildVehicleModelFromFile(SceneObject& root, const GltfModel& file, const VehicleLook& look,
                                       std::string& error) {
    VehicleModel model;
    error = checkVehicleModel(file);
    if (!error.empty())
        return model;
    const GltfMaterialMaker materials = vehicleMaterials(look);
    GltfInstance instance;
    std::array<int, 4> wheelNodes{};
    // These indices are valid without a test, since the check above has found all four nodes.
    for (size_t i = 0; i < 4; ++i)
        wheelNodes[i] = file.findNode(kVehicleWheelNodes[i]);

    // Everything but the wheels hangs under the root as the file has it.
    for (int node : file.roots)
        if (std::find(wheelNodes.begin(), wheelNodes.end(), node) == wheelNodes.end())
            instantiateGltfNode(file, node, root, instance, materials);
    model.body = instance.find(file, "Body"); // in the scene: checked above

    // Each wheel turns about its own centre: an object there, unturned, holds the wheel's node
    // (with any turn or scale the file gives it), so WheelVisual and the car can set its rotation.
    for (size_t i = 0; i < 4; ++i) {
        SceneObject& wheel = root.createChild(kVehicleWheelNodes[i]);
        // The wheel is a top node, so its position in the model is also its position under the
        // root.
        wheel.setLocalPosition(origin(file.modelMatrix(wheelNodes[i])));
        SceneObject& shape = instantiateGltfNode(file, wheelNodes[i], wheel, instance, materials);
        // The holder already carries the offset; keeping it here too would apply it twice.
        // Rotation and scale stay on the shape.
        shape.setLocalPosition(glm::vec3(0.0f));
        wheel.addComponent<WheelVisual>()->radius = look.wheelRadius;
        model.wheels[i] = &wheel;
    }

    if (auto paint = instance.materials.find("Paint"); paint != instance.materials.end())
        model.paint = paint->second;
    // A file without a light bar leaves both entries null.
    for (size_t i = 0; i < 2; ++i) {
        if (MeshRenderer* lamp = firstRenderer(instance.find(file, kPoliceLightNodes[i]))) {
            model.policeLightMeshes[i] = lamp;
            // The material the mesh really uses, so changing its emission shows on the lamp.
            model.policeLights[i] = lamp->material;
        }
    }

    // Paint marks: the file's anchors, in the body's space.
    const glm::mat4 toBody = glm::inverse(file.modelMatrix(file.findNode("Body")));
    // The fallback when the file has no bonnet anchor: with the default look, 0.2 + 0.55 = 0.75
    // high and 4.2 * 0.3 = 1.26 forward.
    model.bonnetSplash = {0.0f, look.groundClearance + look.bodySize.y, look.bodySize.z * 0.3f};
    if (int bonnet = file.findNode("Splash_Bonnet"); bonnet >= 0)
        model.bonnetSplash = origin(toBody * file.modelMatrix(bonnet));
    // There is no fallback for the roof: without this anchor hasRoofSplash stays false.
    if (int roof = file.findNode("Splash_Roof"); roof >= 0) {
        model.roofSplash = origin(toBody * file.modelMatrix(roof));
        model.hasRoofSplash = true;
    }
    model.fromFile = true;
    return model;
}

} // namespace skyramp
