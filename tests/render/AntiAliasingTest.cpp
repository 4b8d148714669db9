#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "OffscreenRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualityLevels.h"
#include "platform/render/Shapes.h"

using namespace skyramp;
using namespace skyramp::testing;

namespace {

constexpr glm::ivec2 kSize{320, 180};

// A black board against a white background, its top edge tilted a few degrees: a shallow edge
// across the whole view, where stair-steps show most.
void addTiltedBoard(Engine& e) {
    SceneObject& world = e.createObject("World");
    SceneObject& board = addMeshObject(world, "Board", makeMesh(shapes::box({30, 20, 1})),
                                       makeMaterial({0, 0, 0, 1}, Material::Shading::Unlit), {0, -9.5f, 12});
    board.setEulerAngles({0, 0, 6});
    SceneObject& eye = e.createObject("Camera");
    eye.setPosition({0, 0, 0});
    eye.lookAt({0, 0, 1});
    eye.addComponent<Camera>()->background = glm::vec3(1.0f);
}

int luma(const Image& image, int x, int y) {
    glm::ivec3 c = pixelAt(image, {x, y});
    return (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
}

// The largest brightness step between side-by-side pixels anywhere on the picture (away from its
// border): on a shallow edge drawn without smoothing, every stair-step is a full black-to-white step.
int largestSideStep(const Image& image) {
    int largest = 0;
    for (int y = 4; y < image.height - 4; ++y)
        for (int x = 4; x + 1 < image.width - 4; ++x)
            largest = std::max(largest, std::abs(luma(image, x + 1, y) - luma(image, x, y)));
    return largest;
}

} // namespace

class AntiAliasing : public ::testing::TestWithParam<int> {};

TEST_P(AntiAliasing, AShallowEdgeHasNoFullStepBetweenSideBySidePixels) {
    OffscreenRenderer r(kSize.x, kSize.y);
    REQUIRE_GL(r);
    r.engine.device().setQualityLevel(GetParam());
    addTiltedBoard(r.engine);
    Image frame = r.frame();
    // The edge is there: black below, white above.
    ASSERT_LT(luma(frame, kSize.x / 2, kSize.y - 10), 20);
    ASSERT_GT(luma(frame, kSize.x / 2, 10), 235);
    // Smoothed, each stair-step is shared out over several pixels along the edge.
    EXPECT_LT(largestSideStep(frame), 255 * 4 / 10);
}

INSTANTIATE_TEST_SUITE_P(EveryQualityLevel, AntiAliasing, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0   ? "Low"
                                                : info.param == 1 ? "Medium"
                                                                  : "High");
                         });
