/*
 * Checks that a physics body falls asleep once it lies still, and what sets it going again. A
 * shared setup drops a crate and waits until it rests; the parameterised test then applies one
 * disturbance to that sleeping crate and watches for a change of position or rotation. Waking is
 * judged by motion rather than by the awake count, so a disturbance has to have a visible effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "PhysicsTestWorld.h"

using namespace skyramp;
using skyramp::test::PhysicsTestWorld;

namespace {

// A crate left on the ground long enough to come to rest.
struct RestingCrate {
    RestingCrate() {
        w.ground(0.0f);
        crate = &w.box("Crate", Vec3(0, 0.6f, 0));
        body = crate->getComponent<Rigidbody>();
        w.seconds(4.0f);
    }
    int awake() const { return w.physics.figures().awakeBodies; }
    PhysicsTestWorld w;
    SceneObject* crate = nullptr;
    Rigidbody* body = nullptr;
};

struct Wake {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    std::string what;
    std::function<void(RestingCrate&)> act;
};

class WakesWhen : public ::testing::TestWithParam<Wake> {};

} // namespace

TEST(BodySleep, ABodyAtRestSleepsWhereItLies) {
    RestingCrate r;
    EXPECT_EQ(r.awake(), 0);
    const Vec3 lying = r.crate->position();
    r.w.seconds(2.0f);
    // Exact equality is meant: a sleeping body may not creep at all.
    EXPECT_EQ(r.crate->position(), lying);
    EXPECT_NEAR(lying.y, 0.5f, 0.05f);
}

TEST(BodySleep, ABodyThatMayNotSleepStaysAwake) {
    PhysicsTestWorld w;
    w.ground(0.0f);
    w.box("Crate", Vec3(0, 0.6f, 0)).getComponent<Rigidbody>()->setCanSleep(false);
    w.seconds(4.0f);
    EXPECT_EQ(w.physics.figures().awakeBodies, 1);
}

TEST_P(WakesWhen, AndMovesAgain) {
    RestingCrate r;
    ASSERT_EQ(r.awake(), 0);
    const Vec3 before = r.crate->position();
    const Quat turnedBefore = r.crate->rotation();
    GetParam().act(r);
    bool moved = false, turned = false;
    for (int i = 0; i < 30; ++i) {
        r.w.steps(1);
        moved = moved || glm::length(r.crate->position() - before) > 0.01f;
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between the two, so 0.9999 stands for a turn of
        // about 1.6 degrees.
        turned = turned || std::abs(glm::dot(r.crate->rotation(), turnedBefore)) < 0.9999f;
    }
    EXPECT_TRUE(moved || turned);
}

INSTANTIATE_TEST_SUITE_P(
    Sleeping, WakesWhen,
    ::testing::Values(Wake{"pushed", [](RestingCrate& r) { r.body->addForce(Vec3(400, 0, 0)); }},
                      Wake{"spun", [](RestingCrate& r) { r.body->addTorque(Vec3(0, 200, 0)); }},
                      Wake{"given_a_velocity", [](RestingCrate& r) { r.body->setVelocity(Vec3(0, 3, 0)); }},
                      Wake{"lifted_by_code", [](RestingCrate& r) { r.crate->setPosition(Vec3(0, 3, 0)); }},
                      Wake{"hit_by_a_sliding_crate",
                           [](RestingCrate& r) {
                               // Starts 2 m away and 0.05 m above resting height; at 8 m/s it
                               // covers that in roughly a quarter of a second, well within the 30
                               // steps watched.
                               r.w.box("Sliding", Vec3(-2.0f, 0.55f, 0))
                                   .getComponent<Rigidbody>()
                                   ->setVelocity(Vec3(8, 0, 0));
                           }},
                      Wake{"its_settings_change",
                           [](RestingCrate& r) {
                               r.body->setUseGravity(false);
                               r.body->setVelocity(Vec3(1, 0, 0));
                           }}),
    [](const auto& info) { return info.param.what; });
