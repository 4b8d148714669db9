#include <gtest/gtest.h>

#include "BoxScene.h"
#include "OffscreenRenderer.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShadowProxies.h"
#include "platform/render/Shapes.h"

using namespace skyramp;
using namespace skyramp::testing;

namespace {

Bounds boundsOf(const MeshData& mesh) {
    // The box starts inside out so that the first vertex replaces both corners; a mesh without
    // vertices would return it that way.
    Bounds b{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (const glm::vec3& p : mesh.positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

} // namespace

// A finely divided ball welded at a coarse cell keeps its size and outline with far fewer
// triangles; welded finer than its detail it keeps them all.
TEST(ShadowProxies, WeldingKeepsTheOutlineAndDropsTrianglesSmallerThanACell) {
    const MeshData ball = shapes::sphere(1.0f, 32, 48);
    const MeshData coarse = weldedForShadow(ball, 0.25f);
    EXPECT_LT(coarse.triangleCount() * 3, ball.triangleCount());
    EXPECT_GT(coarse.triangleCount(), 20u) << "still a closed shape, not a few slivers";
    const Bounds welded = boundsOf(coarse);
    for (int axis = 0; axis < 3; ++axis) {
        // Welding may shift the outline, but by no more than one cell: with 0.25 the lowest point
        // must lie between -1.25 and -0.75.
        EXPECT_NEAR(welded.min[axis], -1.0f, 0.25f);
        EXPECT_NEAR(welded.max[axis], 1.0f, 0.25f);
    }
    EXPECT_EQ(weldedForShadow(ball, 0.001f).triangleCount(), ball.triangleCount());
}

TEST(ShadowProxies, DetailedMeshesGetAStandInAndPlainOnesDrawThemselves) {
    ShadowProxies proxies;
    MeshPtr ball = makeMesh(shapes::sphere(1.0f, 32, 48));
    MeshPtr box = makeMesh(shapes::box({2, 2, 2}));
    const MeshPtr& standIn = proxies.proxyFor(ball, 0.3f);
    EXPECT_NE(standIn, ball);
    EXPECT_LT(standIn->data().triangleCount(), ball->data().triangleCount());
    EXPECT_EQ(proxies.proxyFor(ball, 0.3f), standIn) << "made once";
    EXPECT_EQ(proxies.proxyFor(box, 0.3f), box);

    for (glm::vec3& p : ball->editData().positions)
        p *= 2.0f;
    ball->markChanged();
    const Bounds grown = proxies.proxyFor(ball, 0.3f)->bounds();
    EXPECT_GT(grown.max.y, 1.5f) << "a changed mesh gets a new stand-in";
}

// The stand-in's shadow falls where the ball's would, at every level's map size.
TEST(ShadowProxies, ADetailedBallStillShadesTheGroundUnderItAtEveryQualityLevel) {
    constexpr glm::ivec2 kSize{320, 180};
    OffscreenRenderer r(kSize.x, kSize.y);
    REQUIRE_GL(r);
    SceneObject& world = r.engine.createObject("World");
    addMeshObject(world, "Ground", makeMesh(shapes::plane(200, 200)), makeMaterial({0.6f, 0.6f, 0.6f, 1}));
    addMeshObject(world, "Ball", makeMesh(shapes::sphere(1.0f, 32, 48)), makeMaterial({0.9f, 0.1f, 0.1f, 1}),
                  {0, 2.5f, 0});
    SceneObject& sun = r.engine.createObject("Sun");
    // The small z keeps the direction from being exactly vertical, where a look-at with y as its
    // up axis has no defined sideways direction.
    sun.lookAt(glm::vec3(0.0f, -1.0f, 0.001f)); // straight down: the shadow lies under the ball
    sun.addComponent<DirectionalLight>();
    SceneObject& eye = r.engine.createObject("Camera");
    eye.setPosition({0, 6, -10});
    eye.lookAt({0, 0, 0});
    Camera& camera = *eye.addComponent<Camera>();
    // The ball's shadow is a disc of radius 1 around the origin, so z = 0.6 is inside it and x = 3
    // below is well outside. The ball does not hide the spot: the line of sight passes about 1.9
    // from its centre.
    const glm::ivec2 under = projectToPixel(camera, kSize, {0.0f, 0.0f, 0.6f}); // in front of the ball's foot
    const glm::ivec2 open = projectToPixel(camera, kSize, {3.0f, 0.0f, 0.0f});

    expectShadowAtEveryLevel(r, under, open);
}
