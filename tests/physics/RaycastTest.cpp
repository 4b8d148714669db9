/*
 * Casts rays into small scenes and checks what PhysicsWorld::raycast reports. The tests cover the
 * geometry of a hit, the length limit, triggers, and which object and body a compound hit names.
 * No test runs a physics step, so the queries must see objects where code has just put them.
 */
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

using namespace skyramp;
using skyramp::test::PhysicsTestWorld;

namespace {
// A 20 x 20 m ramp rising 1 m for every 2 m along +Z, made of two triangles.
SceneObject& ramp(PhysicsTestWorld& w, Vec3 at) {
    SceneObject& o = w.engine.createObject("Ramp");
    o.setPosition(at);
    auto* mesh = o.addComponent<MeshCollider>();
    // Both triangles list their corners so that the cross product of their edges points up and
    // towards -Z, as (0, 2, -1) does. Reversing the order would turn the face over.
    mesh->setTriangles({{-10, 0, 0}, {10, 10, 20}, {10, 0, 0}, {-10, 0, 0}, {-10, 10, 20}, {10, 10, 20}});
    return o;
}
} // namespace

TEST(Raycast, DownOntoASlopedMeshReturnsItsNormalPointAndDistance) {
    PhysicsTestWorld w;
    SceneObject& r = ramp(w, Vec3(0, 1, 0));
    // At z = 10 the slope has climbed 5 m from a base at y = 1, so the ray meets it at y = 6,
    // after 50 - 6 = 44 m.
    auto hit = w.physics.raycast(Vec3(0, 50, 10), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    // The slope runs along (0, 1, 2), and (0, 2, -1) is at right angles to it: 2 - 2 = 0.
    const Vec3 slopeNormal = glm::normalize(Vec3(0, 2, -1));
    EXPECT_NEAR(glm::dot(hit->normal, slopeNormal), 1.0f, 1e-4f);
    EXPECT_NEAR(hit->point.y, 1.0f + 5.0f, 1e-3f);
    EXPECT_NEAR(hit->distance, 44.0f, 1e-3f);
    EXPECT_EQ(hit->object, &r);
    EXPECT_EQ(hit->collider, r.getComponent<MeshCollider>());
    EXPECT_EQ(hit->rigidbody, nullptr);
}

TEST(Raycast, BoundedRaysStopShortAndMissesReportNothing) {
    PhysicsTestWorld w;
    w.ground(0.0f);
    // The ground is 10 m below the start, so 9 m falls short and 11 m reaches it. The last ray
    // points away from it.
    EXPECT_FALSE(w.physics.raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 9.0f));
    EXPECT_TRUE(w.physics.raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 11.0f));
    EXPECT_FALSE(w.physics.raycast(Vec3(0, 10, 0), Vec3(0, 1, 0)));
}

TEST(Raycast, SkipsTriggersUnlessAsked) {
    PhysicsTestWorld w;
    w.ground(0.0f);
    SceneObject& zone = w.engine.createObject("Zone");
    zone.setPosition(Vec3(0, 5, 0));
    zone.addComponent<BoxCollider>()->setTrigger(true);

    // The zone lies between the ray's start and the ground, so the name of the object hit shows
    // whether the trigger was passed through.
    auto past = w.physics.raycast(Vec3(0, 10, 0), Vec3(0, -1, 0));
    ASSERT_TRUE(past);
    EXPECT_EQ(past->object->name(), "Ground");
    auto stopped =
        w.physics.raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), PhysicsWorld::kUnlimited, QueryTriggers::Collide);
    ASSERT_TRUE(stopped);
    EXPECT_EQ(stopped->object, &zone);
}

TEST(Raycast, NamesThePartOfACompoundBodyItHits) {
    PhysicsTestWorld w;
    SceneObject& cart = w.engine.createObject("Cart");
    SceneObject& left = cart.createChild("Left");
    SceneObject& right = cart.createChild("Right");
    {
        Engine::ConstructionScope scope(w.engine);
        cart.addComponent<Rigidbody>()->setUseGravity(false);
        left.setLocalPosition(Vec3(-2, 0, 0));
        right.setLocalPosition(Vec3(2, 0, 0));
        left.addComponent<BoxCollider>();
        right.addComponent<BoxCollider>();
    }
    cart.setPosition(Vec3(0, 0, 5));
    // Once the cart is moved, Right is centred on (2, 0, 5). The hit names the child as object but
    // the parent's body as rigidbody.
    auto hit = w.physics.raycast(Vec3(2, 10, 5), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &right);
    EXPECT_EQ(hit->rigidbody, cart.getComponent<Rigidbody>());
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f) << "moved by code before the ray, without a physics step";
    // Passing a body to ignore leaves out its children's colliders too, and there is nothing else
    // below to hit.
    EXPECT_FALSE(w.physics.raycast(Vec3(2, 10, 5), Vec3(0, -1, 0), PhysicsWorld::kUnlimited,
                                   QueryTriggers::Ignore, cart.getComponent<Rigidbody>()));
}
