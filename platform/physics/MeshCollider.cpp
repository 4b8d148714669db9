/*
 * Keeps a triangle list and builds a Bullet shape from it on request, either a convex hull or a
 * static triangle mesh. Setters replace the data and call shapeChanged, which marks a registered
 * collider for rebuilding. A built triangle mesh owns its copy of the data, so it does not depend
 * on the collider's vectors afterwards.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <numeric>

#include "platform/physics/detail/BulletMath.h"

namespace skyramp {

namespace {

// The triangles a mesh shape points into; a copy, so the collider may change its own at once.
struct MeshStorage {
    MeshStorage(const std::vector<Vec3>& v, const std::vector<uint32_t>& i) : vertices(v), indices(i) {
        // Bullet keeps these raw pointers and copies nothing, so both vectors must stay unchanged
        // and in place for as long as the shape lives.
        btIndexedMesh mesh;
        mesh.m_numTriangles = int(indices.size() / 3);
        mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        mesh.m_triangleIndexStride = 3 * sizeof(uint32_t);
        mesh.m_numVertices = int(vertices.size());
        mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        mesh.m_vertexStride = sizeof(Vec3);
        mesh.m_indexType = PHY_INTEGER;
        mesh.m_vertexType = PHY_FLOAT;
        array.addIndexedMesh(mesh, PHY_INTEGER);
    }
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
    btTriangleIndexVertexArray array;
};

// Storage comes first among the bases, so it exists when the mesh shape is built over it.
struct StorageHolder {
    StorageHolder(const std::vector<Vec3>& v, const std::vector<uint32_t>& i) : storage(v, i) {}
    MeshStorage storage;
};

// The base order also matters on destruction: the mesh shape goes first, while the triangles it
// points into still exist.
class OwnedMeshShape : private StorageHolder, public btBvhTriangleMeshShape {
public:
    OwnedMeshShape(const std::vector<Vec3>& v, const std::vector<uint32_t>& i)
        : StorageHolder(v, i), btBvhTriangleMeshShape(&storage.array, true, true) {}
};

} // namespace

void MeshCollider::setTriangles(std::vector<Vec3> vertices) {
    // Numbers the vertices in order and leaves out an incomplete last triangle: 7 vertices give
    // indices 0 to 5.
    std::vector<uint32_t> indices(vertices.size() - vertices.size() % 3);
    std::iota(indices.begin(), indices.end(), 0u);
    setTriangles(std::move(vertices), std::move(indices));
}

void MeshCollider::setTriangles(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    indices_.resize(indices_.size() - indices_.size() % 3);
    shapeChanged();
}

void MeshCollider::setConvex(bool convex) {
    convex_ = convex;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::buildShape(const Vec3& scale) const {
    // Null means there is nothing to collide with. Hulls need indices too, although they are built
    // from all the vertices, indexed or not.
    if (indices_.empty() || vertices_.empty())
        return nullptr;
    std::unique_ptr<btCollisionShape> shape;
    if (convex_) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update for each point; the single recalcLocalAabb
        // after the loop does it once for all of them.
        for (const Vec3& v : vertices_)
            hull->addPoint(physics::toBt(v), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        shape = std::move(hull);
    } else {
        shape = std::make_unique<OwnedMeshShape>(vertices_, indices_);
    }
    if (scale != Vec3(1.0f))
        shape->setLocalScaling(physics::toBt(glm::abs(scale)));
    return shape;
}

} // namespace skyramp
