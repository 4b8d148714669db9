#include <gtest/gtest.h>

#include "OffscreenRenderer.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shapes.h"

using namespace skyramp;
using namespace skyramp::testing;

namespace {

constexpr glm::ivec2 kSize{320, 180};

// A grey floor with a mirror finish, a red box floating over it, and a green slab under the
// floor that would cover the floor's picture if what lies behind the mirror were drawn into it.
struct MirrorScene {
    explicit MirrorScene(Engine& e, float mirror) {
        SceneObject& world = e.createObject("World");
        auto floorLook = makeMaterial({0.5f, 0.5f, 0.5f, 1});
        floorLook->mirror = mirror;
        floor = floorLook.get();
        addMeshObject(world, "Floor", makeMesh(shapes::plane(30, 30)), floorLook);
        addMeshObject(world, "Box", makeMesh(shapes::box({2, 2, 2})), makeMaterial({0.9f, 0.1f, 0.1f, 1}),
                      boxCentre);
        addMeshObject(world, "UnderFloor", makeMesh(shapes::box({30, 0.2f, 30})),
                      makeMaterial({0.1f, 0.9f, 0.1f, 1}), {0, -0.6f, 0});
        SceneObject& sun = e.createObject("Sun");
        sun.lookAt(glm::vec3(0.3f, -1.0f, 0.4f));
        sun.addComponent<DirectionalLight>()->castShadows = false;
        SceneObject& eye = e.createObject("Camera");
        eye.setPosition({0, 3, -9});
        eye.lookAt({0, 0, 0});
        camera = eye.addComponent<Camera>();
    }
    // Where the box's mirror image shows on the floor.
    glm::ivec2 mirrorPixel() const { return projectToPixel(*camera, kSize, boxCentre * glm::vec3(1, -1, 1)); }
    const glm::vec3 boxCentre{0, 2.0f, 0};
    Material* floor;
    Camera* camera;
};

bool reddish(glm::ivec3 c) {
    return c.r > c.g + 40 && c.r > c.b + 40;
}
bool grey(glm::ivec3 c) {
    return std::abs(c.r - c.g) < 20 && std::abs(c.g - c.b) < 20;
}

} // namespace

TEST(Reflection, AMirrorFloorShowsWhatStandsOverItAndNotWhatLiesUnder) {
    struct Case {
        int quality;
        float mirror;
        bool reflects;
    } cases[] = {{2, 0.7f, true}, {1, 0.7f, true}, {0, 0.7f, false}, {2, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("quality " + std::to_string(c.quality) + ", mirror " + std::to_string(c.mirror));
        OffscreenRenderer r(kSize.x, kSize.y);
        REQUIRE_GL(r);
        r.engine.device().setQualityLevel(c.quality);
        MirrorScene scene(r.engine, c.mirror);
        const glm::ivec2 at = scene.mirrorPixel();
        ASSERT_GT(at.y, kSize.y / 2) << "the mirror image lies on the floor, below the middle";
        const glm::ivec3 seen = pixelAt(r.frame(), at);
        EXPECT_EQ(reddish(seen), c.reflects) << seen.r << "," << seen.g << "," << seen.b;
        if (!c.reflects) {
            EXPECT_TRUE(grey(seen)) << "the matt floor: " << seen.r << "," << seen.g << "," << seen.b;
        }
        EXPECT_FALSE(seen.g > seen.r + 40 && seen.g > seen.b + 40)
            << "the green slab under the floor stays out of the picture";
    }
}

TEST(Reflection, TheMirrorPictureCostsDrawCallsOnlyWhileItIsOn) {
    OffscreenRenderer r(kSize.x, kSize.y);
    REQUIRE_GL(r);
    r.engine.device().setQualityLevel(2);
    MirrorScene scene(r.engine, 0.7f);
    r.frame();
    const int mirrored = r.renderer->stats().drawCalls;
    scene.floor->mirror = 0.0f;
    r.frame();
    const int matt = r.renderer->stats().drawCalls;
    // The picture draws the box and the slab again, and the blend draws the floor once more.
    EXPECT_GE(mirrored - matt, 3);
}
