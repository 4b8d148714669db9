#pragma once
#include "content/loaders/LevelFile.h"
#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace skyramp {
class SceneObject;
}

namespace skyramp::content {

// What a track piece is made of, judged from its shape and proportions: the level file gives
// only shapes and colours, the look follows from them (docs/art-direction.md).
enum class PieceSurface {
    Road,     // ribbons, loops and deck tops: asphalt with markings
    Deck,     // the slab under a deck top: cast concrete
    Plaza,    // wide flat areas (the open map's ground): concrete slabs
    Ramp,     // painted ramp with chevrons
    Paint,    // thin markings laid on a deck
    Concrete, // pillars
    Metal,    // posts, arches, gates, blocks
    Rail,     // rails and plank lips along a road's edge: a striped barrier
    Kerb,     // low lips along a road's edge: red and white blocks
};

// Marks a piece that is the open ground the car drives on (the open map's wide plaza): the
// location's scenery gives it the location's ground texture.
class GroundSurface : public Component {};

PieceSurface surfaceOf(const LevelPiece& piece);

// A material for the surface, tinted with the piece's colour where the surface is painted.
MaterialPtr surfaceMaterial(PieceSurface surface, glm::vec4 pieceColor);

// Adds the piece's look to `o`: `solid` is the mesh its collider was made from; decks get a
// separate asphalt top laid just above it, ramps get texture coordinates across and up the slope.
void addPieceLook(SceneObject& o, const LevelPiece& piece, MeshData solid);

} // namespace skyramp::content
