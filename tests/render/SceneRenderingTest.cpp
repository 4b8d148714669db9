#include <gtest/gtest.h>

#include "BoxScene.h"
#include "OffscreenRenderer.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shapes.h"
#include "platform/render/Sky.h"

using namespace skyramp;
using namespace skyramp::testing;

namespace {

constexpr glm::ivec2 kSize{320, 180};

} // namespace

TEST(SceneRendering, SkyAtTheTopDiffersForEveryLocation) {
    OffscreenRenderer r(kSize.x, kSize.y);
    REQUIRE_GL(r);
    BoxScene scene(r.engine);
    std::vector<glm::ivec3> tops;
    for (int i = 0; i < kSkyLocationCount; ++i) {
        r.renderer->setSkyMaterial(makeSkyMaterial(SkyLocation(i)));
        tops.push_back(pixelAt(r.frame(), {kSize.x / 2, 2}));
    }
    for (size_t a = 0; a < tops.size(); ++a)
        for (size_t b = a + 1; b < tops.size(); ++b) {
            glm::ivec3 d = glm::abs(tops[a] - tops[b]);
            EXPECT_GT(d.r + d.g + d.b, 24)
                << skyLocationName(SkyLocation(a)) << " vs " << skyLocationName(SkyLocation(b));
        }
}

// On GLES 3 and on desktop GL 3.3 core alike: the shaders differ only in their #version line.
TEST(SceneRendering, BoxColourShowsAtItsProjectedCentreOnEitherKindOfContext) {
    for (bool desktopGl : {false, true}) {
        SCOPED_TRACE(desktopGl ? "desktop GL" : "GLES");
        OffscreenRenderer r(kSize.x, kSize.y, desktopGl);
        REQUIRE_GL(r);
        EXPECT_EQ(r.window->isGles(), !desktopGl);
        BoxScene scene(r.engine);
        r.renderer->setSkyMaterial(makeSkyMaterial(SkyLocation::NewYork));
        glm::ivec3 c = pixelAt(r.frame(), projectToPixel(*scene.camera, kSize, {0, 1, 0}));
        EXPECT_GT(c.r, c.g + 40);
        EXPECT_GT(c.r, c.b + 40);
    }
}

TEST(SceneRendering, ShadowDarkensTheGroundOnlyWhileShadowsAreOnAtEveryQualityLevel) {
    OffscreenRenderer r(kSize.x, kSize.y);
    REQUIRE_GL(r);
    BoxScene scene(r.engine);
    r.renderer->setSkyMaterial(makeSkyMaterial(SkyLocation::Dubai));
    glm::ivec2 shaded = projectToPixel(*scene.camera, kSize, scene.shadowedGround);
    glm::ivec2 open = projectToPixel(*scene.camera, kSize, {-3.0f, 0.0f, -1.0f}); // left of the box, in sun

    expectShadowAtEveryLevel(r, shaded, open);
}

TEST(SceneRendering, TheHalfSizeViewIsScaledUprightOverTheWholeFrame) {
    OffscreenRenderer r(kSize.x, kSize.y);
    REQUIRE_GL(r);
    BoxScene scene(r.engine);
    r.renderer->setSkyMaterial(makeSkyMaterial(SkyLocation::NewYork));
    r.engine.device().setShadowQuality(Device::ShadowQuality::Disable);
    r.engine.device().setQualityLevel(2); // drawn at the frame's own size
    Image full = r.frame();
    r.engine.device().setQualityLevel(0); // drawn at half size, then scaled to the frame
    Image half = r.frame();
    // Corners and the box agree, so the smaller picture is neither flipped nor short of an edge.
    const glm::ivec2 box = projectToPixel(*scene.camera, kSize, {0, 1, 0});
    for (glm::ivec2 p : {glm::ivec2{1, 1}, glm::ivec2{kSize.x - 2, 1}, glm::ivec2{1, kSize.y - 2},
                         glm::ivec2{kSize.x - 2, kSize.y - 2}, box}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        glm::ivec3 a = pixelAt(full, p), b = pixelAt(half, p);
        EXPECT_NEAR(a.r, b.r, 24);
        EXPECT_NEAR(a.g, b.g, 24);
        EXPECT_NEAR(a.b, b.b, 24);
    }
}

// A mesh only the renderer reads lets its CPU arrays go once the GPU has its copy, and is drawn
// from that copy alone, with its shadow, frame after frame; any other mesh keeps its arrays.
TEST(SceneRendering, AMeshKeptOnlyOnTheGpuLetsItsArraysGoAndLooksTheSame) {
    Image kept, gpuOnly;
    for (const bool onlyOnGpu : {false, true}) {
        OffscreenRenderer r(96, 64);
        REQUIRE_GL(r);
        BoxScene scene(r.engine);
        r.engine.device().setShadowQuality(Device::ShadowQuality::All);
        const MeshPtr& box = scene.box->getComponent<MeshRenderer>()->mesh;
        const size_t triangles = box->data().triangleCount();
        if (onlyOnGpu)
            box->keepOnlyOnGpu();
        const Image first = r.frame();
        EXPECT_EQ(box->data().positions.empty(), onlyOnGpu);
        EXPECT_EQ(box->triangleCount(), triangles);
        EXPECT_FALSE(box->empty());
        const Image later = r.frame();
        EXPECT_EQ(first.rgba, later.rgba) << "drawn again from the GPU's copy";
        (onlyOnGpu ? gpuOnly : kept) = later;
    }
    EXPECT_EQ(kept.rgba, gpuOnly.rgba);
}
