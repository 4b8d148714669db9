#include <gtest/gtest.h>

#include <cstring>
#include <epoxy/gl.h>

#include "OffscreenRenderer.h"
#include "platform/render/DriverMemory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shapes.h"

using namespace skyramp;
using namespace skyramp::testing;

namespace {

bool softwareRenderer() {
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name && std::strstr(name, "llvmpipe");
}

} // namespace

// The compiler's code is handed back between frames: what was drawn is drawn the same, and a
// shader variant first needed afterwards is still compiled (its code faults back in).
TEST(DriverMemory, FramesAfterTheCompilerCodeIsReleasedAreTheSameAndNewShadersStillBuild) {
    OffscreenRenderer r(160, 90);
    SKIP_WITHOUT_GL(r);
    SceneObject& eye = r.engine.createObject("Camera");
    eye.setPosition({0, 2, -6});
    eye.lookAt({0, 0, 0});
    eye.addComponent<Camera>();
    addMeshObject(r.engine.createObject("World"), "Box", makeMesh(shapes::box({2, 2, 2})),
                  makeMaterial({0.9f, 0.1f, 0.1f, 1}));
    r.renderer->setKeepFrameReadable(true);
    const Image before = r.frame();
    r.window->makeCurrent();
    const double released = releaseShaderCompilerCode();
    if (softwareRenderer()) {
        EXPECT_GT(released, 0.0);
    }
    const Image after = r.frame();
    ASSERT_EQ(before.rgba.size(), after.rgba.size());
    EXPECT_TRUE(before.rgba == after.rgba);

    // A blended box needs a variant the first frames never compiled.
    auto glass = makeMaterial({0.2f, 0.4f, 0.9f, 0.5f});
    glass->transparent = true;
    addMeshObject(r.engine.createObject("Glass"), "Pane", makeMesh(shapes::box({1, 3, 1})), glass,
                  {1.5f, 0, -1});
    const Image withGlass = r.frame();
    EXPECT_FALSE(withGlass.rgba == after.rgba) << "the blended box shows";
}
