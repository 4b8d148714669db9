/*
 * Checks which camera an engine treats as current and what that camera's matrices do to points,
 * using plain engines with no window or renderer. Selection depends on the order in which cameras
 * are switched on, so the steps of the first test build on each other and can't be reordered.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"

using namespace skyramp;

// The game switches its driving camera off for a countdown or loop camera and on again.
TEST(CameraSelection, TheCameraSwitchedOnLastRendersAndTheOtherTakesOverWhenItGoesOff) {
    Engine e;
    EXPECT_EQ(Camera::current(e), nullptr);
    auto* driving = e.createObject("Driving").addComponent<Camera>();
    SceneObject& loopObject = e.createObject("LoopCamera");
    auto* loop = loopObject.addComponent<Camera>();
    EXPECT_EQ(Camera::current(e), loop);

    loop->setEnabled(false);
    EXPECT_EQ(Camera::current(e), driving);
    driving->setEnabled(false);
    loop->setEnabled(true);
    EXPECT_EQ(Camera::current(e), loop);
    // The loop camera is still enabled here, so the latest switch-on decides, not the order of
    // creation.
    driving->setEnabled(true);
    EXPECT_EQ(Camera::current(e), driving);
    // Hiding the object takes its camera out of the choice without a call to setEnabled.
    driving->gameObject().hide();
    EXPECT_EQ(Camera::current(e), loop);
    loopObject.hide();
    EXPECT_EQ(Camera::current(e), nullptr);
}

TEST(CameraSelection, CamerasAndLightsOfAnotherEngineAreNotSeen) {
    Engine first;
    auto* mine = first.createObject("Camera").addComponent<Camera>();
    first.createObject("Sun").addComponent<DirectionalLight>();
    {
        Engine second;
        EXPECT_EQ(Camera::current(second), nullptr);
        EXPECT_EQ(DirectionalLight::current(second), nullptr);
    }
    EXPECT_EQ(Camera::current(first), mine);
}

TEST(CameraSelection, ViewLooksAlongTheObjectsForward) {
    Engine e;
    SceneObject& o = e.createObject("Camera");
    o.setPosition({1, 2, 3});
    o.lookAt({1, 2, 13});
    auto* cam = o.addComponent<Camera>();
    // The point is 5 units ahead of the eye at z = 3, on its axis, so it lands in the centre.
    glm::vec4 ahead = cam->projectionMatrix(16.0f / 9.0f) * cam->viewMatrix() * glm::vec4(1, 2, 8, 1);
    glm::vec3 ndc = glm::vec3(ahead) / ahead.w;
    EXPECT_NEAR(ndc.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ndc.y, 0.0f, 1e-5f);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
    // Clip w follows the depth along the view direction, so a point 8 units behind the eye gets a
    // negative one.
    glm::vec4 behind = cam->projectionMatrix(1.0f) * cam->viewMatrix() * glm::vec4(1, 2, -5, 1);
    EXPECT_LT(behind.w, 0.0f);
}
