/*
 * Checks how a named surface texture gets from its image file to the GPU. The surface carries its
 * width and height but no pixels, and GpuCache fills its own copy from the file, which is compared
 * byte for byte with a separate load. An image with neither pixels nor a file behind it gets the
 * cache's white texture, while a file that cannot be loaded becomes a checker that holds its own
 * pixels. The drawing tests make a GL context current before they build a GpuCache.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <fstream>
#include <glm/glm.hpp>

#include "OffscreenRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/files/DataFiles.h"
#include "platform/render/GpuCache.h"
#include "platform/render/TextureFiles.h"
#include "support/TempDir.h"

using namespace skyramp;
using namespace skyramp::testing;

namespace {

// Level 0 of a texture, read back through a framebuffer (GLES cannot read textures directly).
std::vector<uint8_t> readTexture(GLuint texture, int width, int height) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::vector<uint8_t> out(size_t(width) * size_t(height) * 4);
    // Keeps the rows unpadded to match `out`: with an alignment of 8 left set, a 3 pixel row of 12
    // bytes would take 16 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // Leaves the default framebuffer bound, not the one that was bound before the call.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return out;
}

} // namespace

TEST(SurfaceTexture, KeepsOnlyItsSizeInMemoryAndEveryGpuCopyHoldsTheFilesPixels) {
    OffscreenRenderer r(64, 64);
    REQUIRE_GL(r);
    r.window->makeCurrent();
    std::string error;
    auto file = loadImageFile(files::asset("textures/asphalt.png").string(), error);
    ASSERT_TRUE(file) << error;

    auto surface = textures::surface("asphalt");
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->width, file->width);
    EXPECT_EQ(surface->height, file->height);
    EXPECT_TRUE(surface->rgba.empty()) << "no copy of the pixels beside the GPU's";
    EXPECT_TRUE(textures::readsFromFile(*surface));

    // Two caches (as two renderers would have) each make their copy from the file.
    for (int cacheNumber = 0; cacheNumber < 2; ++cacheNumber) {
        // Built anew in each pass, so the second cache cannot reuse the first one's texture.
        GpuCache cache(false);
        const GLuint texture = cache.texture(surface);
        // White is the fallback, so this rules it out before the pixels are compared.
        ASSERT_NE(texture, cache.whiteTexture());
        EXPECT_EQ(cache.texture(surface), texture) << "uploaded once";
        EXPECT_EQ(cache.uploadsThisFrame, 1);
        EXPECT_EQ(readTexture(texture, file->width, file->height), file->rgba) << "cache " << cacheNumber;
    }
    EXPECT_TRUE(surface->rgba.empty());
}

TEST(SurfaceTexture, AnImageWithoutPixelsThatIsNoSurfaceDrawsWhite) {
    OffscreenRenderer r(64, 64);
    REQUIRE_GL(r);
    r.window->makeCurrent();
    auto sizeOnly = std::make_shared<Image>();
    sizeOnly->width = sizeOnly->height = 8;
    GpuCache cache(false);
    EXPECT_FALSE(textures::readsFromFile(*sizeOnly));
    EXPECT_EQ(cache.texture(sizeOnly), cache.whiteTexture());
}

TEST(SurfaceTexture, AMissingOrBrokenFileIsLoggedAndDrawnAsAChecker) {
    Engine engine;
    engine.log().echoToStderr(false);
    skyramp::testing::TempDir dir("textures");
    // A correct PNG signature with no image after it, so the file can only fail past its first
    // bytes. The temporary stream closes at the end of this statement, so the text is on disk
    // before the loop reads it.
    std::ofstream(dir / "broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\n and then nothing";
    for (const std::filesystem::path& file : {dir / "missing.png", dir / "broken.png"}) {
        SCOPED_TRACE(file.string());
        auto image = textures::surfaceFromFile(file);
        ASSERT_TRUE(image) << "a null texture draws the road plain white";
        EXPECT_FALSE(textures::readsFromFile(*image));
        ASSERT_EQ(image->rgba.size(), size_t(image->width * image->height * 4));
        EXPECT_EQ(glm::u8vec3(image->rgba[0], image->rgba[1], image->rgba[2]), glm::u8vec3(255, 0, 255));
        EXPECT_TRUE(engine.log().contains("Texture not loaded: " + file.string())) << file;
    }
    EXPECT_TRUE(textures::surface("no-such-texture")) << "the game's own names get the checker too";
}
