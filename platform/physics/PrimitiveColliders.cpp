/*
 * Turns box, sphere and capsule settings into Bullet collision shapes. The setters store the value
 * and call shapeChanged(); buildShape() then works from the stored local size and the scale it is
 * given, and hands a new shape to the caller. Scale signs are dropped first, so a mirrored object
 * gets the same shape as an unmirrored one.
 */
#include "platform/physics/PrimitiveColliders.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>

#include "platform/physics/detail/BulletMath.h"

namespace skyramp {

namespace {
float largest(const Vec3& v) {
    return std::max({v.x, v.y, v.z});
}
} // namespace

void BoxCollider::setSize(const Vec3& size) {
    size_ = size;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::buildShape(const Vec3& scale) const {
    Vec3 half = glm::abs(size_ * scale) * 0.5f;
    // btBoxShape takes half extents. A half extent of 0.01 gives a margin of 0.005, while a unit
    // cube is capped at 0.04.
    auto shape = std::make_unique<btBoxShape>(physics::toBt(half));
    // Bullet keeps its margin inside the box; thin boxes need a smaller one to keep their size.
    shape->setMargin(std::min(0.04f, std::max(0.001f, std::min({half.x, half.y, half.z}) * 0.5f)));
    return shape;
}

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::buildShape(const Vec3& scale) const {
    return std::make_unique<btSphereShape>(radius_ * largest(glm::abs(scale)));
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(Axis axis) {
    direction_ = axis;
    shapeChanged();
}

// Bullet's capsule height excludes the caps, so they are subtracted. With radius 0.5, height 2,
// axis Y and scale (1, 2, 3), the radius becomes 1.5 and the cylinder 4 - 3 = 1. If the caps
// already exceed the height, the cylinder is 0 and a sphere remains.
std::unique_ptr<btCollisionShape> CapsuleCollider::buildShape(const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    const int axis = int(direction_);
    const float along = s[axis];
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float radius = radius_ * across;
    const float cylinder = std::max(0.0f, height_ * along - 2.0f * radius);
    switch (direction_) {
    case Axis::X:
        return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case Axis::Z:
        return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    case Axis::Y:
        break;
    }
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

} // namespace skyramp
