/*
 * Simplifies meshes by merging vertices that share a grid cell, and caches the outcome under the
 * mesh's id. proxyFor() compares source, version and cell with the entry and welds again if one
 * differs; sweep() drops entries whose source has gone. The cache holds weak references, so it
 * does not keep source meshes alive.
 */
#include "platform/render/ShadowProxies.h"

#include <cmath>
#include <map>
#include <tuple>

namespace skyramp {

namespace {

// A stand-in is worth drawing only when it saves a good share of the triangles.
constexpr float kWorthwhileShare = 0.7f;

} // namespace

MeshData weldedForShadow(const MeshData& mesh, float cell) {
    using Key = std::tuple<int64_t, int64_t, int64_t>;
    std::map<Key, uint32_t> cellIndex;
    std::vector<uint32_t> cellOf(mesh.positions.size());
    std::vector<glm::vec3> sum;
    std::vector<float> count;
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        // Floor keeps cells equal in size across zero: with cell 0.5, -0.2 falls in cell -1, where
        // truncation would put it in cell 0 with 0.2.
        const glm::vec3 c = glm::floor(mesh.positions[i] / cell);
        auto [it, added] =
            cellIndex.try_emplace(Key{int64_t(c.x), int64_t(c.y), int64_t(c.z)}, uint32_t(sum.size()));
        if (added) {
            sum.emplace_back(0.0f);
            count.push_back(0.0f);
        }
        cellOf[i] = it->second;
        sum[it->second] += mesh.positions[i];
        count[it->second] += 1.0f;
    }
    MeshData welded;
    welded.positions.reserve(sum.size());
    for (size_t c = 0; c < sum.size(); ++c)
        welded.positions.push_back(sum[c] / count[c]);
    // Placeholders that keep the attribute arrays as long as the positions.
    welded.normals.assign(welded.positions.size(), glm::vec3(0.0f, 1.0f, 0.0f));
    welded.uvs.assign(welded.positions.size(), glm::vec2(0.0f));
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t a = cellOf[mesh.indices[t]], b = cellOf[mesh.indices[t + 1]],
                       c = cellOf[mesh.indices[t + 2]];
        if (a != b && b != c && a != c)
            welded.addTriangle(a, b, c);
    }
    return welded;
}

// The cell is rounded down to a power of two: 0.3 and 0.45 both become 0.25. One entry is kept per
// mesh, so asking for another rounded size replaces it. The returned reference is to the cached
// pointer or to the argument `mesh`, so it must not outlive either.
const MeshPtr& ShadowProxies::proxyFor(const MeshPtr& mesh, float cell) {
    // Cells of a power of two, so a map's small changes of scale reuse the same stand-in.
    cell = std::exp2(std::floor(std::log2(std::max(cell, 1e-4f))));
    Entry& e = entries_[mesh->id()];
    if (e.source.lock() != mesh || e.version != mesh->version() || e.cell != cell) {
        e.source = mesh;
        e.version = mesh->version();
        e.cell = cell;
        MeshData welded = weldedForShadow(mesh->data(), cell);
        const bool worthwhile =
            float(welded.triangleCount()) < float(mesh->data().triangleCount()) * kWorthwhileShare;
        // A null result is cached as well, so a mesh that gains too little is not welded again on
        // each call.
        e.proxy = worthwhile ? makeMesh(std::move(welded)) : nullptr;
    }
    return e.proxy ? e.proxy : mesh;
}

void ShadowProxies::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second.source.expired() ? entries_.erase(it) : std::next(it);
}

} // namespace skyramp
