#pragma once
#include <vector>

#include "platform/physics/Collider.h"

namespace skyramp {

// A triangle mesh in the object's local space: tracks, ramps and loops. Static meshes collide
// on both faces. A mesh that belongs to a moving body needs `convex` (it then collides as the
// convex hull of its vertices); a concave mesh on a moving body is ignored with a log line.
class MeshCollider : public Collider {
public:
    // Three vertices per triangle (positions), or vertices plus three indices per triangle.
    void setTriangles(std::vector<Vec3> vertices);
    void setTriangles(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    size_t triangleCount() const { return indices_.size() / 3; }

    bool convex() const { return convex_; }
    void setConvex(bool convex);

    std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale) const override;
    bool concave() const override { return !convex_; }

private:
    std::vector<Vec3> vertices_;
    std::vector<uint32_t> indices_;
    bool convex_ = false;
};

} // namespace skyramp
