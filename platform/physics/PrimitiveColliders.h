#pragma once
#include "platform/physics/Collider.h"

namespace skyramp {

// A box of the given size (edge lengths, local space) around center().
class BoxCollider : public Collider {
public:
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& size);
    std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale) const override;

private:
    Vec3 size_{1.0f};
};

// A sphere around center(); the radius scales with the object's largest scale axis.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale) const override;

private:
    float radius_ = 0.5f;
};

// A capsule around center() along one local axis; height is the full length, caps included.
class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    Axis direction() const { return direction_; }
    void setDirection(Axis axis);
    std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

} // namespace skyramp
