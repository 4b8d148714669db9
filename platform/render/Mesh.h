#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace skyramp {

// Triangle geometry on the CPU side. The same arrays feed the renderer and the physics
// engineer's static mesh colliders, so what the player sees is what the car drives on.
// Triangles are counter-clockwise seen from outside (their front face).
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    // Per vertex, multiplying the material's colour (merged pieces of several colours); none:
    // white. The GPU keeps them at half precision.
    std::vector<glm::vec4> colors;
    std::vector<uint32_t> indices; // three per triangle

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    uint32_t addVertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv);
    void addTriangle(uint32_t a, uint32_t b, uint32_t c);
    void addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d); // a b c d counter-clockwise
    // Appends another mesh transformed by `transform` (normals follow).
    void append(const MeshData& other, const glm::mat4& transform = glm::mat4(1.0f));
    // Recomputes flat-shaded normals from the triangles (for generated shapes without them).
    void recomputeNormals();
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
};

// A run of a merged mesh's triangles with its bounds in the mesh's space.
struct MeshPart {
    uint32_t firstIndex = 0, indexCount = 0;
    Bounds bounds;
};

// A mesh the renderer can draw: shared by every renderer that shows it. Changing `data` after
// the first draw needs markChanged() so the GPU copy is refreshed.
class Mesh {
public:
    explicit Mesh(MeshData data);
    const MeshData& data() const { return data_; }
    MeshData& editData() { return data_; }
    void markChanged();
    const Bounds& bounds() const { return bounds_; }
    bool empty() const { return triangleCount() == 0; }
    size_t triangleCount() const { return released_ ? releasedTriangles_ : data_.triangleCount(); }

    // For what only the renderer reads (merged scenery, which collides through boxes of its
    // own): the CPU arrays are let go once the GPU has its copy, and data() is empty from then
    // on. On a software renderer the GPU's copy is in the same memory, so this halves the cost.
    // A scene has one renderer: a second one drawing the mesh later would find nothing to send.
    void keepOnlyOnGpu() { gpuOnly_ = true; }
    bool keptOnlyOnGpu() const { return gpuOnly_; }
    void releaseCpuCopy(); // called by the renderer's upload
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

private:
    MeshData data_;
    Bounds bounds_;
    uint64_t id_;
    uint64_t version_ = 1;
    bool gpuOnly_ = false, released_ = false;
    size_t releasedTriangles_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;
inline MeshPtr makeMesh(MeshData data) {
    return std::make_shared<Mesh>(std::move(data));
}

} // namespace skyramp
