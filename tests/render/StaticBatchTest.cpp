#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "OffscreenRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shapes.h"
#include "platform/render/StaticBatch.h"

using namespace skyramp;
using namespace skyramp::testing;

namespace {

glm::mat4 at(float x, float z = 0.0f) {
    return glm::translate(glm::mat4(1.0f), glm::vec3(x, 0.0f, z));
}

} // namespace

// Pieces of equal looks share a mesh per block; each cell of the block is a part of it. A piece
// that differs only in colour joins them with its colour in the vertices; one that glows stays apart.
TEST(StaticBatch, LooksThatDifferOnlyInColourShareOneMeshPerBlockWithAPartPerCell) {
    Engine engine;
    SceneObject& root = engine.createObject("Root");
    StaticBatch batch(10.0f, 4);
    auto grey = makeMaterial({0.5f, 0.5f, 0.5f, 1});
    auto alsoGrey = makeMaterial({0.5f, 0.5f, 0.5f, 1});
    auto red = makeMaterial({0.9f, 0.1f, 0.1f, 1});
    auto glowing = makeMaterial({0.5f, 0.5f, 0.5f, 1});
    glowing->emission = glm::vec3(0.5f);
    const MeshData box = shapes::box({1, 1, 1});
    for (int i = 0; i < 8; ++i) // cells 0 to 7 along x: two blocks
        batch.add("Grey", i % 2 ? alsoGrey : grey, box, at(5.0f + 10.0f * float(i)));
    batch.add("Red", red, box, at(6.0f)); // in the first cell
    batch.add("Glow", glowing, box, at(5.0f));
    batch.add("Glow", glowing, box, at(7.0f)); // the same cell
    const std::vector<MeshRenderer*> merged = batch.finish(root);

    ASSERT_EQ(merged.size(), 3u); // grey and red in two blocks, the glowing boxes in one
    int colouredBlocks = 0;
    for (MeshRenderer* r : merged) {
        const MeshData& d = r->mesh->data();
        if (r->material == glowing) {
            EXPECT_TRUE(r->parts.empty()) << "one cell: nothing to cull part by part";
            EXPECT_EQ(d.triangleCount(), box.triangleCount() * 2);
            EXPECT_TRUE(d.colors.empty());
            continue;
        }
        ++colouredBlocks;
        EXPECT_EQ(r->material->color, glm::vec4(1.0f)) << "the colours are in the vertices";
        ASSERT_EQ(d.colors.size(), d.positions.size());
        ASSERT_EQ(r->parts.size(), 4u);
        const size_t firstCell = d.positions[0].x < 10.0f ? 2 : 1; // grey and red in the first
        EXPECT_EQ(r->parts[0].indexCount, box.indices.size() * firstCell);
        for (size_t p = 1; p < 4; ++p) {
            EXPECT_EQ(r->parts[p].indexCount, box.indices.size());
            EXPECT_EQ(r->parts[p].firstIndex, (p - 1 + firstCell) * box.indices.size());
        }
        EXPECT_FLOAT_EQ(r->wholeBeyond, 40.0f);
        if (firstCell == 2) {
            EXPECT_EQ(d.colors.front(), grey->color);
            EXPECT_EQ(d.colors[box.positions.size()], red->color);
        }
    }
    EXPECT_EQ(colouredBlocks, 2);
    EXPECT_FALSE(sameLook(*grey, *red));
    EXPECT_TRUE(sameLookButColour(*grey, *red));
    EXPECT_FALSE(sameLookButColour(*grey, *glowing));
}

// Near the camera the parts behind it cost nothing and the parts in view go out in one draw.
TEST(StaticBatch, ThePartsInViewOfABlockAreOneDraw) {
    OffscreenRenderer r(160, 90);
    REQUIRE_GL(r);
    SceneObject& world = r.engine.createObject("World");
    SceneObject& eye = r.engine.createObject("Camera");
    eye.setPosition({20.0f, 0.0f, 0.0f});
    eye.lookAt({80.0f, 0.0f, 0.0f});
    eye.addComponent<Camera>();
    r.frame();
    const int emptyDraws = r.renderer->stats().drawCalls;
    const int64_t emptyTriangles = r.renderer->stats().triangles;

    StaticBatch batch(10.0f, 4);
    auto grey = makeMaterial({0.5f, 0.5f, 0.5f, 1}, Material::Shading::Unlit);
    const MeshData box = shapes::box({1, 1, 1});
    for (int i = 0; i < 8; ++i)
        batch.add("Grey", grey, box, at(5.0f + 10.0f * float(i)));
    batch.finish(world);
    Image frame = r.frame();
    // Two boxes of the first block (x 0 to 40) are behind the camera, two ahead; the second block's
    // four are ahead: two draws, six boxes.
    EXPECT_EQ(r.renderer->stats().drawCalls, emptyDraws + 2);
    EXPECT_EQ(r.renderer->stats().triangles, emptyTriangles + int64_t(box.triangleCount()) * 6);
    EXPECT_NE(pixelAt(frame, {80, 45}), pixelAt(frame, {2, 2})) << "the boxes ahead are in the picture";
}

// A figure that moves as one casts one shadow: its shown, opaque parts merged into a caster the
// view does not draw; a hidden part and a see-through one are left as they are.
TEST(StaticBatch, AFigureCastsOneShadowFromItsShownParts) {
    Engine engine;
    SceneObject& figure = engine.createObject("Figure");
    auto paint = makeMaterial({0.8f, 0.1f, 0.1f, 1});
    auto sign = makeMaterial({1, 1, 1, 1});
    sign->doubleSided = true;
    auto glass = makeMaterial({0.5f, 0.6f, 0.7f, 0.4f});
    glass->transparent = true;
    const MeshData box = shapes::box({1, 1, 1});
    MeshRenderer* body = addMeshObject(figure, "Body", makeMesh(box), paint).getComponent<MeshRenderer>();
    MeshRenderer* flag =
        addMeshObject(figure, "Flag", makeMesh(box), sign, {0, 2, 0}).getComponent<MeshRenderer>();
    SceneObject& hidden = addMeshObject(figure, "Hidden", makeMesh(box), paint, {0, 4, 0});
    hidden.hide();
    MeshRenderer* window =
        addMeshObject(figure, "Window", makeMesh(box), glass, {0, 1, 0}).getComponent<MeshRenderer>();

    MeshRenderer* caster = mergeShadowCasters(figure);
    ASSERT_NE(caster, nullptr);
    EXPECT_FALSE(caster->drawnInView);
    EXPECT_TRUE(caster->castShadows);
    EXPECT_TRUE(caster->material->doubleSided) << "a double-sided part casts from either side";
    EXPECT_EQ(caster->mesh->data().triangleCount(), box.triangleCount() * 2);
    EXPECT_FLOAT_EQ(caster->mesh->bounds().max.y, 2.5f) << "the flag stands 2 m up";
    EXPECT_FALSE(body->castShadows);
    EXPECT_FALSE(flag->castShadows);
    EXPECT_TRUE(hidden.getComponent<MeshRenderer>()->castShadows);
    EXPECT_TRUE(window->castShadows);
    EXPECT_TRUE(body->drawnInView) << "the parts are still drawn in the view";
}
