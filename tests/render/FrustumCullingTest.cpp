/*
 * Checks what the camera's frustum keeps, first as plain geometry and then through the renderer.
 * The two tables place spheres and boxes against one fixed frustum and compare the answer with
 * each case's kept flag, without opening a window. The last test renders real boxes and compares
 * draw counts, which shows that the renderer acts on the culling.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "OffscreenRenderer.h"
#include "platform/render/FrameView.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shapes.h"

using namespace skyramp;
using namespace skyramp::testing;

namespace {

struct SphereCase {
    const char* name;
    glm::vec3 centre;
    float radius;
    bool kept;
};

// A camera at the origin looking along +Z, 60 degrees high, 16:9, seeing 0.1 to 100 m.
Frustum cameraFrustum() {
    // Half the view's height at distance z is z * tan(30°), and half its width is 16/9 of that: at
    // z = 20 about 11.5 up and 20.5 sideways. The cases below are placed by these numbers.
    glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f);
    glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    // With the view matrix included the planes come out in world space, so the cases can give
    // world positions.
    return Frustum::fromMatrix(projection * view);
}

} // namespace

class FrustumSpheres : public ::testing::TestWithParam<SphereCase> {};

TEST_P(FrustumSpheres, KeepWhatTheCameraCanSeeAndDropTheRest) {
    const SphereCase& c = GetParam();
    EXPECT_EQ(cameraFrustum().intersectsSphere(c.centre, c.radius), c.kept);
}

// The sphere at x = -20.5 sits almost on the left plane and its radius of 2 reaches inside. The
// one at z = -1 with radius 3 reaches z = 2, past the near plane, while the one at z = 130 comes
// no nearer than 125, beyond the far plane at 100.
INSTANTIATE_TEST_SUITE_P(Cases, FrustumSpheres,
                         ::testing::Values(SphereCase{"AheadInTheMiddle", {0, 0, 20}, 1, true},
                                           SphereCase{"BehindTheCamera", {0, 0, -20}, 1, false},
                                           SphereCase{"BehindButReachingIntoView", {0, 0, -1}, 3, true},
                                           SphereCase{"FarOutToTheLeft", {-60, 0, 20}, 1, false},
                                           SphereCase{"StraddlingTheLeftEdge", {-20.5f, 0, 20}, 2, true},
                                           SphereCase{"AboveTheTopEdge", {0, 30, 20}, 1, false},
                                           SphereCase{"BeyondTheFarPlane", {0, 0, 130}, 5, false},
                                           SphereCase{"LargeAroundTheCamera", {0, 0, 0}, 500, true}),
                         [](const ::testing::TestParamInfo<SphereCase>& info) { return info.param.name; });

struct BoxCase {
    const char* name;
    // Half extents: {60, 0.1, 2} is a road 120 long and 4 deep.
    glm::vec3 centre, halfSize;
    bool kept;
};

class FrustumBoxes : public ::testing::TestWithParam<BoxCase> {};

// Boxes are kept as their spheres would be where those fit them, and dropped where a long or flat
// box's sphere reaches into the view but the box itself does not.
TEST_P(FrustumBoxes, KeepWhatTheCameraCanSeeAndDropTheRest) {
    const BoxCase& c = GetParam();
    EXPECT_EQ(cameraFrustum().intersectsBox(c.centre, c.halfSize), c.kept);
}

// The road behind the camera ends at z = -3, yet a sphere around it would have a radius of about
// 60 and reach z = 55. The tower spans y = 0 to 80 where the view ends near y = 23, so it is kept
// though its centre is outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrustumBoxes,
    ::testing::Values(BoxCase{"AheadInTheMiddle", {0, 0, 20}, {1, 1, 1}, true},
                      BoxCase{"BehindTheCamera", {0, 0, -20}, {1, 1, 1}, false},
                      BoxCase{"LongRoadAcrossBehindTheCamera", {0, 0, -5}, {60, 0.1f, 2}, false},
                      BoxCase{"LongRoadReachingIntoView", {-30, 0, 60}, {2, 0.1f, 60}, true},
                      BoxCase{"FlatGroundFarBelow", {0, -80, 20}, {60, 0.1f, 60}, false},
                      BoxCase{"TallTowerStraddlingTheTop", {0, 40, 40}, {5, 40, 5}, true},
                      BoxCase{"BeyondTheFarPlane", {0, 0, 130}, {20, 20, 5}, false},
                      BoxCase{"AroundTheCamera", {0, 0, 0}, {500, 500, 500}, true}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

// The renderer draws the boxes in view and skips those behind the camera.
TEST(FrustumCulling, BoxesBehindTheCameraCostNoDrawAndBoxesInViewOneEach) {
    OffscreenRenderer r(160, 90);
    REQUIRE_GL(r);
    SceneObject& world = r.engine.createObject("World");
    SceneObject& eye = r.engine.createObject("Camera");
    eye.setPosition({0, 0, 0});
    eye.lookAt({0, 0, 1});
    eye.addComponent<Camera>();
    auto material = makeMaterial({0.2f, 0.6f, 0.9f, 1}, Material::Shading::Unlit);
    addMeshObject(world, "Ahead", makeMesh(shapes::box({1, 1, 1})), material, {0, 0, 10});
    r.frame();
    // Taken as the baseline, so that later checks do not depend on what else a frame may draw.
    const int oneBox = r.renderer->stats().drawCalls;

    for (int i = 0; i < 5; ++i)
        addMeshObject(world, "Behind", makeMesh(shapes::box({1, 1, 1})), material, {float(i), 0, -10});
    r.frame();
    EXPECT_EQ(r.renderer->stats().drawCalls, oneBox);

    // Placed at x = -1, 0 and 1, all in view. They share a material with the first box, and one
    // more draw is still expected for each.
    for (int i = 0; i < 3; ++i)
        addMeshObject(world, "AlsoAhead", makeMesh(shapes::box({1, 1, 1})), material, {float(i) - 1, 1, 12});
    Image frame = r.frame();
    EXPECT_EQ(r.renderer->stats().drawCalls, oneBox + 3);
    EXPECT_NE(pixelAt(frame, {80, 45}), pixelAt(frame, {2, 2})) << "the box ahead is in the picture";
}
