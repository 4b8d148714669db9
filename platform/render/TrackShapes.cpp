/*
 * Sweeps a flat cross-section along a list of frames to make road meshes. roadFrames and
 * loopFrames work out position, right and up for each cross-section, and ribbon joins neighbouring
 * ones with quads; road and loop chain the two steps. Frames follow right = up × tangent and up =
 * tangent × right, so travel along +Z with up +Y has its right at +X. ribbon's corner order relies
 * on this to make faces point outwards.
 */
#include "platform/render/TrackShapes.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtx/rotate_vector.hpp>

#include "platform/render/Shapes.h"

namespace skyramp::shapes {

MeshData ribbon(const std::vector<RibbonFrame>& frames, float width, float thickness) {
    MeshData data;
    // A single frame spans no length, so the mesh stays empty. `width` must not be zero, as it
    // divides the distances below.
    if (frames.size() < 2)
        return data;
    float half = width * 0.5f;
    float along = 0.0f;
    std::vector<float> v(frames.size(), 0.0f);
    for (size_t i = 1; i < frames.size(); ++i) {
        // Dividing by the width keeps texture squares square: frames 4 apart on a road 8 wide get
        // v = 0, 0.5, 1.
        along += glm::length(frames[i].position - frames[i - 1].position) / width;
        v[i] = along;
    }
    // Smooth top surface: one vertex pair per frame.
    uint32_t top = uint32_t(data.vertexCount());
    for (size_t i = 0; i < frames.size(); ++i) {
        const RibbonFrame& f = frames[i];
        data.addVertex(f.position - f.right * half, f.up, {0.0f, v[i]});
        data.addVertex(f.position + f.right * half, f.up, {1.0f, v[i]});
    }
    for (uint32_t i = 0; i + 1 < frames.size(); ++i) {
        // Frame i owns vertices 2i (left) and 2i + 1 (right). The order l0, l1, r1, r0 runs
        // counter-clockwise seen from above.
        uint32_t l0 = top + 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        data.addQuad(l0, l1, r1, r0);
    }
    if (thickness <= 0.0f)
        return data;
    // Underside and the two edges, each with its own normals so the slab reads as solid.
    struct Side {
        float across0, down0, across1, down1; // edge from (across0, down0) to (across1, down1)
    };
    // Underside, right edge, left edge. The from and to ends are ordered so that a0, b0, b1, a1
    // runs counter-clockwise seen from outside; swapping them would turn the face inwards.
    const Side sides[3] = {{-1, 1, 1, 1}, {1, 1, 1, 0}, {-1, 0, -1, 1}};
    for (const Side& s : sides) {
        uint32_t base = uint32_t(data.vertexCount());
        for (size_t i = 0; i < frames.size(); ++i) {
            const RibbonFrame& f = frames[i];
            glm::vec3 a = f.position + f.right * (half * s.across0) - f.up * (thickness * s.down0);
            glm::vec3 b = f.position + f.right * (half * s.across1) - f.up * (thickness * s.down1);
            // Equal depths at both ends mean the underside; otherwise across0 is 1 or -1 and picks
            // the side the edge faces.
            glm::vec3 n = s.down0 == s.down1 ? -f.up : f.right * s.across0;
            data.addVertex(a, n, {0.0f, v[i]});
            data.addVertex(b, n, {1.0f, v[i]});
        }
        for (uint32_t i = 0; i + 1 < frames.size(); ++i) {
            uint32_t a0 = base + 2 * i, b0 = a0 + 1, a1 = a0 + 2, b1 = a0 + 3;
            data.addQuad(a0, b0, b1, a1);
        }
    }
    return data;
}

std::vector<RibbonFrame> roadFrames(const std::vector<glm::vec3>& path,
                                    const std::vector<float>& bankDegrees) {
    std::vector<RibbonFrame> frames;
    if (path.size() < 2)
        return frames;
    for (size_t i = 0; i < path.size(); ++i) {
        // Inner points take the direction between their two neighbours, the ends that of their one
        // segment. Those points must differ, and the direction must not be vertical, or normalize
        // gets a zero vector.
        glm::vec3 ahead = path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0];
        glm::vec3 tangent = glm::normalize(ahead);
        glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), tangent));
        // Heading along +Z with a bank of 10, right becomes about (0.98, -0.17, 0), so the right
        // edge drops.
        float bank = i < bankDegrees.size() ? bankDegrees[i] : 0.0f;
        // Positive bank lowers the right edge: turn about the direction of travel.
        right = glm::rotate(right, glm::radians(-bank), tangent);
        frames.push_back({path[i], right, glm::cross(tangent, right)});
    }
    return frames;
}

MeshData road(const std::vector<glm::vec3>& path, float width, const std::vector<float>& bankDegrees,
              float thickness) {
    return ribbon(roadFrames(path, bankDegrees), width, thickness);
}

std::vector<RibbonFrame> loopFrames(float radius, float sideShift, int segments) {
    std::vector<RibbonFrame> frames;
    // Both ends are included: `segments` pieces need segments + 1 frames, and at least one piece,
    // as u divides by it.
    for (int i = 0; i <= segments; ++i) {
        const float u = float(i) / float(segments);
        const float t = glm::two_pi<float>() * u;
        // The shift eases in and out: the ring leaves and rejoins the road heading straight.
        const float shift = sideShift * u * u * (3.0f - 2.0f * u);
        // The shift's derivative by t, not u, to match the other tangent parts; hence the division
        // by two pi. At u = 0.25 with radius 10 and sideShift 4, the shift is 0.625 and the
        // position (0.625, 10, 10).
        const float shiftRate = sideShift * 6.0f * u * (1.0f - u) / glm::two_pi<float>();
        glm::vec3 position(shift, radius - radius * std::cos(t), radius * std::sin(t));
        glm::vec3 up(0.0f, std::cos(t), -std::sin(t)); // towards the centre of the circle
        glm::vec3 tangent = glm::normalize(glm::vec3(shiftRate, radius * std::sin(t), radius * std::cos(t)));
        glm::vec3 right = glm::normalize(glm::cross(up, tangent));
        frames.push_back({position, right, glm::normalize(glm::cross(tangent, right))});
    }
    return frames;
}

MeshData loop(float radius, float width, float sideShift, int segments, float thickness) {
    return ribbon(loopFrames(radius, sideShift, segments), width, thickness);
}

} // namespace skyramp::shapes
