/*
 * Checks Rigidbody against results that can be worked out by hand: free fall, pushes, torque,
 * drag, freezing, teleporting, axis locks and compound shapes. Each test builds its own
 * PhysicsTestWorld, sets up a body, advances by whole fixed steps and compares position or
 * velocity. Most switch gravity off, so that the effect under test is the only thing moving the
 * body. Tolerances are wider where many steps add up and tight where a single step decides the
 * answer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestWorld.h"

using namespace skyramp;
using skyramp::test::PhysicsTestWorld;

namespace {
// Every frame of PhysicsTestWorld lasts this long, so it turns a rate per second into the change
// after one step.
float stepLength(PhysicsTestWorld& w) {
    return w.engine.time().fixedDeltaTime();
}
} // namespace

TEST(Rigidbody, FallsFreelyUnderGravityAndRestsOnTheGround) {
    PhysicsTestWorld w;
    w.ground(0.0f);
    SceneObject& crate = w.box("Crate", Vec3(0, 20, 0));
    auto* body = crate.getComponent<Rigidbody>();

    w.seconds(1.0f);
    // One second of fall gives 9.81 m/s and 4.9 m, which leaves the crate near y = 15.1, still
    // well clear of the ground. The margins absorb the error of moving in steps.
    EXPECT_NEAR(body->velocity().y, -9.81f, 0.1f);
    EXPECT_NEAR(crate.position().y, 20.0f - 0.5f * 9.81f, 0.2f);

    // Falling the full 19.5 m takes about two seconds, so the remaining time is for settling.
    w.seconds(3.0f);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.05f) << "a unit box rests with its centre half a metre up";
    EXPECT_LT(body->speed(), 0.05f);
}

TEST(Rigidbody, WithoutGravityKeepsItsPlace) {
    PhysicsTestWorld w;
    SceneObject& crate = w.box("Crate", Vec3(0, 5, 0));
    crate.getComponent<Rigidbody>()->setUseGravity(false);
    w.seconds(1.0f);
    EXPECT_EQ(crate.position(), Vec3(0, 5, 0));
}

// A 2 kg body pushed once with 10 units along X.
struct ForceCase {
    ForceMode mode;
    float instantSpeed;   // speed given at once
    float speedPerSecond; // speed gained per second of the step the push lasts
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

// Two steps follow the push: the first shows how much speed the mode gives, the second that
// nothing more is added.
TEST_P(ForceModes, ChangeVelocityAsTheModeSays) {
    const ForceCase c = GetParam();
    PhysicsTestWorld w;
    SceneObject& crate = w.box("Crate", Vec3(0, 5, 0), Vec3(1.0f), 2.0f);
    auto* body = crate.getComponent<Rigidbody>();
    body->setUseGravity(false);
    w.steps(1);

    // With a step of 0.02 s, for example, Force would give 5 * 0.02 = 0.1 m/s, while Impulse gives
    // 5 m/s whatever the step.
    body->addForce(Vec3(10, 0, 0), c.mode);
    w.steps(1);
    const float expected = c.instantSpeed + c.speedPerSecond * stepLength(w);
    EXPECT_NEAR(body->velocity().x, expected, 1e-3f);

    // Continuous modes last one step only; instant ones do not repeat.
    w.steps(1);
    EXPECT_NEAR(body->velocity().x, expected, 1e-3f);
}

// Names are picked by row index, not from the mode. A new row needs its name at the same place in
// the array, or the lookup reads past the end.
std::string forceModeName(const ::testing::TestParamInfo<ForceCase>& info) {
    static const char* const names[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
    return names[info.index];
}

// For 10 units on 2 kg, Force and Impulse divide by the mass and give 5, while Acceleration and
// VelocityChange ignore it and give 10. The first two rows are rates per second, the last two are
// immediate.
INSTANTIATE_TEST_SUITE_P(AllModes, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.0f, 5.0f},
                                           ForceCase{ForceMode::Acceleration, 0.0f, 10.0f},
                                           ForceCase{ForceMode::Impulse, 5.0f, 0.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f, 0.0f}),
                         forceModeName);

TEST(Rigidbody, RelativeTorqueTurnsAboutTheBodysOwnAxis) {
    PhysicsTestWorld w;
    SceneObject& crate = w.box("Crate", Vec3(0, 5, 0));
    auto* body = crate.getComponent<Rigidbody>();
    body->setUseGravity(false);
    body->setAngularDrag(0.0f);
    crate.setEulerAngles(Vec3(0, 90, 0)); // own X now points along world -Z
    w.steps(1);

    body->addRelativeTorque(Vec3(1, 0, 0), ForceMode::VelocityChange);
    // No step runs between the torque and this read, so an instant mode must show at once. The
    // result is in world axes: +1 about the body's own X reads as -1 about world Z.
    EXPECT_NEAR(body->angularVelocity().z, -1.0f, 1e-4f);
    body->addTorque(Vec3(0, 2, 0), ForceMode::VelocityChange);
    EXPECT_NEAR(body->angularVelocity().y, 2.0f, 1e-4f);
}

TEST(Rigidbody, DragDampsVelocityPerSecond) {
    PhysicsTestWorld w;
    SceneObject& fast = w.box("Fast", Vec3(0, 5, 0));
    SceneObject& free = w.box("Free", Vec3(10, 5, 0));
    // Both bodies start alike, so any difference after a second comes from the drag set on `fast`
    // alone.
    for (SceneObject* o : {&fast, &free}) {
        o->getComponent<Rigidbody>()->setUseGravity(false);
        o->getComponent<Rigidbody>()->setVelocity(Vec3(0, 0, 10));
    }
    fast.getComponent<Rigidbody>()->setDrag(2.0f);
    w.seconds(1.0f);
    // Damping of 2 per second: about e^-2 of the speed is left after a second.
    EXPECT_NEAR(fast.getComponent<Rigidbody>()->velocity().z, 10.0f * std::exp(-2.0f), 0.1f);
    EXPECT_FLOAT_EQ(free.getComponent<Rigidbody>()->velocity().z, 10.0f);
}

TEST(Rigidbody, KinematicBodyIsFrozenButCanBePlacedAndStartsAtRestWhenReleased) {
    PhysicsTestWorld w;
    SceneObject& crate = w.box("Crate", Vec3(0, 10, 0));
    auto* body = crate.getComponent<Rigidbody>();
    w.seconds(0.5f);
    // Half a second of fall gives about 4.9 m/s. Without this check, the freeze below might have
    // no speed to remove.
    ASSERT_LT(body->velocity().y, -3.0f);

    body->freeze();
    const Vec3 frozenAt = crate.position();
    // A push this strong on 1 kg would be obvious, both now and after release() if it had been
    // stored up.
    body->addForce(Vec3(0, 1000, 0));
    w.seconds(1.0f);
    EXPECT_EQ(crate.position(), frozenAt);
    EXPECT_EQ(body->velocity(), Vec3(0.0f));

    crate.setPosition(Vec3(3, 20, 0));
    // Steps run after the move to show that physics does not put a frozen body back where it was.
    w.steps(2);
    EXPECT_EQ(crate.position(), Vec3(3, 20, 0));

    body->release();
    w.steps(1);
    // One step of gravity is all the speed there is, so neither the earlier fall nor the push made
    // while frozen has survived.
    EXPECT_NEAR(body->velocity().y, -9.81f * stepLength(w), 1e-3f) << "released from rest";
    EXPECT_LT(crate.position().y, 20.0f);
}

TEST(Rigidbody, TeleportByCodeKeepsVelocity) {
    PhysicsTestWorld w;
    SceneObject& crate = w.box("Crate", Vec3(0, 5, 0));
    auto* body = crate.getComponent<Rigidbody>();
    body->setUseGravity(false);
    body->setVelocity(Vec3(1, 0, 0));
    w.steps(1);
    crate.setPosition(Vec3(50, 5, 0));
    w.steps(1);
    // At 1 m/s a single step adds one step length to the new x. Exactly 50 would mean the velocity
    // was lost in the move.
    EXPECT_NEAR(crate.position().x, 50.0f + stepLength(w), 1e-4f);
}

struct LockCase {
    const char* name;
    RigidbodyConstraints locks;
    Vec3 spin;       // angular velocity change given, body axes
    Vec3 lockedAxes; // 1 where the body's own rotation must not change
};

// Each row is run on a body turned 30 degrees, so locks wrongly applied about world axes would
// affect the wrong directions for pitch and roll.
class RotationLocks : public ::testing::TestWithParam<LockCase> {};

TEST_P(RotationLocks, HoldAboutTheBodysOwnAxes) {
    const LockCase c = GetParam();
    PhysicsTestWorld w;
    // Three different side lengths give three different moments of inertia, so the symmetry of a
    // cube cannot hide a mix-up between axes.
    SceneObject& crate = w.box("Crate", Vec3(0, 5, 0), Vec3(1, 0.5f, 2));
    auto* body = crate.getComponent<Rigidbody>();
    body->setUseGravity(false);
    body->setAngularDrag(0.0f);
    crate.setEulerAngles(Vec3(0, 30, 0)); // locks are about own axes, not world ones
    body->setConstraints(c.locks);
    w.steps(1);

    const Quat start = crate.rotation();
    body->addRelativeTorque(c.spin, ForceMode::VelocityChange);
    w.seconds(0.5f);
    // Undoing the starting rotation on the left leaves just the turn made since then. Multiplying
    // in the other order would express it in world axes.
    const Quat turned = glm::inverse(start) * crate.rotation(); // in the starting body axes
    // The vector's length is the angle in radians, so each component tells how far the body turned
    // about that axis. With no turn the angle is 0 and the product vanishes, whatever axis is
    // returned.
    const Vec3 axisAngle = glm::axis(turned) * glm::angle(turned);
    for (int i = 0; i < 3; ++i) {
        if (c.lockedAxes[i] > 0.0f) {
            EXPECT_NEAR(axisAngle[i], 0.0f, 1e-3f) << "axis " << i;
        } else if (c.spin[i] != 0.0f) {
            // A free axis is checked only if it was given spin. At 1 rad/s for half a second it
            // turns about 0.5 rad, far above the limit of 0.1.
            EXPECT_GT(std::abs(axisAngle[i]), 0.1f) << "free axis " << i << " still turns";
        }
    }
}

// "YawWhilePitching" locks an axis that gets no spin, to show that pitching does not leak into it.
// The last two rows spin all three axes and differ in which may still turn.
INSTANTIATE_TEST_SUITE_P(
    Cases, RotationLocks,
    ::testing::Values(LockCase{"Yaw", RigidbodyConstraints::FreezeRotationY, Vec3(0, 2, 0), Vec3(0, 1, 0)},
                      LockCase{"YawWhilePitching", RigidbodyConstraints::FreezeRotationY, Vec3(1, 0, 0),
                               Vec3(0, 1, 0)},
                      LockCase{"PitchAndRoll",
                               RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ,
                               Vec3(2, 2, 2), Vec3(1, 0, 1)},
                      LockCase{"All", RigidbodyConstraints::FreezeRotation, Vec3(2, 2, 2), Vec3(1, 1, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody, PositionLocksHoldWorldAxes) {
    PhysicsTestWorld w;
    SceneObject& crate = w.box("Crate", Vec3(0, 5, 0));
    auto* body = crate.getComponent<Rigidbody>();
    body->setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionX);
    // Without locks this would carry the crate 3 m along X and 4 m along Z in a second, while
    // gravity pulled it down. Only the Z part may remain.
    body->addForce(Vec3(3, 0, 4), ForceMode::VelocityChange);
    w.seconds(1.0f);
    EXPECT_FLOAT_EQ(crate.position().y, 5.0f) << "gravity cannot move a locked axis";
    EXPECT_FLOAT_EQ(crate.position().x, 0.0f);
    EXPECT_NEAR(crate.position().z, 4.0f, 0.05f);
}

TEST(Rigidbody, CollidersOnChildrenMakeOneCompoundBody) {
    PhysicsTestWorld w;
    w.ground(0.0f);
    SceneObject& cart = w.engine.createObject("Cart");
    SceneObject& leg = cart.createChild("Leg");
    {
        Engine::ConstructionScope scope(w.engine);
        cart.setPosition(Vec3(0, 3, 0));
        cart.addComponent<Rigidbody>();
        leg.setLocalPosition(Vec3(0, -1, 0));
        leg.setLocalScale(Vec3(2.0f));
        leg.addComponent<BoxCollider>()->setSize(Vec3(0.5f)); // 1 m once scaled
    }
    // The leg's bottom starts 1.5 m above the ground, a fall of about half a second, so the rest
    // of the time lets the cart settle.
    w.seconds(3.0f);
    // The leg's bottom (1 m below the cart, half a metre tall) stands on the ground.
    EXPECT_NEAR(cart.position().y, 1.5f, 0.05f);
    // The leg has no body of its own; its collider belongs to the one on its parent.
    EXPECT_EQ(leg.getComponent<BoxCollider>()->attachedRigidbody(), cart.getComponent<Rigidbody>());
}

TEST(Rigidbody, CanBeAddedAtRunTimeToAStaticProp) {
    PhysicsTestWorld w;
    w.ground(0.0f);
    SceneObject& bottle = w.engine.createObject("Bottle");
    bottle.setPosition(Vec3(0, 4, 0));
    auto* shape = bottle.addComponent<CapsuleCollider>();
    shape->setRadius(0.1f);
    shape->setHeight(0.4f);
    // Time passes before the body is added, so the collider is already in the world as a static
    // shape and must be taken over by the body later.
    w.seconds(0.5f);
    EXPECT_EQ(bottle.position().y, 4.0f) << "static until it has a body";
    EXPECT_EQ(shape->attachedRigidbody(), nullptr);

    auto* body = bottle.addComponent<Rigidbody>();
    body->setMass(0.1f);
    // A capsule 0.2 m wide reaches the ground at roughly 8.6 m/s. Continuous detection checks the
    // path between two steps, not just the end points.
    body->setContinuousCollisionDetection(true);
    body->setInterpolate(true);
    w.seconds(2.0f);
    EXPECT_EQ(shape->attachedRigidbody(), body);
    // The two limits together mean landed: low enough to have fallen, yet with the centre still
    // above the surface.
    EXPECT_LT(bottle.position().y, 0.5f);
    EXPECT_GT(bottle.position().y, 0.0f) << "it lands on the ground instead of passing through";
}
