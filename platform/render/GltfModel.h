#pragma once
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace skyramp {

class SceneObject;

// A glTF 2.0 model (.glb or .gltf) read into the engine's meshes, in the game's axes: glTF is
// right-handed with +X to the model's left, the game left-handed with +X to the right, so X is
// mirrored (and triangle order reversed) on the way in; +Y stays up and +Z forward.
struct GltfMaterial {
    std::string name;
    glm::vec4 baseColor{1.0f};
    glm::vec3 emissive{0.0f};
    float roughness = 1.0f; // glTF's default; the engine's gloss is 1 - roughness
    bool blend = false;     // alphaMode BLEND
    bool doubleSided = false;
};

struct GltfPart { // one primitive: a mesh drawn with one material
    MeshPtr mesh;
    int material = -1; // index into GltfModel::materials, -1: none
};

struct GltfNode {
    std::string name;
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::vector<GltfPart> parts;
    std::vector<int> children;
    int parent = -1;
    glm::mat4 local() const;
};

struct GltfModel {
    std::string file; // as given to loadGltfModel, for messages
    std::vector<GltfNode> nodes;
    std::vector<int> roots; // the scene's top-level nodes
    std::vector<GltfMaterial> materials;

    int findNode(std::string_view name) const; // -1 when there is none
    glm::mat4 modelMatrix(int node) const;     // the node's transform in model space
    size_t triangleCount() const;
};

struct GltfLoad {
    std::shared_ptr<const GltfModel> model;
    std::string error; // names the file and what is wrong
    explicit operator bool() const { return model != nullptr; }
};

// Reads a model file once per process: later calls for the same path return the same model (or
// the same error). Never throws; a missing file, a file that is not glTF, or one whose meshes
// cannot be read gives an error.
GltfLoad loadGltfModel(const std::filesystem::path& file);
// The same from bytes already in memory (not cached); `name` is used in messages. Without
// `folder` the model may name no buffer files; with it, only regular files inside `folder`.
GltfLoad parseGltfModel(const std::string& bytes, const std::string& name, const std::string& folder = {});

// Makes the engine material for a glTF material (called once per material per instance, so
// instances can recolour their own).
using GltfMaterialMaker = std::function<MaterialPtr(const GltfMaterial&)>;
MaterialPtr defaultGltfMaterial(const GltfMaterial& material);

// What an instance made: the object of every node by node index, and the materials by name.
struct GltfInstance {
    std::vector<SceneObject*> objects;
    std::map<std::string, MaterialPtr, std::less<>> materials;
    SceneObject* find(const GltfModel& model, std::string_view name) const;
};

// Builds the node tree under `parent`: one object per node, named after it and placed by its
// transform; each primitive is a child object named after its material, with a MeshRenderer.
GltfInstance instantiateGltf(const GltfModel& model, SceneObject& parent,
                             const GltfMaterialMaker& makeMaterial = defaultGltfMaterial);
// One node and what hangs under it, placed at `nodeParent` with the node's own transform.
SceneObject& instantiateGltfNode(const GltfModel& model, int node, SceneObject& nodeParent,
                                 GltfInstance& instance, const GltfMaterialMaker& makeMaterial);

} // namespace skyramp
