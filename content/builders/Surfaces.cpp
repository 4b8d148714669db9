/*
 * Gives a level piece its visible look: flags, shape and proportions pick a surface, the surface
 * picks texture, tint and tiling, and the result goes onto the piece's object as a mesh renderer.
 * Ramps have their texture coordinates rewritten first, and decks get a second, flat mesh on top
 * with the road material. Box surfaces are chosen by size thresholds, so resizing a box can change
 * its material.
 */
#include "content/builders/Surfaces.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shapes.h"
#include "platform/render/TextureFiles.h"

namespace skyramp::content {

namespace {

constexpr float kPlazaWidth = 40.0f;      // decks wider than this are ground, not a road
constexpr float kTileMetres = 8.0f;       // one repeat of a general-purpose texture
constexpr float kEdgeRepeatMetres = 2.0f; // one repeat of a rail's or kerb's stripes

glm::vec4 tinted(glm::vec4 color, float gain) {
    return glm::vec4(glm::min(glm::vec3(color) * gain, glm::vec3(1.0f)), color.a);
}

// The top of a box deck as its own quad with road coordinates: u across the narrower side,
// v along the longer one in road widths, as on ribbons.
MeshData deckTop(const glm::vec3& size) {
    // Needs a width above zero, since v is divided by it; surfaceOf only picks Deck when the
    // narrower side is at least 4. A deck 8 wide and 40 long gets v from 0 to 5. A square deck
    // runs along z.
    MeshData m;
    const bool alongZ = size.z >= size.x;
    const float width = alongZ ? size.x : size.z, length = alongZ ? size.z : size.x;
    // The top sits 0.015 above the slab's own upper face; at equal height the two would flicker
    // through each other.
    const float y = size.y * 0.5f + 0.015f, w = width * 0.5f, l = length * 0.5f;
    auto at = [&](float across, float along) {
        return alongZ ? glm::vec3(across, y, along) : glm::vec3(along, y, -across);
    };
    const glm::vec3 up(0, 1, 0);
    uint32_t a = m.addVertex(at(-w, -l), up, {0.0f, 0.0f});
    uint32_t b = m.addVertex(at(-w, l), up, {0.0f, length / width});
    uint32_t c = m.addVertex(at(w, l), up, {1.0f, length / width});
    uint32_t d = m.addVertex(at(w, -l), up, {1.0f, 0.0f});
    m.addQuad(a, b, c, d);
    // Swapping two indices in each triangle reverses its winding, so that the quad faces up.
    if (glm::dot(glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]), up) < 0.0f)
        std::swap(m.indices[1], m.indices[2]), std::swap(m.indices[4], m.indices[5]);
    return m;
}

// Ramp coordinates: the slope gets u across, v up the slope in ramp widths; every other face
// samples the plain painted border of the texture.
void rampCoordinates(MeshData& m, const glm::vec3& size) {
    // The floor keeps a ramp of zero width from dividing by zero.
    const float w = std::max(size.x, 0.01f);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const glm::vec3& p = m.positions[i];
        const glm::vec3& n = m.normals[i];
        // Only a face whose normal points up and towards -z counts as the slope, so the ramp has
        // to rise towards +z.
        const bool slope = n.y > 0.1f && n.z < -0.01f;
        // v is the distance from the edge at height 0 and z = -size.z / 2. On a ramp 4 wide and 4
        // long, a point 3 high at the far end is 5 away, so v is 5 / 4 = 1.25.
        m.uvs[i] = slope
                       ? glm::vec2((p.x + w * 0.5f) / w, glm::length(glm::vec2(p.y, p.z + size.z * 0.5f)) / w)
                       : glm::vec2(0.01f, (p.y + p.z) / w);
    }
}

} // namespace

// The rail and kerb flags win over any shape. The size tests at the end are reached only by boxes.
PieceSurface surfaceOf(const LevelPiece& piece) {
    if (piece.rail)
        return PieceSurface::Rail;
    if (piece.kerb)
        return PieceSurface::Kerb;
    const glm::vec3& s = piece.size;
    switch (piece.shape) {
    case LevelPiece::Shape::Road:
    case LevelPiece::Shape::Loop:
        return PieceSurface::Road;
    case LevelPiece::Shape::Ribbon:
        return piece.drivable ? PieceSurface::Road : PieceSurface::Metal;
    case LevelPiece::Shape::Ramp:
        return PieceSurface::Ramp;
    case LevelPiece::Shape::Cylinder:
        // A cylinder 1 wide and 4 tall is a pillar; at exactly 3 tall it is still metal.
        return s.y > s.x * 3.0f ? PieceSurface::Concrete : PieceSurface::Metal;
    case LevelPiece::Shape::Sphere:
        return PieceSurface::Metal;
    case LevelPiece::Shape::Box:
        break;
    }
    // The thinnest boxes are taken out first, or a wide marking would pass for a plaza or deck. At
    // 1 high, 50 by 60 is a plaza, 10 by 60 a deck, and 3 by 60 metal; at 3 high, all of them are
    // metal.
    const float narrow = std::min(s.x, s.z);
    if (s.y <= 0.1f)
        return PieceSurface::Paint;
    if (s.y <= 2.5f && narrow >= kPlazaWidth)
        return PieceSurface::Plaza;
    if (s.y <= 2.5f && narrow >= 4.0f && std::max(s.x, s.z) >= narrow)
        return PieceSurface::Deck;
    return PieceSurface::Metal;
}

MaterialPtr surfaceMaterial(PieceSurface surface, glm::vec4 pieceColor) {
    // White leaves a texture's own colours unchanged, which is what roads and kerbs keep.
    auto m = makeMaterial(glm::vec4(1.0f));
    switch (surface) {
    case PieceSurface::Road:
        m->texture = textures::surface("asphalt");
        break;
    case PieceSurface::Deck:
        m->texture = textures::surface("concrete");
        m->color = glm::vec4(0.95f, 0.93f, 0.9f, 1.0f);
        m->tiling = glm::vec2(4.0f / kTileMetres);
        break;
    case PieceSurface::Plaza:
        m->texture = textures::surface("concrete");
        // Mixing towards white before the gain keeps only a hint of the piece's colour: a channel
        // of 0.5 becomes 0.8, then 0.88.
        m->color = tinted(glm::mix(pieceColor, glm::vec4(1.0f), 0.6f), 1.1f);
        m->tiling = glm::vec2(4.0f / kTileMetres);
        break;
    case PieceSurface::Ramp:
        m->texture = textures::surface("ramp");
        m->color = tinted(pieceColor, 1.05f);
        break;
    case PieceSurface::Paint:
        m->texture = textures::surface("concrete");
        m->color = tinted(pieceColor, 1.4f);
        m->tiling = glm::vec2(0.25f);
        break;
    case PieceSurface::Concrete:
        m->texture = textures::surface("concrete");
        m->color = tinted(glm::mix(pieceColor, glm::vec4(1.0f), 0.5f), 1.2f);
        m->tiling = glm::vec2(4.0f / kTileMetres);
        break;
    case PieceSurface::Metal:
        m->texture = textures::surface("metal");
        m->color = tinted(pieceColor, 1.3f);
        m->tiling = glm::vec2(4.0f / 2.0f);
        break;
    case PieceSurface::Rail:
        m->texture = textures::surface("barrier");
        m->color = tinted(glm::mix(pieceColor, glm::vec4(1.0f), 0.5f), 1.05f);
        break;
    case PieceSurface::Kerb:
        m->texture = textures::surface("kerb");
        break;
    }
    return m;
}

// `solid` is taken by value because ramp coordinates are written into it and it is then moved into
// the mesh.
void addPieceLook(SceneObject& o, const LevelPiece& piece, MeshData solid) {
    const PieceSurface surface = surfaceOf(piece);
    if (surface == PieceSurface::Ramp)
        rampCoordinates(solid, piece.size);
    // Each piece gets a material of its own, so the tiling and mirror set below do not spread to
    // other pieces. For an edge ribbon 0.2 wide, two metres are ten widths, so a tiling of 0.2 / 2
    // = 0.1 gives one repeat.
    MaterialPtr look = surfaceMaterial(surface, piece.color);
    // Edge ribbons count along them in their own widths: one picture every two metres.
    if (surface == PieceSurface::Rail || surface == PieceSurface::Kerb)
        look->tiling = glm::vec2(1.0f, std::max(piece.width, 0.05f) / kEdgeRepeatMetres);
    auto* renderer = o.addComponent<MeshRenderer>(makeMesh(std::move(solid)), look);
    if (surface == PieceSurface::Plaza) {
        o.addComponent<GroundSurface>();
        renderer->castShadows = false; // the ground only takes shadows: nothing stands under it
    }
    if (surface == PieceSurface::Deck) {
        // `look` now points at the asphalt, so the mirror setting after this block goes to the
        // deck's top and not to its slab.
        look = surfaceMaterial(PieceSurface::Road, piece.color);
        addMeshObject(o, "Surface", makeMesh(deckTop(piece.size)), look)
            .getComponent<MeshRenderer>()
            ->castShadows = false;
    }
    look->mirror = piece.mirror; // on the top the car drives on
}

} // namespace skyramp::content
