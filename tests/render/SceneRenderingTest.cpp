#include <gtest/gtest.h>

#include "OffscreenRenderer.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shapes.h"
#include "platform/render/Sky.h"

using namespace skyramp;
using namespace skyramp::testing;

namespace {

constexpr glm::ivec2 kSize{320, 180};

// Ground, a red box standing on it, the sun low from the left, a camera in front.
struct BoxScene {
    explicit BoxScene(Engine& e) {
        SceneObject& world = e.createObject("World");
        addMeshObject(world, "Ground", makeMesh(shapes::plane(200, 200)),
                      makeMaterial({0.6f, 0.6f, 0.6f, 1}));
        addMeshObject(world, "Box", makeMesh(shapes::box({2, 2, 2})), makeMaterial({0.9f, 0.1f, 0.1f, 1}),
                      {0, 1, 0});
        SceneObject& sun = e.createObject("Sun");
        sun.lookAt(lightDirection);
        sun.addComponent<DirectionalLight>();
        SceneObject& eye = e.createObject("Camera");
        eye.setPosition({0, 4, -10});
        eye.lookAt({0, 1, 0});
        camera = eye.addComponent<Camera>();
    }
    // Light travels right and down: the box shades the ground to its right (+X).
    const glm::vec3 lightDirection = glm::normalize(glm::vec3(1.0f, -1.5f, 0.5f));
    // On the ground right of the box; the ray from it back to the sun meets the box's +X face.
    const glm::vec3 shadowedGround{1.6f, 0.0f, 0.0f};
    Camera* camera;
};

} // namespace

TEST(SceneRendering, SkyAtTheTopDiffersForEveryLocation) {
    OffscreenRenderer r(kSize.x, kSize.y);
    SKIP_WITHOUT_GL(r);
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
        SKIP_WITHOUT_GL(r);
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
    SKIP_WITHOUT_GL(r);
    BoxScene scene(r.engine);
    r.renderer->setSkyMaterial(makeSkyMaterial(SkyLocation::Dubai));
    glm::ivec2 shaded = projectToPixel(*scene.camera, kSize, scene.shadowedGround);
    glm::ivec2 open = projectToPixel(*scene.camera, kSize, {-3.0f, 0.0f, -1.0f}); // left of the box, in sun

    for (int level = 0; level < Device::kQualityLevels; ++level) {
        SCOPED_TRACE(level);
        r.engine.device().setQualityLevel(level);
        r.engine.device().setShadowQuality(Device::ShadowQuality::All);
        Image on = r.frame();
        r.engine.device().setShadowQuality(Device::ShadowQuality::Disable);
        Image off = r.frame();
        EXPECT_LT(brightness(pixelAt(on, shaded)) + 30, brightness(pixelAt(off, shaded)));
        // Ground in the sun is the same either way.
        EXPECT_NEAR(brightness(pixelAt(on, open)), brightness(pixelAt(off, open)), 6);
    }
}

TEST(SceneRendering, TheHalfSizeViewIsScaledUprightOverTheWholeFrame) {
    OffscreenRenderer r(kSize.x, kSize.y);
    SKIP_WITHOUT_GL(r);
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
