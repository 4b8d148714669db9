/*
 * Gathers triangle geometry in plain arrays and wraps it in a mesh with a bounding box, an id and
 * a version number. The constructor takes over the arrays and fills in missing normals, uvs and
 * colours, so later readers find one of each per position. Edits to the arrays count only after
 * markChanged(), which refits the box and raises the version.
 */
#include "platform/render/Mesh.h"

#include <atomic>

namespace skyramp {

uint32_t MeshData::addVertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    // Colours stay all or nothing: an uncoloured mesh keeps the array empty.
    if (!colors.empty())
        colors.emplace_back(1.0f);
    return uint32_t(positions.size() - 1);
}

void MeshData::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void MeshData::addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
}

void MeshData::append(const MeshData& other, const glm::mat4& transform) {
    uint32_t base = uint32_t(positions.size());
    if (!other.colors.empty() || !colors.empty()) {
        // Vertices already here turn white if only the other mesh has colours.
        colors.resize(base, glm::vec4(1.0f));
        for (size_t i = 0; i < other.positions.size(); ++i)
            colors.push_back(i < other.colors.size() ? other.colors[i] : glm::vec4(1.0f));
    }
    // The inverse transpose keeps normals perpendicular under uneven scale; a transform that
    // flattens an axis has no inverse.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
        normals.push_back(glm::normalize(normalMatrix * other.normals[i]));
        uvs.push_back(other.uvs[i]);
    }
    for (uint32_t index : other.indices)
        indices.push_back(base + index);
}

void MeshData::recomputeNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        glm::vec3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
        // Left unnormalised, the cross product weighs each triangle by its area at shared
        // vertices.
        glm::vec3 n = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k)
            normals[indices[i + k]] += n;
    }
    for (auto& n : normals)
        n = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0);
}

namespace {
std::atomic<uint64_t> nextMeshId{1};

Bounds boundsOf(const MeshData& data) {
    Bounds b;
    if (data.positions.empty())
        return b;
    b.min = b.max = data.positions[0];
    for (const auto& p : data.positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}
} // namespace

Mesh::Mesh(MeshData data) : data_(std::move(data)), bounds_(boundsOf(data_)), id_(nextMeshId++) {
    if (data_.uvs.size() < data_.positions.size())
        data_.uvs.resize(data_.positions.size(), glm::vec2(0.0f));
    // A single missing normal replaces them all, including those supplied.
    if (data_.normals.size() < data_.positions.size())
        data_.recomputeNormals();
    if (!data_.colors.empty())
        data_.colors.resize(data_.positions.size(), glm::vec4(1.0f));
}

void Mesh::markChanged() {
    released_ = false;
    bounds_ = boundsOf(data_);
    ++version_;
}

void Mesh::releaseCpuCopy() {
    if (released_)
        return;
    // Counted before the arrays go, so triangleCount() and empty() still answer correctly
    // afterwards.
    releasedTriangles_ = data_.triangleCount();
    released_ = true;
    data_ = MeshData{};
}

} // namespace skyramp
