#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/Mesh.h"

namespace skyramp {

// Coarser stand-ins for detailed meshes in the shadow map. A car is some 3,000 triangles over a
// few hundred shadow texels at the low level: most of its triangles are smaller than a texel, and
// a software renderer pays for each. Welding the vertices within each texel-sized cell keeps
// the outline the map can show and drops the rest. Meshes that would keep most of their
// triangles are drawn as they are.
class ShadowProxies {
public:
    // The mesh to draw into the map for `mesh` when one of its cells spans `cell` units of the
    // mesh's own space: a stand-in, or `mesh` itself. Made once per mesh version and cell size.
    const MeshPtr& proxyFor(const MeshPtr& mesh, float cell);
    // Forgets the stand-ins of meshes that no longer exist.
    void sweep();

private:
    struct Entry {
        std::weak_ptr<Mesh> source;
        uint64_t version = 0;
        float cell = 0.0f;
        MeshPtr proxy; // nullptr: the mesh itself is drawn
    };
    std::unordered_map<uint64_t, Entry> entries_;
};

// The mesh with every vertex moved to the mean of the vertices in its cube of side `cell` and
// the triangles that collapse dropped (normals and texture coordinates are not kept).
MeshData weldedForShadow(const MeshData& mesh, float cell);

} // namespace skyramp
