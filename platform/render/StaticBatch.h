#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace skyramp {

class SceneObject;
class MeshRenderer;

// Merges geometry that never moves into few meshes, for drawing only: one mesh per look in each
// block of cellsPerBlock x cellsPerBlock cells on the ground plane, each cell's share a part of
// it. Near the camera the renderer culls the cells one by one and draws the run from the first
// cell in view to the last in one draw; a block farther than its own size goes out whole, so a
// long reach does not multiply the draws. Pieces of one material share one mesh, and so do pieces of one
// `family` whose materials differ only in colour and texture repeat (sameLookButColour): the merged mesh then
// carries each piece's colour in its vertices and its repeat in its texture coordinates, under a copy of the
// material in white. Such merged materials are fixed: a piece whose material changes later must have a
// material of its own, in a family of its own.
class StaticBatch {
public:
    explicit StaticBatch(float cellSize = 100.0f, int cellsPerBlock = 8)
        : cellSize_(cellSize), cellsPerBlock_(cellsPerBlock) {}

    // `shape` placed by `at` in the space of the object finish() fills, drawn with `look`;
    // `name` names the merged mesh's object (its first piece's name wins).
    void add(const std::string& name, const MaterialPtr& look, const MeshData& shape, const glm::mat4& at,
             bool castShadows = true, const std::string& family = {});
    bool empty() const { return pieces_.empty(); }

    // Adds one child of `parent` per merged mesh, "name x,z" after its block; returns their
    // renderers.
    std::vector<MeshRenderer*> finish(SceneObject& parent);

private:
    struct Piece {
        size_t look;
        MaterialPtr material; // its own
        glm::ivec2 cell;
        MeshData shape; // placed
    };
    struct Look {
        std::string name, family;
        MaterialPtr material;
        bool castShadows;
        bool uniform; // every piece's material draws alike: no colours in the vertices
    };
    float cellSize_;
    int cellsPerBlock_;
    std::vector<Look> looks_;
    std::vector<Piece> pieces_;
};

// The parts of a figure that moves as one: the mesh objects right under `holder` (nothing on them
// but the mesh, no children) that share a look become one mesh of that look, under `holder`.
// Their own objects stay, switched off. Returns the merged meshes' renderers.
std::vector<MeshRenderer*> mergeRigidParts(SceneObject& holder);

// One shadow caster for a figure that moves as one: the meshes in `holder`'s tree that cast
// shadows (opaque, on objects shown now) merged into one mesh drawn only into the shadow map,
// under `holder`; they cast no more. Nothing is merged where there are fewer than two. Returns
// the caster or nullptr.
MeshRenderer* mergeShadowCasters(SceneObject& holder);

// Whether two materials draw exactly alike (so what they cover can be one mesh).
bool sameLook(const Material& a, const Material& b);
// Whether they draw alike but for their colour and texture repeat (opaque ones only: a blended
// surface's colour is its opacity too).
bool sameLookButColour(const Material& a, const Material& b);

} // namespace skyramp
