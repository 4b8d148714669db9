/*
 * Builds meshes from flat pieces or from rings of vertices placed by angle. The box, wedge and
 * plane go through addFlatQuad() and addFlatTriangle(), which give each face its own vertices and
 * so hard edges; the cylinder's side and the sphere share vertices between neighbouring faces for
 * smooth shading. Corner order decides both the normal and the visible side, so it must be kept
 * when editing a face.
 */
#include "platform/render/Shapes.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace skyramp::shapes {

namespace {

// Planar texture coordinates in the face's own axes, so every face shows the texture upright.
glm::vec2 faceUv(const glm::vec3& p, const glm::vec3& origin, const glm::vec3& uAxis, const glm::vec3& vAxis,
                 float uvTile) {
    // Distances along the two axes, counted in tiles: a point 3 units along uAxis with uvTile 2
    // gets u = 1.5.
    return glm::vec2(glm::dot(p - origin, uAxis), glm::dot(p - origin, vAxis)) / uvTile;
}

} // namespace

// The corners must not coincide or lie on one line, because normalizing a zero vector gives no
// usable normal. Texture u runs from a towards b.
void addFlatTriangle(MeshData& data, glm::vec3 a, glm::vec3 b, glm::vec3 c, float uvTile) {
    glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    glm::vec3 u = glm::normalize(b - a), v = glm::cross(n, u);
    uint32_t ia = data.addVertex(a, n, faceUv(a, a, u, v, uvTile));
    uint32_t ib = data.addVertex(b, n, faceUv(b, a, u, v, uvTile));
    uint32_t ic = data.addVertex(c, n, faceUv(c, a, u, v, uvTile));
    data.addTriangle(ia, ib, ic);
}

// The normal comes from a, b and c alone, so d has to lie in their plane. Corners go around the
// edge, with a at texture coordinate (0, 0).
void addFlatQuad(MeshData& data, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, float uvTile) {
    glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    glm::vec3 u = glm::normalize(b - a), v = glm::cross(n, u);
    uint32_t i[4];
    const glm::vec3 corners[4] = {a, b, c, d};
    for (int k = 0; k < 4; ++k)
        i[k] = data.addVertex(corners[k], n, faceUv(corners[k], a, u, v, uvTile));
    data.addQuad(i[0], i[1], i[2], i[3]);
}

MeshData box(const glm::vec3& size, float uvTile) {
    MeshData data;
    glm::vec3 h = size * 0.5f;
    // Each face as (normal, u, v) with cross(u, v) = normal.
    const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    // The cross product rule makes the corner order below face outwards. For size (2, 4, 6) the +X
    // face has c = (1, 0, 0), u = (0, 2, 0) and v = (0, 0, 3), so its first corner is (1, -2, -3).
    const glm::vec3 faces[6][3] = {{X, Y, Z}, {-X, Z, Y}, {Y, Z, X}, {-Y, X, Z}, {Z, X, Y}, {-Z, Y, X}};
    for (const auto& f : faces) {
        glm::vec3 c = f[0] * h, u = f[1] * h, v = f[2] * h;
        addFlatQuad(data, c - u - v, c + u - v, c + u + v, c - u + v, uvTile);
    }
    return data;
}

MeshData wedge(float width, float height, float length, float uvTile) {
    MeshData data;
    float w = width * 0.5f, l = length * 0.5f;
    // A and B form the low edge at -Z, C and D the base of the tall end, E and F its top.
    glm::vec3 A(-w, 0, -l), B(w, 0, -l), C(w, 0, l), D(-w, 0, l), E(w, height, l), F(-w, height, l);
    // Going from A to F first makes the normal point up and towards -Z, and runs texture u up the
    // slope, measured along its surface.
    addFlatQuad(data, A, F, E, B, uvTile); // the slope
    addFlatQuad(data, A, B, C, D, uvTile); // underside
    addFlatQuad(data, D, C, E, F, uvTile); // the tall end
    addFlatTriangle(data, B, E, C, uvTile);
    addFlatTriangle(data, A, D, F, uvTile);
    return data;
}

MeshData cylinder(float radius, float height, int segments, float uvTile) {
    MeshData data;
    float h = height * 0.5f;
    float around = glm::two_pi<float>() * radius / uvTile;
    // One column more than there are segments: the last repeats the first position but carries u =
    // around instead of 0, so the texture does not run backwards across the seam.
    for (int i = 0; i <= segments; ++i) {
        float a = glm::two_pi<float>() * float(i) / float(segments);
        glm::vec3 n(std::cos(a), 0.0f, std::sin(a));
        float u = around * float(i) / float(segments);
        data.addVertex(n * radius + glm::vec3(0, -h, 0), n, {u, 0.0f});
        data.addVertex(n * radius + glm::vec3(0, h, 0), n, {u, height / uvTile});
    }
    for (int i = 0; i < segments; ++i) {
        // Columns are stored as bottom, top pairs: segment 2 uses vertices 4 and 5 with 6 and 7.
        uint32_t b0 = uint32_t(2 * i), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        data.addQuad(b0, t0, t1, b1);
    }
    // The caps need vertices of their own because their normals point along Y. Their texture
    // coordinates fit the disc into 0..1 whatever uvTile is.
    for (float side : {1.0f, -1.0f}) {
        glm::vec3 n(0, side, 0);
        uint32_t centre = data.addVertex(n * h, n, {0.5f, 0.5f});
        // Read after the centre is added, so it is the index of the first rim vertex.
        uint32_t first = uint32_t(data.vertexCount());
        for (int i = 0; i <= segments; ++i) {
            float a = glm::two_pi<float>() * float(i) / float(segments);
            glm::vec2 c(std::cos(a), std::sin(a));
            data.addVertex(glm::vec3(c.x * radius, side * h, c.y * radius), n, c * 0.5f + 0.5f);
        }
        for (int i = 0; i < segments; ++i) {
            uint32_t p0 = first + uint32_t(i), p1 = p0 + 1;
            // Rising angles turn from +X to +Z, which is clockwise seen from above, so the top cap
            // swaps the rim vertices to face up.
            if (side > 0)
                data.addTriangle(centre, p1, p0);
            else
                data.addTriangle(centre, p0, p1);
        }
    }
    return data;
}

MeshData sphere(float radius, int rings, int segments) {
    MeshData data;
    // Rows run from the +Y pole to the -Y pole, each with a repeated seam vertex at the end.
    for (int j = 0; j <= rings; ++j) {
        float theta = glm::pi<float>() * float(j) / float(rings);
        for (int i = 0; i <= segments; ++i) {
            float phi = glm::two_pi<float>() * float(i) / float(segments);
            glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            data.addVertex(n * radius, n, {float(i) / float(segments), float(j) / float(rings)});
        }
    }
    // Rows hold segments + 1 vertices: with 12 segments, row 2, column 3 is vertex 29.
    auto at = [&](int j, int i) { return uint32_t(j * (segments + 1) + i); };
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            // At a pole a whole row shares one position, so one of the two triangles has no area
            // and is skipped. The defaults of 8 rings and 12 segments leave 2 * 12 * 7 = 168
            // triangles.
            uint32_t a = at(j + 1, i), b = at(j, i), c = at(j, i + 1), d = at(j + 1, i + 1);
            if (j > 0)
                data.addTriangle(a, b, c); // degenerate at the top pole
            if (j + 1 < rings)
                data.addTriangle(a, c, d); // degenerate at the bottom pole
        }
    return data;
}

MeshData plane(float sizeX, float sizeZ, float uvTile) {
    MeshData data;
    float x = sizeX * 0.5f, z = sizeZ * 0.5f;
    // Going along +Z before +X makes the normal +Y; texture u therefore follows Z and v follows X.
    addFlatQuad(data, {-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, uvTile);
    return data;
}

MeshData transformed(const MeshData& data, const glm::mat4& transform) {
    MeshData out;
    out.append(data, transform);
    return out;
}

} // namespace skyramp::shapes
