/*
 * Drapes a disc mesh over a list of triangles. bodySurface flattens the meshes under an object
 * into corner triples in that object's space; paintBlot probes such a list with heightAt, first at
 * the centre, then outwards along 14 rays of 3 points. Each probe starts from the height the last
 * one found, so the order along a ray matters. The centre must be in the same space as the
 * triangles. A probe scans the whole list, and a blot makes up to 43 of them.
 */
#include "content/builders/PaintBlot.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <optional>

#include "platform/engine/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace skyramp::content {

namespace {

constexpr int kRings = 3;
constexpr int kSegments = 14;
// A step down larger than this between neighbouring points is the surface's edge.
constexpr float kEdgeDrop = 0.12f;

// Height of the highest triangle straight under (x, z), at most `ceiling`.
std::optional<float> heightAt(const std::vector<glm::vec3>& tris, float x, float z, float ceiling) {
    std::optional<float> top;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const glm::vec3 &a = tris[i], &b = tris[i + 1], &c = tris[i + 2];
        // Twice the signed area seen from above. An upright triangle gives about 0 and is skipped,
        // as u and v would divide by it.
        const float d = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        if (std::abs(d) < 1e-9f)
            continue;
        const float u = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / d;
        const float v = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / d;
        if (u < 0.0f || v < 0.0f || u + v > 1.0f)
            continue;
        const float y = a.y + u * (b.y - a.y) + v * (c.y - a.y);
        if (y <= ceiling && (!top || y > *top))
            top = y;
    }
    return top;
}

} // namespace

std::vector<glm::vec3> bodySurface(const SceneObject& body) {
    std::vector<glm::vec3> out;
    const glm::mat4 toBody = glm::inverse(body.localToWorld());
    for (MeshRenderer* r : body.getComponentsInChildren<MeshRenderer>(true)) {
        if (!r->mesh || !r->drawnInView)
            continue;
        const glm::mat4 m = toBody * r->gameObject().localToWorld();
        const MeshData& d = r->mesh->data();
        for (uint32_t index : d.indices)
            out.push_back(glm::vec3(m * glm::vec4(d.positions[index], 1.0f)));
    }
    return out;
}

MeshData paintBlot(const std::vector<glm::vec3>& surface, glm::vec3 centre, float radius, float lift) {
    MeshData mesh;
    // With no surface under the centre, the hub ends up at centre.y itself.
    const float middle = heightAt(surface, centre.x, centre.z, centre.y).value_or(centre.y - lift);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const uint32_t hub = mesh.addVertex({centre.x, middle + lift, centre.z}, up, {0.5f, 0.5f});
    // Rays out from the middle; each ring's point rests on the surface, or where the last one
    // did when the surface has fallen away.
    std::vector<std::vector<uint32_t>> rings(kRings);
    for (int s = 0; s < kSegments; ++s) {
        const float a = glm::two_pi<float>() * float(s) / float(kSegments);
        const glm::vec2 dir(std::cos(a), std::sin(a));
        glm::vec3 last(centre.x, middle, centre.z);
        bool stopped = false;
        for (int r = 0; r < kRings; ++r) {
            const glm::vec2 at = glm::vec2(centre.x, centre.z) + dir * radius * float(r + 1) / float(kRings);
            // The ceiling hides anything more than 0.12 above the last point. From a height of
            // 1.00, a surface at 1.10 is followed, one at 1.15 is ignored, and a drop to 0.85 ends
            // the ray.
            std::optional<float> y =
                stopped ? std::nullopt : heightAt(surface, at.x, at.y, last.y + kEdgeDrop);
            if (y && last.y - *y <= kEdgeDrop)
                last = {at.x, *y, at.y};
            else
                stopped = true;
            const glm::vec2 uv = glm::vec2(0.5f) + dir * 0.5f * float(r + 1) / float(kRings);
            rings[size_t(r)].push_back(mesh.addVertex(last + up * lift, up, uv));
        }
    }
    for (int s = 0; s < kSegments; ++s) {
        const size_t n = (size_t(s) + 1) % kSegments;
        // Fronts face up: cross(b - a, c - a) points to +Y.
        mesh.addTriangle(hub, rings[0][n], rings[0][size_t(s)]);
        for (int r = 0; r + 1 < kRings; ++r)
            mesh.addQuad(rings[size_t(r)][size_t(s)], rings[size_t(r)][n], rings[size_t(r) + 1][n],
                         rings[size_t(r) + 1][size_t(s)]);
    }
    mesh.recomputeNormals();
    return mesh;
}

} // namespace skyramp::content
