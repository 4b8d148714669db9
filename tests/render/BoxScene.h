#pragma once
#include "OffscreenRenderer.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shapes.h"

namespace skyramp::testing {

// Ground, a red box standing on it, the sun low from the left, a camera in front.
struct BoxScene {
    explicit BoxScene(Engine& e) {
        SceneObject& world = e.createObject("World");
        addMeshObject(world, "Ground", makeMesh(shapes::plane(200, 200)),
                      makeMaterial({0.6f, 0.6f, 0.6f, 1}));
        box = &addMeshObject(world, "Box", makeMesh(shapes::box({2, 2, 2})),
                             makeMaterial({0.9f, 0.1f, 0.1f, 1}), {0, 1, 0});
        sun = &e.createObject("Sun");
        sun->lookAt(lightDirection);
        sun->addComponent<DirectionalLight>();
        eye = &e.createObject("Camera");
        eye->setPosition({0, 4, -10});
        eye->lookAt({0, 1, 0});
        camera = eye->addComponent<Camera>();
    }
    // Light travels right and down: the box shades the ground to its right (+X).
    const glm::vec3 lightDirection = glm::normalize(glm::vec3(1.0f, -1.5f, 0.5f));
    // On the ground right of the box; the ray from it back to the sun meets the box's +X face.
    const glm::vec3 shadowedGround{1.6f, 0.0f, 0.0f};
    SceneObject* box;
    SceneObject* sun;
    SceneObject* eye;
    Camera* camera;
};

// At every quality level, `shaded` is clearly darker with shadows on than off and `open` (in
// the sun) is the same either way.
inline void expectShadowAtEveryLevel(OffscreenRenderer& r, glm::ivec2 shaded, glm::ivec2 open) {
    for (int level = 0; level < Device::kQualityLevels; ++level) {
        SCOPED_TRACE(level);
        r.engine.device().setQualityLevel(level);
        r.engine.device().setShadowQuality(Device::ShadowQuality::All);
        Image on = r.frame();
        r.engine.device().setShadowQuality(Device::ShadowQuality::Disable);
        Image off = r.frame();
        EXPECT_LT(brightness(pixelAt(on, shaded)) + 30, brightness(pixelAt(off, shaded)));
        EXPECT_NEAR(brightness(pixelAt(on, open)), brightness(pixelAt(off, open)), 6);
    }
}

} // namespace skyramp::testing
