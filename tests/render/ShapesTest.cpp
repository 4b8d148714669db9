/*
 * Generated meshes are checked by geometry alone, with no drawing. One test runs a table of shapes
 * through the same rules for winding, normals and matching array sizes. The others check
 * measurements that can be worked out by hand: the wedge's slope, the road's banking, the loop's
 * circle, and what transforming and appending do to normals and indices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Shapes.h"
#include "platform/render/TrackShapes.h"

using namespace skyramp;

namespace {

// The mesh is built by a function, so a shape is made only when its case runs.
struct ShapeCase {
    const char* name;
    std::function<MeshData()> make;
    bool convex; // every face looks away from the shape's centre
};

// This is the middle of the bounding box, not the average vertex, so unevenly spread vertices do
// not pull it aside. It reads the first position and so needs a mesh that has one.
glm::vec3 centreOf(const MeshData& m) {
    glm::vec3 lo = m.positions[0], hi = m.positions[0];
    for (auto& p : m.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return (lo + hi) * 0.5f;
}

const std::vector<ShapeCase>& cases() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<ShapeCase> all = {
        {"box",
         [] {
             return shapes::box({2, 1, 3});
         },
         true},
        {"wedge", [] { return shapes::wedge(4, 2, 6); }, true},
        {"cylinder", [] { return shapes::cylinder(1, 2, 12); }, true},
        {"sphere", [] { return shapes::sphere(1.5f, 6, 10); }, true},
        {"plane", [] { return shapes::plane(5, 5); }, false},
        {"road",
         [] {
             return shapes::road({{0, 0, 0}, {0, 0, 10}, {5, 1, 20}}, 8, {0, 10, 0});
         },
         false},
        {"loop", [] { return shapes::loop(6, 5, 4, 24); }, false},
    };
    return all;
}

} // namespace

// Faces must agree with their normals (lighting) and be wound front-out (culling, colliders).
TEST(Shapes, TrianglesFaceTheWayTheirNormalsPoint) {
    for (const ShapeCase& c : cases()) {
        SCOPED_TRACE(c.name);
        MeshData m = c.make();
        // Must come before centreOf, and it also keeps an empty mesh from passing because the loop
        // below had nothing to check.
        ASSERT_GT(m.triangleCount(), 0u);
        ASSERT_EQ(m.normals.size(), m.positions.size());
        ASSERT_EQ(m.uvs.size(), m.positions.size());
        glm::vec3 centre = centreOf(m);
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                      c3 = m.positions[m.indices[t + 2]];
            // The cross product points to the side from which the corners run counter-clockwise.
            // Its length is twice the triangle's area, so a near-zero length means a collapsed
            // triangle.
            glm::vec3 face = glm::cross(b - a, c3 - a);
            ASSERT_GT(glm::length(face), 1e-6f) << "degenerate triangle " << t / 3;
            // The sum is left unnormalised because only the sign of the dot product is used.
            glm::vec3 vertexNormals =
                m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
            ASSERT_GT(glm::dot(face, vertexNormals), 0.0f) << "triangle " << t / 3;
            if (c.convex) {
                // The vector from the shape's centre to the triangle's middle points outward. This
                // catches a face whose winding and normals agree with each other but both point
                // inward.
                ASSERT_GT(glm::dot(face, (a + b + c3) / 3.0f - centre), 0.0f) << "triangle " << t / 3;
            }
        }
    }
}

TEST(Shapes, WedgeRisesAlongForwardToItsHeight) {
    MeshData m = shapes::wedge(4, 2, 6);
    // The wedge is 6 long and centred, so z runs from -3 to 3. The allowed height is 0 at z = -3,
    // 1 at z = 0 and 2 at z = 3.
    for (auto& p : m.positions) {
        EXPECT_GE(p.y, 0.0f);
        // Under the slope: height grows linearly from the low end to the high end.
        EXPECT_LE(p.y, (p.z + 3.0f) / 6.0f * 2.0f + 1e-5f);
    }
    // The loop above sets only upper limits, which a flat slab would meet too, so the full height
    // and length are checked here.
    Mesh mesh(m);
    EXPECT_FLOAT_EQ(mesh.bounds().max.y, 2.0f);
    EXPECT_FLOAT_EQ(mesh.bounds().max.z, 3.0f);
}

TEST(Shapes, RoadHasItsWidthAndBanksTheRightEdgeDown) {
    struct Case {
        float bank;
        float rightEdgeDrop; // of the right edge below the centre line, metres
    };
    const float width = 8.0f;
    // The drop is half the width times the sine of the bank: 4 times sin 30° gives 2 metres. A
    // negative bank raises the right edge by as much.
    for (Case c : {Case{0.0f, 0.0f}, Case{30.0f, 2.0f}, Case{-30.0f, -2.0f}}) {
        SCOPED_TRACE(c.bank);
        auto frames = shapes::roadFrames({{0, 0, 0}, {0, 0, 10}}, {c.bank, c.bank});
        ASSERT_EQ(frames.size(), 2u);
        glm::vec3 right = frames[0].position + frames[0].right * (width * 0.5f);
        EXPECT_NEAR(frames[0].position.y - right.y, c.rightEdgeDrop, 1e-4f);
        EXPECT_NEAR(glm::dot(frames[0].up, frames[0].right), 0.0f, 1e-5f);
        MeshData m = shapes::ribbon(frames, width, 0.0f);
        EXPECT_NEAR(glm::distance(m.positions[0], m.positions[1]), width, 1e-4f); // left to right edge
    }
}

TEST(Shapes, LoopCircleHasItsRadiusAndItsSurfaceFacesTheCentre) {
    const float radius = 7.0f, shift = 5.0f;
    auto frames = shapes::loopFrames(radius, shift, 32);
    // 32 steps need 33 frames, since both the start and the end have one.
    ASSERT_EQ(frames.size(), 33u);
    for (auto& f : frames) {
        // The circle's centre is at height radius and z = 0. The sideways shift along x is left
        // out, because it turns the loop into a spiral without changing its circle seen from the
        // side.
        glm::vec2 fromCentre(f.position.y - radius, f.position.z);
        EXPECT_NEAR(glm::length(fromCentre), radius, 1e-3f);
        // A negative dot product means that up points against the outward direction, towards the
        // centre.
        EXPECT_LT(glm::dot(glm::vec2(f.up.y, f.up.z), fromCentre), 0.0f); // drivable side inside
    }
    EXPECT_NEAR(frames.front().position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(frames.back().position.x, shift, 1e-4f);
    EXPECT_NEAR(frames[16].position.y, 2.0f * radius, 1e-3f); // top of the loop
}

TEST(Shapes, AppendAndTransformMoveNormalsWithTheGeometry) {
    // A quarter turn about Z carries +Y to -X.
    glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0, 0, 1));
    MeshData m = shapes::transformed(shapes::plane(2, 2), turn); // up becomes -X
    for (auto& n : m.normals)
        EXPECT_NEAR(glm::distance(n, glm::vec3(-1, 0, 0)), 0.0f, 1e-5f);
    MeshData both = shapes::box({1, 1, 1});
    size_t before = both.indices.size();
    both.append(m);
    EXPECT_EQ(both.indices.size(), before + m.indices.size());
    // The appended indices must be raised by the number of vertices already in the box, so that
    // the last one refers to the last vertex of the joined mesh.
    EXPECT_EQ(both.indices.back(), uint32_t(both.positions.size() - 1));
}
