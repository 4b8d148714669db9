/*
 * Gives the render tests an engine drawing into a hidden window, and helpers to examine the
 * result. A test fills the engine's scene, calls frame() to run one step of 1/60 s and read the
 * picture back, then looks up pixels by position or by projected world point.
 */
#pragma once
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/WindowSystem.h"
#include "support/GlRequirement.h"

namespace skyramp::testing {

// An engine with a hidden window and the renderer, drawing at width x height.
struct OffscreenRenderer {
    OffscreenRenderer(int width, int height, bool desktopGl = false) {
        WindowOptions options;
        options.desktopGlOnly = desktopGl;
        options.hidden = true;
        options.width = width;
        options.height = height;
        window = &engine.addSystem<WindowSystem>(engine, options);
        renderer = &engine.addSystem<RenderSystem>();
        engine.device().setResolution(width, height, false);
    }
    bool ok() const { return window->ok(); }
    Image frame() {
        engine.runFrame(1.0f / 60.0f);
        return renderer->readFrame();
    }

    Engine engine;
    WindowSystem* window;
    RenderSystem* renderer;
};

inline glm::ivec3 pixelAt(const Image& image, glm::ivec2 p) {
    // Four bytes a pixel, rows from the top: in an image 160 wide, {2, 1} starts at byte 648. The
    // point must lie inside the image.
    const uint8_t* px = &image.rgba[(size_t(p.y) * size_t(image.width) + size_t(p.x)) * 4];
    return {px[0], px[1], px[2]};
}

inline int brightness(glm::ivec3 c) {
    return c.r + c.g + c.b;
}

// Where a world point lands in the camera's image, in pixels from the top left.
inline glm::ivec2 projectToPixel(const Camera& camera, glm::ivec2 size, const glm::vec3& world) {
    glm::vec4 clip =
        camera.projectionMatrix(float(size.x) / float(size.y)) * camera.viewMatrix() * glm::vec4(world, 1);
    // Only meaningful for a point in front of the camera, where w is positive.
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {int((ndc.x * 0.5f + 0.5f) * float(size.x)), int((0.5f - ndc.y * 0.5f) * float(size.y))};
}

} // namespace skyramp::testing
