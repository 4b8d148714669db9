#include <gtest/gtest.h>

// The PNG reader, compiled here: only this test reads images back.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "OffscreenRenderer.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OverlayAtlas.h"
#include "platform/render/Shapes.h"
#include "platform/render/Sky.h"

using namespace skyramp;
using namespace skyramp::testing;

namespace {

constexpr glm::ivec2 kSize{160, 90};

// A user-interface stand-in: whatever quads the test puts in `quads`, every frame.
struct TestOverlay : EngineSystem, OverlaySource {
    std::vector<OverlayQuad> quads;
    glm::ivec2 seenSize{0};
    void buildOverlay(OverlayList& list) override {
        seenSize = list.screenSize;
        list.quads = quads;
    }
};

OverlayQuad flat(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
    OverlayQuad q;
    q.min = min;
    q.max = max;
    q.color = color;
    return q;
}

void addGroundAndCamera(Engine& e) {
    SceneObject& world = e.createObject("World");
    addMeshObject(world, "Ground", makeMesh(shapes::plane(100, 100)), makeMaterial({0.5f, 0.5f, 0.5f, 1}));
    e.createObject("Sun").addComponent<DirectionalLight>()->gameObject().lookAt({0.3f, -1.0f, 0.5f});
    SceneObject& eye = e.createObject("Camera");
    eye.setPosition({0, 3, -8});
    eye.lookAt({0, 0, 5});
    eye.addComponent<Camera>();
}

} // namespace

TEST(Overlay, QuadsLandInOutputPixelsTopLeftFirstWithStraightAlpha) {
    OffscreenRenderer r(kSize.x, kSize.y);
    REQUIRE_GL(r);
    auto& ui = r.engine.addSystem<TestOverlay>();
    ui.quads = {flat({0, 0}, {80, 45}, {0, 0, 0, 1}),      // black top-left quarter
                flat({0, 0}, {40, 45}, {1, 1, 1, 0.5f}),   // half-transparent white on its left half
                flat({120, 60}, {160, 90}, {0, 1, 0, 1})}; // green bottom-right corner
    Image frame = r.frame();                               // no camera: the overlay over black
    EXPECT_EQ(ui.seenSize, kSize);
    EXPECT_NEAR(pixelAt(frame, {60, 20}).r, 0, 2);
    glm::ivec3 half = pixelAt(frame, {20, 20});
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_NEAR(half.g, 128, 3);
    EXPECT_EQ(pixelAt(frame, {150, 85}), glm::ivec3(0, 255, 0));
    EXPECT_EQ(pixelAt(frame, {150, 5}), glm::ivec3(0, 0, 0));
}

TEST(Overlay, ImagesUploadOnceAndAgainOnlyWhenTheirVersionChanges) {
    OffscreenRenderer r(kSize.x, kSize.y);
    REQUIRE_GL(r);
    auto& ui = r.engine.addSystem<TestOverlay>();
    auto image = std::make_shared<Image>();
    image->width = image->height = 2;
    image->rgba.assign(16, 255);
    image->version = 1;
    OverlayQuad q = flat({10, 10}, {50, 50}, {1, 0, 0, 1}); // red tint over white
    q.image = image;
    ui.quads = {q};

    r.frame();
    int first = r.renderer->stats().uploads;
    Image second = r.frame();
    EXPECT_GE(first, 1);
    EXPECT_EQ(r.renderer->stats().uploads, 0);
    EXPECT_EQ(pixelAt(second, {30, 30}), glm::ivec3(255, 0, 0));

    for (size_t i = 0; i < image->rgba.size(); i += 4)
        image->rgba[i] = 0; // no red left: the tinted quad turns black
    ++image->version;
    Image changed = r.frame();
    EXPECT_EQ(r.renderer->stats().uploads, 1);
    EXPECT_EQ(pixelAt(changed, {30, 30}), glm::ivec3(0, 0, 0));
}

static std::shared_ptr<Image> solidImage(int width, int height, glm::u8vec4 color) {
    auto image = std::make_shared<Image>();
    image->width = width;
    image->height = height;
    for (int i = 0; i < width * height; ++i)
        image->rgba.insert(image->rgba.end(), {color.r, color.g, color.b, color.a});
    image->version = 1;
    return image;
}

TEST(Overlay, AnInterfaceOfSeveralPicturesAndFlatQuadsGoesOutInOneDraw) {
    OffscreenRenderer r(kSize.x, kSize.y);
    REQUIRE_GL(r);
    auto& ui = r.engine.addSystem<TestOverlay>();
    // Pictures, flat quads and pictures again, interleaved as a panel, its icon and label are.
    OverlayQuad red = flat({0, 0}, {40, 40}, {1, 1, 1, 1}), blue = flat({80, 0}, {120, 40}, {1, 1, 1, 1});
    red.image = solidImage(8, 8, {255, 0, 0, 255});
    blue.image = solidImage(16, 4, {0, 0, 255, 255});
    ui.quads = {red, flat({40, 0}, {80, 40}, {0, 1, 0, 1}), blue, flat({120, 0}, {160, 40}, {1, 1, 0, 1})};
    Image frame = r.frame();
    EXPECT_EQ(r.renderer->stats().drawCalls, 1);
    // Every picture shows its own texels right up to its edges, none of its neighbours'.
    for (glm::ivec2 p : {glm::ivec2(1, 1), glm::ivec2(20, 20), glm::ivec2(38, 38)})
        EXPECT_EQ(pixelAt(frame, p), glm::ivec3(255, 0, 0)) << p.x << "," << p.y;
    for (glm::ivec2 p : {glm::ivec2(81, 1), glm::ivec2(100, 20), glm::ivec2(118, 38)})
        EXPECT_EQ(pixelAt(frame, p), glm::ivec3(0, 0, 255)) << p.x << "," << p.y;
    EXPECT_EQ(pixelAt(frame, {60, 20}), glm::ivec3(0, 255, 0));
    EXPECT_EQ(pixelAt(frame, {140, 20}), glm::ivec3(255, 255, 0));
}

// Glyph atlases keep one byte a pixel, their alpha: in the shared atlas they still draw as white
// ink in the quad's colour where the alpha is, and nothing where it is not.
TEST(Overlay, AlphaOnlyPicturesDrawTheirInkNotABlock) {
    OffscreenRenderer r(kSize.x, kSize.y);
    REQUIRE_GL(r);
    auto& ui = r.engine.addSystem<TestOverlay>();
    auto glyphs = std::make_shared<Image>();
    glyphs->width = 8;
    glyphs->height = 8;
    glyphs->alphaOnly = true;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            glyphs->rgba.push_back(x < 4 ? 255 : 0); // ink on the left half only
    glyphs->version = 1;
    OverlayQuad text = flat({0, 0}, {80, 80}, {1, 1, 0, 1}); // yellow text
    text.image = glyphs;
    OverlayQuad panel = flat({100, 0}, {140, 40}, {0, 0, 1, 1});
    ui.quads = {panel, text};
    Image frame = r.frame();
    EXPECT_EQ(r.renderer->stats().drawCalls, 1) << "the glyphs share the interface's one draw";
    EXPECT_EQ(pixelAt(frame, {20, 40}), glm::ivec3(255, 255, 0));
    EXPECT_EQ(pixelAt(frame, {60, 40}), glm::ivec3(0, 0, 0));
    EXPECT_EQ(pixelAt(frame, {120, 20}), glm::ivec3(0, 0, 255));
}

TEST(Overlay, PicturesShrunkALotOrTooLargeForTheAtlasStillShow) {
    OffscreenRenderer r(kSize.x, kSize.y);
    REQUIRE_GL(r);
    auto& ui = r.engine.addSystem<TestOverlay>();
    OverlayQuad shrunk = flat({0, 0}, {16, 16}, {1, 1, 1, 1}), huge = flat({80, 0}, {160, 90}, {1, 1, 1, 1});
    shrunk.image = solidImage(256, 256, {0, 255, 0, 255});                    // 16 texels a pixel
    huge.image = solidImage(OverlayAtlas::kWidth + 8, 4, {255, 0, 255, 255}); // wider than the atlas
    ui.quads = {shrunk, huge};
    Image frame = r.frame();
    EXPECT_EQ(pixelAt(frame, {8, 8}), glm::ivec3(0, 255, 0));
    EXPECT_EQ(pixelAt(frame, {120, 45}), glm::ivec3(255, 0, 255));
}

TEST(Rendering, OutputFollowsTheDeviceResolutionAndTheScreenshotIsThatFrame) {
    OffscreenRenderer r(kSize.x, kSize.y);
    REQUIRE_GL(r);
    addGroundAndCamera(r.engine);
    r.renderer->setSkyMaterial(makeSkyMaterial(SkyLocation::Amazon));
    r.engine.device().setResolution(96, 54, false); // as the adaptive resolution steps down
    Image frame = r.frame();
    EXPECT_EQ(frame.width, 96);
    EXPECT_EQ(frame.height, 54);

    std::string path = ::testing::TempDir() + "render_frame.png", error;
    ASSERT_TRUE(r.renderer->saveScreenshot(path, error)) << error;
    int w = 0, h = 0, channels = 0;
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 96);
    EXPECT_EQ(h, 54);
    EXPECT_TRUE(std::equal(frame.rgba.begin(), frame.rgba.end(), png));
    stbi_image_free(png);
}

TEST(Rendering, ScreenEffectsChangeThePictureOnlyWhileSwitchedOn) {
    OffscreenRenderer r(kSize.x, kSize.y);
    REQUIRE_GL(r);
    addGroundAndCamera(r.engine);
    auto box = makeMaterial({1, 1, 0, 1}, Material::Shading::Unlit);
    SceneObject& mover =
        addMeshObject(r.engine.createObject("Mover"), "Box", makeMesh(shapes::box({2, 2, 2})), box);
    auto place = [&](float x) { mover.setPosition({x, 1, 4}); };
    auto differs = [](const Image& a, const Image& b) {
        int sum = 0;
        for (size_t i = 0; i < a.rgba.size(); ++i)
            sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
        return sum;
    };
    place(-3);
    r.frame();
    place(3);
    Image sharp = r.frame();

    ScreenEffects& fx = r.renderer->effects();
    fx.motionBlur = true;
    place(-3);
    r.frame();
    place(3);
    Image blurred = r.frame(); // keeps a trace of the box where it was
    EXPECT_GT(differs(sharp, blurred), 1000);
    fx.motionBlur = false;
    fx.nitro = true;
    Image nitro = r.frame();
    EXPECT_GT(differs(sharp, nitro), 1000);
    fx.nitro = false;
    EXPECT_EQ(differs(sharp, r.frame()), 0);
}

// The interface stays crisp and on top whichever way the picture goes out: the plain copy, the
// nitro pass, or motion blur (whose kept frames must not smear it).
TEST(Rendering, TheInterfaceShowsOverEveryScreenEffect) {
    OffscreenRenderer r(kSize.x, kSize.y);
    REQUIRE_GL(r);
    addGroundAndCamera(r.engine);
    auto& ui = r.engine.addSystem<TestOverlay>();
    ScreenEffects& fx = r.renderer->effects();
    struct Case {
        const char* what;
        bool blur, nitro;
    };
    for (const Case& c : {Case{"plain", false, false}, Case{"nitro", false, true},
                          Case{"motion blur", true, false}, Case{"both", true, true}}) {
        fx.motionBlur = c.blur;
        fx.motionBlurAmount = 0.8f;
        fx.nitro = c.nitro;
        fx.nitroIntensity = 1.0f;
        ui.quads = {flat({10, 10}, {40, 40}, {1, 0, 0, 1})};
        r.frame();
        ui.quads = {flat({100, 10}, {130, 40}, {1, 0, 0, 1})}; // moved: no trace where it was
        Image frame = r.frame();
        EXPECT_EQ(pixelAt(frame, {115, 25}), glm::ivec3(255, 0, 0)) << c.what;
        glm::ivec3 old = pixelAt(frame, {25, 25});
        EXPECT_FALSE(old.r > 200 && old.g < 60 && old.b < 60) << c.what;
    }
}

// Over a 3D view the interface is kept from frame to frame and drawn again only where it changed:
// what shows must still be exactly the interface of the frame.
TEST(Overlay, OverAThreeDViewOnlyWhatChangedIsDrawnAgainAndTheFrameStillShowsTheInterface) {
    OffscreenRenderer r(kSize.x, kSize.y);
    REQUIRE_GL(r);
    addGroundAndCamera(r.engine);
    auto& ui = r.engine.addSystem<TestOverlay>();
    const OverlayQuad red = flat({0, 0}, {40, 30}, {1, 0, 0, 1});
    OverlayQuad label = flat({100, 10}, {140, 30}, {0, 1, 0, 1}); // a speed readout, say
    ui.quads = {red, label};
    Image first = r.frame();
    EXPECT_EQ(r.renderer->stats().overlayPixelsRedrawn, int64_t(kSize.x) * kSize.y) << "all of it at first";
    EXPECT_EQ(pixelAt(first, {20, 15}), glm::ivec3(255, 0, 0));
    EXPECT_EQ(pixelAt(first, {120, 20}), glm::ivec3(0, 255, 0));
    const glm::ivec3 sceneBelowLabel = pixelAt(first, {120, 60});

    Image same = r.frame();
    EXPECT_EQ(r.renderer->stats().overlayPixelsRedrawn, 0);
    EXPECT_EQ(same.rgba, first.rgba);

    label.min.y += 40; // the readout moves down: its old place shows the 3D view again
    label.max.y += 40;
    ui.quads = {red, label};
    Image moved = r.frame();
    const int64_t redrawn = r.renderer->stats().overlayPixelsRedrawn;
    EXPECT_GT(redrawn, 0);
    EXPECT_LT(redrawn, int64_t(kSize.x) * kSize.y / 4) << "only around the readout";
    EXPECT_EQ(pixelAt(moved, {20, 15}), glm::ivec3(255, 0, 0));
    EXPECT_EQ(pixelAt(moved, {120, 60}), glm::ivec3(0, 255, 0));
    EXPECT_NE(pixelAt(moved, {120, 20}), glm::ivec3(0, 255, 0));

    ui.quads = {red}; // and when it goes, the view below it is back
    Image gone = r.frame();
    EXPECT_EQ(pixelAt(gone, {120, 60}), sceneBelowLabel);
    EXPECT_EQ(pixelAt(gone, {20, 15}), glm::ivec3(255, 0, 0));
}

// The kept layer blends as drawing each quad over the view would: straight alpha, in order.
TEST(Overlay, TheKeptLayerBlendsHalfTransparentQuadsAsDrawingThemDirectly) {
    OffscreenRenderer r(kSize.x, kSize.y);
    REQUIRE_GL(r);
    addGroundAndCamera(r.engine);
    Image view = r.frame();
    auto& ui = r.engine.addSystem<TestOverlay>();
    ui.quads = {flat({0, 0}, {80, 90}, {0, 0, 1, 0.5f}), flat({40, 0}, {80, 90}, {1, 1, 1, 0.25f})};
    Image frame = r.frame();
    for (glm::ivec2 p : {glm::ivec2(20, 70), glm::ivec2(60, 70)}) {
        glm::vec3 expected = glm::mix(glm::vec3(pixelAt(view, p)), glm::vec3(0, 0, 255), 0.5f);
        if (p.x >= 40)
            expected = glm::mix(expected, glm::vec3(255), 0.25f);
        glm::ivec3 got = pixelAt(frame, p);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], expected[c], 3.0f) << p.x << "," << p.y << " channel " << c;
    }
}

// A flash over the whole screen that changes every frame is drawn over the frame as it is, so the
// rest of the interface is not drawn again each frame; it still shows on top, in its colour.
TEST(Overlay, AWholeScreenFlashThatChangesEveryFrameLeavesTheKeptLayerAlone) {
    OffscreenRenderer r(kSize.x, kSize.y);
    REQUIRE_GL(r);
    addGroundAndCamera(r.engine);
    auto& ui = r.engine.addSystem<TestOverlay>();
    const OverlayQuad panel = flat({0, 0}, {40, 30}, {1, 0, 0, 1});
    Image view = r.frame();
    int64_t redrawnWhileFlashing = 0;
    Image last;
    for (int i = 0; i < 6; ++i) {
        const float alpha = 0.1f + 0.1f * float(i);
        ui.quads = {panel, flat({0, 0}, {160, 90}, {1, 1, 1, alpha})};
        last = r.frame();
        if (i >= 2)
            redrawnWhileFlashing += r.renderer->stats().overlayPixelsRedrawn;
    }
    EXPECT_EQ(redrawnWhileFlashing, 0);
    const float alpha = 0.6f;
    glm::vec3 expected = glm::mix(glm::vec3(255, 0, 0), glm::vec3(255), alpha);
    glm::ivec3 got = pixelAt(last, {20, 15});
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(got[c], expected[c], 3.0f) << "the panel under the flash, channel " << c;
    glm::vec3 ground = glm::mix(glm::vec3(pixelAt(view, {100, 70})), glm::vec3(255), alpha);
    EXPECT_NEAR(pixelAt(last, {100, 70}).g, ground.g, 3.0f);

    ui.quads = {panel}; // the flash is over: the panel alone again
    Image after = r.frame();
    EXPECT_EQ(pixelAt(after, {20, 15}), glm::ivec3(255, 0, 0));
    EXPECT_EQ(pixelAt(after, {100, 70}), pixelAt(view, {100, 70}));
}

// A change in one corner of a kept layer draws only the quads that reach it, and the frame is
// the one a fresh layer of the same quads gives. Each tiled picture has its own texture, so every
// quad drawn is a draw of its own.
TEST(Overlay, AChangedAreaDrawsOnlyTheQuadsThatReachItAndShowsWhatAFreshLayerShows) {
    auto tiles = [](const std::vector<std::shared_ptr<const Image>>& pictures, glm::vec4 cornerColor) {
        std::vector<OverlayQuad> quads;
        for (size_t i = 0; i < pictures.size(); ++i) {
            const glm::vec2 at(float(i % 8) * 20.0f, float(i / 8) * 18.0f);
            OverlayQuad q = flat(at, at + glm::vec2(16.0f, 14.0f), {1, 1, 1, 0.8f});
            q.image = pictures[i];
            q.uvMax = glm::vec2(2.0f); // repeats: drawn from its own texture
            quads.push_back(q);
        }
        quads.push_back(flat({150, 80}, {158, 88}, cornerColor)); // a readout in the corner
        return quads;
    };
    std::vector<std::shared_ptr<const Image>> pictures;
    for (int i = 0; i < 40; ++i)
        pictures.push_back(solidImage(4, 4, {uint8_t(i * 6), uint8_t(255 - i * 6), 128, 255}));

    OffscreenRenderer r(kSize.x, kSize.y);
    REQUIRE_GL(r);
    addGroundAndCamera(r.engine);
    auto& ui = r.engine.addSystem<TestOverlay>();
    ui.quads = tiles(pictures, {1, 0, 0, 1});
    r.frame();
    r.frame();
    const int unchangedDraws = r.renderer->stats().drawCalls;
    ui.quads = tiles(pictures, {0, 0, 1, 1});
    const Image changed = r.frame();
    const int areaDraws = r.renderer->stats().drawCalls - unchangedDraws;
    EXPECT_GE(areaDraws, 1);
    EXPECT_LE(areaDraws, 2) << "the readout and the one tile beside it, not all 40 tiles";
    EXPECT_EQ(pixelAt(changed, {154, 84}), glm::ivec3(0, 0, 255));

    OffscreenRenderer fresh(kSize.x, kSize.y);
    addGroundAndCamera(fresh.engine);
    fresh.engine.addSystem<TestOverlay>().quads = tiles(pictures, {0, 0, 1, 1});
    EXPECT_TRUE(fresh.frame().rgba == changed.rgba);
}

// The atlas begins at half its height. Pictures that fill it over time start it over at that
// height (one that does not fit meanwhile is drawn from its own texture); the pictures of one
// frame that do not fit in a fresh atlas get it the full height.
TEST(Overlay, TheAtlasTakesItsFullHeightOnlyForWhatOneFrameNeeds) {
    OffscreenRenderer r(kSize.x, kSize.y);
    REQUIRE_GL(r);
    r.window->makeCurrent();
    constexpr int kTall = 200; // three of them (with borders) pass half the height
    for (const bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce ? "needed at once" : "filled over time");
        OverlayAtlas atlas;
        std::vector<std::shared_ptr<Image>> held; // the pictures still in use
        int uploads = 0;
        bool allFit = true;
        for (int frame = 0; frame < 186; ++frame) { // the last start-over comes at frame 179
            atlas.beginFrame();
            if (frame == 0) {
                EXPECT_EQ(atlas.height(), OverlayAtlas::kFirstHeight);
            }
            if (atOnce) {
                for (int i = int(held.size()); i < 3; ++i)
                    held.push_back(solidImage(OverlayAtlas::kWidth - 2, kTall, {255, 0, 0, 255}));
            } else if (frame % 20 == 0) {
                held = {solidImage(OverlayAtlas::kWidth - 2, kTall, {0, 255, 0, 255})}; // a new one
            }
            allFit = true;
            for (const auto& image : held)
                allFit = atlas.place(image, uploads).has_value() && allFit;
        }
        EXPECT_TRUE(allFit);
        EXPECT_EQ(atlas.height(), atOnce ? OverlayAtlas::kHeight : OverlayAtlas::kFirstHeight);
    }
}
