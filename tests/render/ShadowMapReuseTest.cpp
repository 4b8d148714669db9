/*
 * Checks when the shadow map is drawn afresh and when the last one is kept, by reading the
 * renderer's count of shadow casters after a frame: above zero means the map was drawn in that
 * frame, zero that it was kept. Each case draws one frame to fill the map, makes one change to the
 * scene or the device, then draws a second frame and reads the count. A separate test reads pixels
 * instead, to show that a kept map still shades the ground.
 */
#include <gtest/gtest.h>

#include <functional>

#include "BoxScene.h"
#include "OffscreenRenderer.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shapes.h"

using namespace skyramp;
using namespace skyramp::testing;

namespace {

constexpr glm::ivec2 kSize{320, 180};

// The box scene with shadows on.
struct ShadowScene : BoxScene {
    explicit ShadowScene(Engine& e) : BoxScene(e) { e.device().setShadowQuality(Device::ShadowQuality::All); }
};

// The name becomes the last part of the test's name, so it must be unique in the list and hold
// only letters, digits and underscores.
struct ChangeCase {
    const char* name;
    std::function<void(ShadowScene&, Engine&)> change;
    bool redrawn;
};

} // namespace

class ShadowMapReuse : public ::testing::TestWithParam<ChangeCase> {};

// The shadow map is drawn again exactly when what it shows could have changed.
TEST_P(ShadowMapReuse, IsDrawnAgainOnlyWhenTheSunsBoxOrACasterChanged) {
    const ChangeCase& c = GetParam();
    OffscreenRenderer r(kSize.x, kSize.y);
    REQUIRE_GL(r);
    ShadowScene scene(r.engine);
    r.frame();
    ASSERT_GT(r.renderer->stats().shadowCasters, 0) << "the first frame draws the map";
    c.change(scene, r.engine);
    r.frame();
    if (c.redrawn)
        EXPECT_GT(r.renderer->stats().shadowCasters, 0);
    else
        EXPECT_EQ(r.renderer->stats().shadowCasters, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShadowMapReuse,
    ::testing::Values(
        ChangeCase{"NothingChanged", [](ShadowScene&, Engine&) {}, false},
        ChangeCase{"CasterMoved",
                   [](ShadowScene& s, Engine&) {
                       s.box->setPosition({-1.0f, 1.0f, 0.0f});
                   },
                   true},
        ChangeCase{"CasterTurned",
                   [](ShadowScene& s, Engine&) {
                       // A turn about the y axis leaves the position alone, so this case fails if
                       // only positions are compared.
                       s.box->setLocalEulerAngles({0.0f, 30.0f, 0.0f});
                   },
                   true},
        ChangeCase{"CasterReshaped",
                   [](ShadowScene& s, Engine&) {
                       // The object's transform stays as it is and only the vertices change, so
                       // the redraw depends on the mesh reporting its edit through markChanged,
                       // called once the new heights are in.
                       Mesh& mesh = *s.box->getComponent<MeshRenderer>()->mesh;
                       for (glm::vec3& p : mesh.editData().positions)
                           p.y *= 2.0f;
                       mesh.markChanged();
                   },
                   true},
        ChangeCase{"CasterHidden", [](ShadowScene& s, Engine&) { s.box->setActive(false); }, true},
        ChangeCase{"CameraMovedTheBox",
                   [](ShadowScene& s, Engine&) {
                       s.eye->setPosition({3.0f, 4.0f, -10.0f});
                   },
                   true},
        ChangeCase{
            "SunTurned",
            [](ShadowScene& s, Engine&) { s.sun->lookAt(s.sun->position() + glm::vec3(-1.0f, -1.5f, 0.5f)); },
            true},
        ChangeCase{"OtherMapSize", [](ShadowScene&, Engine& e) { e.device().setQualityLevel(0); }, true}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

// What the picture shows: a kept map still shades the ground, and a moved caster's shadow moves.
TEST(ShadowMapReuse, AKeptMapStillShadesAndAMovedCastersShadowMovesWithIt) {
    OffscreenRenderer r(kSize.x, kSize.y);
    REQUIRE_GL(r);
    ShadowScene scene(r.engine);
    const glm::ivec2 shaded = projectToPixel(*scene.camera, kSize, scene.shadowedGround);
    const int first = brightness(pixelAt(r.frame(), shaded));
    const int kept = brightness(pixelAt(r.frame(), shaded));
    // The count belongs to the frame just drawn, so it must be read here, before the next call to
    // frame.
    ASSERT_EQ(r.renderer->stats().shadowCasters, 0);
    EXPECT_EQ(kept, first) << "the kept map shades the same ground";

    scene.box->setPosition({-6.0f, 1.0f, 0.0f}); // its shadow now falls well left of that spot
    const int moved = brightness(pixelAt(r.frame(), shaded));
    EXPECT_GT(moved, first + 30) << "the ground the box left is in the sun";

    // With shadows off the same spot gives its fully lit brightness, so a match within 6 shows
    // that no part of the old shadow is left there.
    r.engine.device().setShadowQuality(Device::ShadowQuality::Disable);
    const int unshadowed = brightness(pixelAt(r.frame(), shaded));
    EXPECT_NEAR(moved, unshadowed, 6);
}
