#include "content/builders/Scenery.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shapes.h"
#include "platform/render/Sky.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/TextureFiles.h"
#include "vehicle/DustySurface.h"

namespace skyramp::content {

namespace {

// Open ground repeats its picture every 32 m: its patches still read from a deck high above,
// where a smaller repeat blends into one flat colour.
constexpr float kOpenGroundTiling = 4.0f / 32.0f;

// Footprint of a track piece on the ground plane.
struct Rect {
    glm::vec2 min, max;
    float distanceTo(glm::vec2 p) const {
        // Inside the rectangle both differences are negative, so the distance is 0. For a
        // rectangle from 0 to 10 on both axes and p = (13, 14), d is (3, 4) and the result 5.
        glm::vec2 d = glm::max(glm::max(min - p, p - max), glm::vec2(0.0f));
        return glm::length(d);
    }
};

// Scenery is merged per look within square cells of this size, eight by eight cells to a mesh
// (StaticBatch): few draw calls for what the camera sees, while the cells behind it, beyond the
// draw distance or outside the sun's shadow box cost almost nothing, and far blocks go out whole.
constexpr float kCellSize = 100.0f;
constexpr int kCellsPerBlock = 8;

// The scenery of one location while it is put together: one mesh per material and cell, and
// boxes for the colliders of whatever stands on drivable ground.
class Kit {
public:
    Kit(std::vector<Rect> keepOut, float ground, bool solid)
        : keepOut_(std::move(keepOut)), ground_(ground), solid_(solid) {}

    void material(const std::string& name, const char* texture, glm::vec4 color, float tiling = 1.0f) {
        auto m = makeMaterial(color);
        m->texture = textures::surface(texture);
        m->tiling = glm::vec2(tiling);
        materials_[name] = m;
    }
    // Gives a null pointer for a name not registered yet, so material() must come first.
    MaterialPtr& materialNamed(const std::string& name) { return materials_[name]; }

    // A thing placed at `at`: merged into the cell it stands in.
    void add(const std::string& material, const MeshData& shape, const glm::mat4& at) {
        // The set pieces' walls are kept apart from the location's own buildings.
        cells_.add(material, materials_[material], shape, at, castsShadow(material),
                   material.rfind("zoneWall", 0) == 0 ? material : std::string());
    }
    // Something that spans the whole area (ground, river, streets, mist): one mesh of its own.
    void addAcross(const std::string& material, const MeshData& shape, const glm::mat4& at) {
        across_[material].append(shape, at);
    }
    // A collider box standing on the ground, for the open map.
    void block(glm::vec2 at, glm::vec3 size, float turn = 0.0f) {
        if (solid_)
            blocks_.push_back({glm::vec3(at.x, ground_ + size.y * 0.5f, at.y), size, turn});
    }

    // Whether a thing of this radius can stand at p: off the track with room to spare.
    bool clear(glm::vec2 p, float radius, float margin) const {
        for (const Rect& r : keepOut_)
            if (r.distanceTo(p) < radius + margin)
                return false;
        return true;
    }
    float ground() const { return ground_; }
    bool solid() const { return solid_; } // the ground is drivable (the open map)

    void finish(SceneObject& parent) {
        for (auto& [name, mesh] : across_) {
            if (mesh.indices.empty())
                continue;
            MeshPtr merged = makeMesh(std::move(mesh));
            merged->keepOnlyOnGpu(); // its colliders are the boxes below
            auto& r = *addMeshObject(parent, name, merged, materials_[name]).getComponent<MeshRenderer>();
            r.castShadows = castsShadow(name);
        }
        for (MeshRenderer* r : cells_.finish(parent))
            r->mesh->keepOnlyOnGpu(); // drawn only: the colliders are the boxes below
        for (size_t i = 0; i < blocks_.size(); ++i) {
            SceneObject& o = parent.createChild("Solid" + std::to_string(i + 1));
            o.setLocalPosition(blocks_[i].centre);
            o.setLocalEulerAngles({0.0f, blocks_[i].turn, 0.0f});
            o.addComponent<BoxCollider>()->setSize(blocks_[i].size);
        }
    }

private:
    struct Block {
        glm::vec3 centre, size;
        float turn;
    };
    // What lies flat on the ground casts nothing worth its draw.
    static bool castsShadow(const std::string& material) {
        return material != "ground" && material != "water" && material != "mist" && material != "street";
    }
    std::vector<Rect> keepOut_;
    float ground_;
    bool solid_;
    std::map<std::string, MaterialPtr> materials_;
    StaticBatch cells_{kCellSize, kCellsPerBlock};
    std::map<std::string, MeshData> across_;
    std::vector<Block> blocks_;
};

// The scale acts first, then the turn about the vertical, then the move, so the scale follows the
// shape's own axes.
glm::mat4 placeAt(glm::vec3 p, float turnDegrees = 0.0f, glm::vec3 scale = glm::vec3(1.0f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
    m = glm::rotate(m, glm::radians(turnDegrees), glm::vec3(0, 1, 0));
    return glm::scale(m, scale);
}

// Scenery stands on a jittered grid over the area around the track.
struct Area {
    glm::vec2 min, max;
};

template <typename Place> void scatter(const Area& area, float cell, std::mt19937& rng, Place place) {
    std::uniform_real_distribution<float> jitter(-0.35f, 0.35f);
    for (float z = area.min.y; z <= area.max.y; z += cell)
        for (float x = area.min.x; x <= area.max.x; x += cell) {
            // Drawn in a fixed order: arguments of one call are evaluated in an order each
            // compiler picks, and the browser build's compiler picks another.
            const float dz = jitter(rng);
            const float dx = jitter(rng);
            place(glm::vec2(x + dx * cell, z + dz * cell));
        }
}

float uniform(std::mt19937& rng, float a, float b) {
    return std::uniform_real_distribution<float>(a, b)(rng);
}

// --- the four locations ------------------------------------------------------------------

void tree(Kit& kit, glm::vec2 p, float height, float crown, std::mt19937& rng) {
    const float g = kit.ground();
    // The shapes are centred on their origin, hence the half height that stands them on the
    // ground.
    kit.add("bark", shapes::cylinder(crown * 0.12f, height, 8, 2.0f), placeAt({p.x, g + height * 0.5f, p.y}));
    for (int i = 0; i < 3; ++i) {
        // Three flattened balls, rising and shrinking. With height 10 and crown 5 they sit 9,
        // 10.25 and 11.5 over the ground, with radii 5, 4 and 3.
        glm::vec3 c(p.x + uniform(rng, -0.4f, 0.4f) * crown,
                    g + height - crown * 0.2f + float(i) * crown * 0.25f,
                    p.y + uniform(rng, -0.4f, 0.4f) * crown);
        float r = crown * (1.0f - 0.2f * float(i));
        kit.add("leaves", shapes::sphere(1.0f, 5, 8), placeAt(c, uniform(rng, 0, 360), {r, r * 0.7f, r}));
    }
    // The box covers the trunk and leaves the crown out: it is 1.5 wide for a crown of 5.
    kit.block(p, {crown * 0.3f, height, crown * 0.3f});
}

void palm(Kit& kit, glm::vec2 p, float height, std::mt19937& rng) {
    const float g = kit.ground();
    kit.add("bark", shapes::cylinder(0.35f, height, 6, 2.0f), placeAt({p.x, g + height * 0.5f, p.y}));
    const float turn0 = uniform(rng, 0, 360);
    for (int i = 0; i < 7; ++i) {
        // A frond is turned about the trunk by its share of the circle, about 51 degrees, then
        // tilted, then pushed out along its own length by half of it (2.6 of 5.2). In this order
        // its inner end stays at the trunk's top.
        glm::mat4 m = placeAt({p.x, g + height, p.y}, turn0 + float(i) * 360.0f / 7.0f);
        m = glm::rotate(m, glm::radians(25.0f), glm::vec3(1, 0, 0)); // fronds droop outwards
        m = glm::translate(m, glm::vec3(0.0f, 0.0f, 2.6f));
        kit.add("fronds", shapes::box({1.4f, 0.12f, 5.2f}, 2.0f), m);
    }
    kit.block(p, {0.8f, height, 0.8f});
}

void newYork(Kit& kit, const Area& area, float trackTop, std::mt19937& rng) {
    kit.material("ground", "concrete", {0.82f, 0.82f, 0.84f, 1}, 0.5f);
    kit.material("windows", "windows", {1, 1, 1, 1}, 1.0f);
    kit.material("windowsRed", "windows", {1.0f, 0.72f, 0.6f, 1}, 1.0f);
    kit.material("windowsDark", "windows", {0.75f, 0.78f, 0.85f, 1}, 1.0f);
    kit.material("bark", "bark", {1, 1, 1, 1}, 1.0f);
    kit.material("leaves", "leaves", {1.1f, 1.15f, 0.9f, 1}, 2.0f);
    kit.material("glass", "glass", {0.95f, 1, 1, 1}, 1.0f);
    kit.material("roof", "concrete", {0.55f, 0.55f, 0.58f, 1}, 0.25f);
    kit.material("street", "asphalt", {0.9f, 0.9f, 0.9f, 1}, 1.0f);
    const float block = 44.0f;
    const float g = kit.ground();
    scatter(area, block, rng, [&](glm::vec2 p) {
        const float w = uniform(rng, 18.0f, 30.0f), d = uniform(rng, 18.0f, 30.0f);
        if (!kit.clear(p, std::max(w, d) * 0.6f, 48.0f)) {
            if (kit.clear(p, 6.0f, 20.0f)) {
                const float crown = uniform(rng, 3.0f, 5.0f); // street trees
                tree(kit, p, uniform(rng, 6.0f, 10.0f), crown, rng);
            }
            return;
        }
        const float h = std::max(20.0f, trackTop - g + uniform(rng, -25.0f, 70.0f));
        const float pick = uniform(rng, 0, 1);
        const char* facade = pick < 0.3f    ? "windows"
                             : pick < 0.55f ? "windowsRed"
                             : pick < 0.8f  ? "windowsDark"
                                            : "glass";
        kit.add(facade, shapes::box({w, h, d}, 24.0f), placeAt({p.x, g + h * 0.5f, p.y}));
        kit.add("roof", shapes::box({w + 1.0f, 1.5f, d + 1.0f}, 4.0f), placeAt({p.x, g + h + 0.75f, p.y}));
        if (uniform(rng, 0, 1) < 0.35f) { // a setback tower on top
            const float h2 = uniform(rng, 10.0f, 30.0f);
            kit.add(facade, shapes::box({w * 0.6f, h2, d * 0.6f}, 24.0f),
                    placeAt({p.x, g + h + h2 * 0.5f, p.y}));
        }
        kit.block(p, {w, h, d});
    });
    // Streets between the blocks, one texture repeat per street width; on drivable ground they
    // lie just under the roads, which cross them.
    const float streetAt = kit.solid() ? -0.03f : 0.05f;
    for (float x = area.min.x - block * 0.5f; x <= area.max.x; x += block)
        kit.addAcross("street",
                      shapes::transformed(shapes::plane(12.0f, area.max.y - area.min.y + block, 12.0f),
                                          glm::mat4(1.0f)),
                      placeAt({x, g + streetAt, (area.min.y + area.max.y) * 0.5f}));
}

void amazon(Kit& kit, const Area& area, std::mt19937& rng) {
    kit.material("ground", "jungle", {1, 1, 1, 1}, kOpenGroundTiling);
    kit.material("bark", "bark", {1, 1, 1, 1}, 1.0f);
    kit.material("leaves", "leaves", {1, 1, 1, 1}, 2.0f);
    kit.material("water", "water", {1, 1, 1, 1}, 0.08f);
    kit.material("mist", "concrete", {0.92f, 0.97f, 0.94f, 0.28f}, 0.05f);
    kit.materialNamed("mist")->transparent = true;
    kit.materialNamed("mist")->shading = Material::Shading::Unlit;
    kit.materialNamed("mist")->doubleSided = true;
    const float g = kit.ground();
    // A river winding across the area, under the track. Not on drivable ground: there it would
    // lie over the roads, and the open map's avenue would run through water.
    const float riverX = (area.min.x + area.max.x) * 0.5f + uniform(rng, -40.0f, 40.0f);
    const float riverWidth = kit.solid() ? 0.0f : 36.0f;
    if (riverWidth > 0.0f) {
        MeshData river;
        const float length = area.max.y - area.min.y + 400.0f;
        river.append(shapes::plane(riverWidth, length, 12.0f),
                     placeAt({riverX, g + 0.1f, (area.min.y + area.max.y) * 0.5f}, 8.0f));
        kit.addAcross("water", river, glm::mat4(1.0f));
    }
    scatter(area, 16.0f, rng, [&](glm::vec2 p) {
        if (std::abs(p.x - riverX) < riverWidth * 0.7f || !kit.clear(p, 6.0f, 6.0f))
            return;
        const float crown = uniform(rng, 5.0f, 9.0f);
        tree(kit, p, uniform(rng, 16.0f, 34.0f), crown, rng);
    });
    // Mist lying over the canopy.
    for (int i = 0; i < 3; ++i)
        kit.addAcross(
            "mist", shapes::plane(area.max.x - area.min.x + 200.0f, area.max.y - area.min.y + 200.0f, 50.0f),
            placeAt({(area.min.x + area.max.x) * 0.5f, g + 14.0f + float(i) * 9.0f,
                     (area.min.y + area.max.y) * 0.5f},
                    float(i) * 30.0f));
}

void dubai(Kit& kit, const Area& area, float trackTop, std::mt19937& rng) {
    kit.material("ground", "sand", {1, 1, 1, 1}, kOpenGroundTiling);
    kit.material("dunes", "sand", {1, 0.97f, 0.94f, 1}, 4.0f);
    kit.material("glass", "glass", {1, 1, 1, 1}, 1.0f);
    kit.material("glassGold", "glass", {1.0f, 0.86f, 0.62f, 1}, 1.0f);
    kit.material("bark", "bark", {1.1f, 1.0f, 0.85f, 1}, 1.0f);
    kit.material("fronds", "leaves", {0.9f, 1.05f, 0.7f, 1}, 1.0f);
    const float g = kit.ground();
    scatter(area, 70.0f, rng, [&](glm::vec2 p) {
        if (!kit.clear(p, 30.0f, 4.0f))
            return;
        const float w = uniform(rng, 40.0f, 90.0f), h = uniform(rng, 5.0f, 14.0f);
        kit.add("dunes", shapes::sphere(1.0f, 6, 12),
                placeAt({p.x, g - h * 0.3f, p.y}, uniform(rng, 0, 180), {w * 0.5f, h, w * 0.3f}));
    });
    scatter(area, 90.0f, rng, [&](glm::vec2 p) {
        const float w = uniform(rng, 16.0f, 26.0f);
        if (!kit.clear(p, w, 45.0f))
            return;
        const float h = std::max(40.0f, trackTop - g + uniform(rng, 20.0f, 140.0f));
        const char* look = uniform(rng, 0, 1) < 0.3f ? "glassGold" : "glass";
        const float turn = uniform(rng, 0, 90);
        // Tapering tiers and a spire.
        float base = g, size = w, tier = h * 0.55f;
        for (int i = 0; i < 3; ++i) {
            kit.add(look, shapes::box({size, tier, size * 0.8f}, 24.0f),
                    placeAt({p.x, base + tier * 0.5f, p.y}, turn));
            base += tier;
            size *= 0.72f;
            tier *= 0.5f;
        }
        kit.add(look, shapes::cylinder(0.6f, h * 0.25f, 6, 4.0f), placeAt({p.x, base + h * 0.125f, p.y}));
        kit.block(p, {w, h, w * 0.8f}, turn);
    });
    scatter(area, 24.0f, rng, [&](glm::vec2 p) {
        if (uniform(rng, 0, 1) < 0.3f || !kit.clear(p, 3.0f, 5.0f))
            return;
        palm(kit, p, uniform(rng, 7.0f, 12.0f), rng);
    });
}

void uk(Kit& kit, const Area& area, std::mt19937& rng) {
    kit.material("ground", "grass", {1, 1, 1, 1}, kOpenGroundTiling);
    kit.material("hills", "grass", {0.95f, 1.0f, 0.95f, 1}, 4.0f);
    kit.material("hedge", "hedge", {1, 1, 1, 1}, 1.0f);
    kit.material("brick", "brick", {1, 1, 1, 1}, 1.0f);
    kit.material("roof", "metal", {0.42f, 0.36f, 0.36f, 1}, 1.0f);
    kit.material("bark", "bark", {1, 1, 1, 1}, 1.0f);
    kit.material("leaves", "leaves", {1.05f, 1.1f, 0.95f, 1}, 2.0f);
    const float g = kit.ground();
    scatter(area, 110.0f, rng, [&](glm::vec2 p) {
        if (!kit.clear(p, 50.0f, 20.0f))
            return;
        const float w = uniform(rng, 80.0f, 160.0f), h = uniform(rng, 10.0f, 24.0f);
        kit.add("hills", shapes::sphere(1.0f, 6, 14),
                placeAt({p.x, g - h * 0.35f, p.y}, uniform(rng, 0, 180), {w * 0.5f, h, w * 0.4f}));
    });
    // Fields bounded by hedgerows.
    const float field = 60.0f;
    scatter(area, field, rng, [&](glm::vec2 p) {
        const float turn = uniform(rng, -8.0f, 8.0f);
        for (int side = 0; side < 2; ++side) {
            glm::vec2 at = p + (side ? glm::vec2(field * 0.5f, 0.0f) : glm::vec2(0.0f, field * 0.5f));
            if (!kit.clear(at, field * 0.45f, 4.0f))
                continue;
            glm::vec3 size = side ? glm::vec3(1.6f, 2.2f, field * 0.9f) : glm::vec3(field * 0.9f, 2.2f, 1.6f);
            kit.add("hedge", shapes::box(size, 3.0f), placeAt({at.x, g + 1.1f, at.y}, turn));
            kit.block(at, size, turn);
        }
    });
    scatter(area, 30.0f, rng, [&](glm::vec2 p) {
        const float pick = uniform(rng, 0, 1);
        if (pick < 0.25f || !kit.clear(p, 8.0f, 6.0f))
            return;
        if (pick < 0.7f) {
            const float crown = uniform(rng, 3.5f, 5.5f);
            tree(kit, p, uniform(rng, 7.0f, 12.0f), crown, rng);
            return;
        }
        // A brick house with a pitched roof and a chimney.
        const float w = uniform(rng, 8.0f, 12.0f), d = uniform(rng, 6.0f, 9.0f), h = uniform(rng, 5.0f, 7.0f);
        const float turn = uniform(rng, 0, 90);
        kit.add("brick", shapes::box({w, h, d}, 4.0f), placeAt({p.x, g + h * 0.5f, p.y}, turn));
        glm::mat4 roof = placeAt({p.x, g + h, p.y}, turn);
        kit.add("roof", shapes::wedge(w + 0.6f, d * 0.35f, d * 0.5f + 0.3f, 2.0f),
                glm::translate(roof, {0, 0, -d * 0.25f}));
        kit.add(
            "roof", shapes::wedge(w + 0.6f, d * 0.35f, d * 0.5f + 0.3f, 2.0f),
            glm::rotate(glm::translate(roof, {0, 0, d * 0.25f}), glm::radians(180.0f), glm::vec3(0, 1, 0)));
        kit.add("brick", shapes::box({0.8f, 2.0f, 0.8f}, 4.0f),
                glm::translate(roof, {w * 0.3f, d * 0.35f, 0}));
        kit.block(p, {w, h, d}, turn);
    });
}

// --- scenery the track asks for ---------------------------------------------------------------

// What a location builds its houses and towers of.
struct ZoneStyle {
    const char* wall;
    glm::vec4 wallColor;
    const char* wall2;
    glm::vec4 wall2Color;
    const char* roof;
    glm::vec4 roofColor;
    float wallTiling;
};

ZoneStyle zoneStyle(SkyLook::Skyline skyline) {
    switch (skyline) {
    case SkyLook::Skyline::Jungle: // timber houses with leaf thatch, a mossy stone temple
        return {"bark",   {0.95f, 0.85f, 0.7f, 1}, "concrete", {0.62f, 0.68f, 0.55f, 1},
                "leaves", {0.9f, 0.8f, 0.5f, 1},   2.0f};
    case SkyLook::Skyline::Desert: // sandstone and gold glass
        return {"sand",     {1.0f, 0.9f, 0.75f, 1},   "glass", {1.0f, 0.86f, 0.62f, 1},
                "concrete", {0.95f, 0.88f, 0.75f, 1}, 1.0f};
    case SkyLook::Skyline::Hills: // brick terraces under slate
        return {"brick", {1, 1, 1, 1}, "brick", {0.85f, 0.75f, 0.7f, 1}, "metal", {0.42f, 0.4f, 0.45f, 1},
                1.0f};
    default: // lit office windows and glass
        return {"windows", {1, 1, 1, 1}, "glass", {0.95f, 1, 1, 1}, "concrete", {0.55f, 0.55f, 0.58f, 1},
                1.0f};
    }
}

// Points every `step` metres along a path, with the direction of travel there (flat).
template <typename Visit> void along(const std::vector<glm::vec3>& path, float step, Visit visit) {
    float walked = 0.0f, next = 0.0f;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const glm::vec3 a = path[i], b = path[i + 1];
        const float length = glm::distance(a, b);
        glm::vec3 dir = b - a;
        dir.y = 0.0f;
        if (length < 1e-3f || glm::length(dir) < 1e-3f)
            continue;
        dir = glm::normalize(dir);
        for (; next < walked + length; next += step)
            visit(glm::mix(a, b, (next - walked) / length), dir);
        walked += length;
    }
}

float yawOf(glm::vec3 dir) {
    return glm::degrees(std::atan2(dir.x, dir.z));
}

// Houses shoulder to shoulder on both sides, from the ground to above the road, with a pavement
// and street lights at the road's height.
void street(Kit& kit, const SceneryZone& zone, std::mt19937& rng) {
    const float g = kit.ground();
    const float kerb = zone.width * 0.5f + 0.6f;
    along(zone.path, 4.0f, [&](glm::vec3 p, glm::vec3 dir) {
        const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), dir));
        for (float side : {-1.0f, 1.0f})
            kit.add("zonePavement", shapes::box({3.2f, 0.4f, 4.2f}, 1.0f),
                    placeAt(p + right * (side * (kerb + 1.6f)) - glm::vec3(0.0f, 0.1f, 0.0f), yawOf(dir)));
    });
    int n = 0;
    along(zone.path, 13.0f, [&](glm::vec3 p, glm::vec3 dir) {
        const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), dir));
        for (float side : {-1.0f, 1.0f}) {
            const float depth = uniform(rng, 10.0f, 16.0f), front = 12.5f;
            const float above = uniform(rng, 6.0f, 26.0f);
            const float h = p.y - g + above;
            const glm::vec3 at = p + right * (side * (kerb + 3.4f + depth * 0.5f));
            const char* wall = uniform(rng, 0, 1) < 0.6f ? "zoneWall" : "zoneWall2";
            kit.add(wall, shapes::box({depth, h, front}, 12.0f),
                    placeAt({at.x, g + h * 0.5f, at.z}, yawOf(dir)));
            kit.add("zoneRoof", shapes::box({depth + 0.6f, 0.8f, front + 0.4f}, 2.0f),
                    placeAt({at.x, g + h + 0.4f, at.z}, yawOf(dir)));
            // A shop front's awning over the pavement.
            kit.add("zoneAwning", shapes::box({1.8f, 0.2f, front * 0.7f}, 1.0f),
                    placeAt(p + right * (side * (kerb + 2.6f)) + glm::vec3(0.0f, 3.2f, 0.0f), yawOf(dir)));
            if (n % 2 == 0) {
                const glm::vec3 lamp = p + right * (side * (kerb + 0.6f));
                kit.add("zoneTrim", shapes::cylinder(0.12f, 6.0f, 6, 1.0f),
                        placeAt(lamp + glm::vec3(0, 3.0f, 0)));
                kit.add("zoneLamp", shapes::box({1.2f, 0.3f, 0.5f}, 1.0f),
                        placeAt(lamp + glm::vec3(0, 6.0f, 0) - right * (side * 0.5f), yawOf(dir)));
            }
        }
        ++n;
    });
}

// Buildings under the road: it runs over their roofs, and where the road has a gap the drop
// between two buildings shows.
void rooftops(Kit& kit, const SceneryZone& zone) {
    const float g = kit.ground();
    const float wide = zone.width + 12.0f;
    int n = 0;
    along(zone.path, 8.0f, [&](glm::vec3 p, glm::vec3 dir) {
        const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), dir));
        const float top = p.y - 0.5f; // just under the road's deck
        const float h = top - g;
        if (h < 2.0f)
            return;
        const char* wall = (n / 3) % 2 == 0 ? "zoneWall" : "zoneWall2";
        kit.add(wall, shapes::box({wide, h, 8.6f}, 12.0f), placeAt({p.x, g + h * 0.5f, p.z}, yawOf(dir)));
        kit.add("zoneRoof", shapes::box({wide + 0.4f, 0.4f, 8.8f}, 2.0f),
                placeAt({p.x, top - 0.1f, p.z}, yawOf(dir)));
        // A parapet along both roof edges: the road runs across a roof, not along the ground.
        for (float rim : {-1.0f, 1.0f}) {
            const glm::vec3 at = p + right * (rim * (wide * 0.5f - 0.3f));
            kit.add("zoneTrim", shapes::box({0.6f, 1.1f, 8.6f}, 2.0f),
                    placeAt({at.x, top + 0.55f, at.z}, yawOf(dir)));
        }
        // Roof clutter outside the rails: air-conditioning boxes, a water tank on legs.
        const float side = n % 2 == 0 ? 1.0f : -1.0f;
        const glm::vec3 edge = p + right * (side * (zone.width * 0.5f + 3.5f));
        if (n % 3 == 0)
            kit.add("zoneTrim", shapes::box({2.0f, 1.4f, 2.4f}, 1.0f),
                    placeAt(edge + glm::vec3(0, 0.2f, 0), yawOf(dir)));
        if (n % 7 == 3) {
            kit.add("zoneTank", shapes::cylinder(1.6f, 3.0f, 10, 1.0f),
                    placeAt(edge + glm::vec3(0, 3.0f, 0)));
            kit.add("zoneTrim", shapes::box({2.6f, 1.6f, 2.6f}, 1.0f), placeAt(edge + glm::vec3(0, 0.6f, 0)));
        }
        ++n;
    });
}

// A tower in the middle of a spiral, rising past its top.
void tower(Kit& kit, const SceneryZone& zone, SkyLook::Skyline skyline) {
    const float g = kit.ground();
    const float r = std::max(3.0f, zone.radius - zone.width * 0.5f - 2.5f);
    const float top = zone.top + 18.0f;
    const glm::vec3 c = zone.centre;
    switch (skyline) {
    case SkyLook::Skyline::Jungle: { // a stepped temple of mossy stone with trees on top
        float base = g, size = r * 2.0f;
        const float tier = (top - g) / 5.0f;
        for (int i = 0; i < 5; ++i) {
            kit.add("zoneWall2", shapes::box({size, tier, size}, 8.0f),
                    placeAt({c.x, base + tier * 0.5f, c.z}, 45.0f));
            base += tier;
            size *= 0.86f;
        }
        kit.add("zoneRoof", shapes::sphere(1.0f, 5, 8),
                placeAt({c.x, base + 2.0f, c.z}, 0.0f, glm::vec3(size * 0.6f, 4.0f, size * 0.6f)));
        break;
    }
    case SkyLook::Skyline::Desert: { // a glass needle with a spire
        kit.add("zoneWall2", shapes::cylinder(r, top - g, 16, 12.0f), placeAt({c.x, (g + top) * 0.5f, c.z}));
        kit.add("zoneWall2", shapes::cylinder(r * 0.6f, 14.0f, 12, 4.0f), placeAt({c.x, top + 7.0f, c.z}));
        kit.add("zoneTrim", shapes::cylinder(0.6f, 30.0f, 6, 4.0f), placeAt({c.x, top + 29.0f, c.z}));
        break;
    }
    case SkyLook::Skyline::Hills: { // a round brick keep with battlements
        kit.add("zoneWall", shapes::cylinder(r, top - g, 16, 12.0f), placeAt({c.x, (g + top) * 0.5f, c.z}));
        for (int i = 0; i < 12; i += 2) {
            const float a = glm::two_pi<float>() * float(i) / 12.0f;
            kit.add("zoneWall", shapes::box({2.0f, 2.4f, 1.2f}, 2.0f),
                    placeAt({c.x + std::sin(a) * (r - 0.6f), top + 1.2f, c.z + std::cos(a) * (r - 0.6f)},
                            glm::degrees(a)));
        }
        break;
    }
    default: { // an office tower with a setback and a mast
        kit.add("zoneWall", shapes::box({r * 1.6f, top - g, r * 1.6f}, 24.0f),
                placeAt({c.x, (g + top) * 0.5f, c.z}));
        kit.add("zoneWall2", shapes::box({r, 12.0f, r}, 8.0f), placeAt({c.x, top + 6.0f, c.z}));
        kit.add("zoneTrim", shapes::cylinder(0.4f, 24.0f, 6, 4.0f), placeAt({c.x, top + 24.0f, c.z}));
        break;
    }
    }
}

void dressZones(Kit& kit, const std::vector<SceneryZone>& zones, SkyLook::Skyline skyline,
                std::mt19937& rng) {
    if (zones.empty())
        return;
    const ZoneStyle style = zoneStyle(skyline);
    kit.material("zoneWall", style.wall, style.wallColor, style.wallTiling);
    kit.material("zoneWall2", style.wall2, style.wall2Color, style.wallTiling);
    kit.material("zoneRoof", style.roof, style.roofColor, 1.0f);
    kit.material("zonePavement", "concrete", {0.78f, 0.76f, 0.74f, 1}, 0.5f);
    kit.material("zoneTrim", "metal", {0.5f, 0.52f, 0.55f, 1}, 1.0f);
    kit.material("zoneTank", "bark", {0.8f, 0.7f, 0.6f, 1}, 1.0f);
    kit.material("zoneAwning", "concrete", {0.75f, 0.2f, 0.18f, 1}, 1.0f);
    kit.material("zoneLamp", "concrete", {1.0f, 0.95f, 0.8f, 1}, 1.0f);
    kit.materialNamed("zoneLamp")->emission = glm::vec3(0.9f, 0.85f, 0.6f);
    for (const SceneryZone& zone : zones) {
        if (zone.kind == "street")
            street(kit, zone, rng);
        else if (zone.kind == "rooftops")
            rooftops(kit, zone);
        else if (zone.kind == "tower")
            tower(kit, zone, skyline);
    }
}

SkyLook::Skyline skylineOfScene(Engine& engine) {
    MaterialPtr sky = RenderSystem::skyOf(engine);
    return sky && sky->shading == Material::Shading::Sky ? sky->sky.skyline : SkyLook::Skyline::City;
}

// The dust wheels kick up from each location's ground; hard city ground has none.
std::optional<glm::vec4> groundDust(SkyLook::Skyline skyline) {
    switch (skyline) {
    case SkyLook::Skyline::Jungle:
        return glm::vec4(0.45f, 0.36f, 0.24f, 0.5f); // dark earth
    case SkyLook::Skyline::Desert:
        return glm::vec4(0.87f, 0.76f, 0.55f, 0.55f); // sand
    case SkyLook::Skyline::Hills:
        return glm::vec4(0.56f, 0.52f, 0.34f, 0.45f); // dry earth and grass
    default:
        return std::nullopt;
    }
}

} // namespace

void LocationScenery::start() {
    update();
}

void LocationScenery::update() {
    SkyLook::Skyline skyline = skylineOfScene(engine());
    if (skyline == SkyLook::Skyline::None)
        skyline = SkyLook::Skyline::City;
    if (skyline != shown_)
        show(skyline);
    // The sun follows the sky's sun (which turns with the sky), so shadows agree with it.
    MaterialPtr sky = RenderSystem::skyOf(engine());
    DirectionalLight* sun = DirectionalLight::current(engine());
    if (sky && sun && sky->shading == Material::Shading::Sky) {
        glm::vec3 toSun = skySunDirection(*sky);
        toSun.y = std::max(toSun.y, 0.75f); // a low sun would stretch shadows over the whole view
        sun->gameObject().lookAt(sun->gameObject().position() - glm::normalize(toSun));
        sun->color = sky->sky.sunColor * 1.08f; // warm sun against the sky-tinted shade
    }
}

void LocationScenery::show(SkyLook::Skyline skyline) {
    const int index = int(skyline);
    // Built when the location is first needed and then kept, so going back to it is a matter of
    // switching sets.
    if (!sets_[index])
        sets_[index] = build(skyline);
    for (SceneObject* set : sets_)
        if (set)
            set->setActive(set == sets_[index]);
    shown_ = skyline;
    // Drivable ground takes the location's ground texture, and loose ground its dust.
    const std::optional<glm::vec4> dust = groundDust(skyline);
    // This has to follow the build, since the material comes from the new set's GroundLook child.
    for (GroundSurface* g : gameObject().getComponentsInChildren<GroundSurface>(true)) {
        auto* r = g->gameObject().getComponent<MeshRenderer>();
        auto* look = sets_[index]->findChild("GroundLook");
        if (r && look)
            if (auto* lr = look->getComponent<MeshRenderer>())
                r->material = lr->material;
        auto* loose = g->gameObject().getComponent<DustySurface>();
        // The component is added when dust is first needed; on hard ground it is merely disabled
        // and keeps its last colour.
        if (dust && !loose)
            loose = g->gameObject().addComponent<DustySurface>();
        if (loose) {
            loose->setEnabled(dust.has_value());
            loose->color = dust.value_or(loose->color);
        }
    }
}

SceneObject* LocationScenery::build(SkyLook::Skyline skyline) {
    std::vector<Rect> keepOut;
    Area area{glm::vec2(1e9f), glm::vec2(-1e9f)};
    float trackTop = groundHeight;
    if (track)
        for (MeshRenderer* r : track->getComponentsInChildren<MeshRenderer>(true)) {
            if (r->gameObject().getComponent<GroundSurface>())
                continue;
            const Bounds& b = r->mesh->bounds();
            const glm::mat4& m = r->gameObject().localToWorld();
            Rect rect{glm::vec2(1e9f), glm::vec2(-1e9f)};
            for (int i = 0; i < 8; ++i) {
                glm::vec3 c((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                            (i & 4) ? b.max.z : b.min.z);
                glm::vec3 w = glm::vec3(m * glm::vec4(c, 1.0f));
                rect.min = glm::min(rect.min, glm::vec2(w.x, w.z));
                rect.max = glm::max(rect.max, glm::vec2(w.x, w.z));
                trackTop = std::max(trackTop, w.y);
            }
            keepOut.push_back(rect);
            area.min = glm::min(area.min, rect.min);
            area.max = glm::max(area.max, rect.max);
        }
    keepOut.push_back(
        {glm::vec2(startPoint.x, startPoint.z) - 20.0f, glm::vec2(startPoint.x, startPoint.z) + 20.0f});
    if (area.min.x > area.max.x)
        area = {glm::vec2(-100.0f), glm::vec2(100.0f)};
    const float reach = 170.0f; // beyond the low quality's draw distance from the track
    area.min -= reach;
    area.max += reach;

    Kit kit(keepOut, groundHeight, solid);
    std::mt19937 rng(1234u + unsigned(skyline));
    switch (skyline) {
    case SkyLook::Skyline::Jungle:
        amazon(kit, area, rng);
        break;
    case SkyLook::Skyline::Desert:
        dubai(kit, area, trackTop, rng);
        break;
    case SkyLook::Skyline::Hills:
        uk(kit, area, rng);
        break;
    default:
        newYork(kit, area, trackTop, rng);
        break;
    }
    dressZones(kit, zones, skyline, rng);
    // The ground reaches past the draw distance; fog hides its edge.
    const glm::vec2 centre = (area.min + area.max) * 0.5f;
    const glm::vec2 extent = area.max - area.min + 1400.0f;
    kit.addAcross("ground", shapes::plane(extent.x, extent.y, 4.0f),
                  placeAt({centre.x, groundHeight - (solid ? 0.3f : 0.05f), centre.y}));
    SceneObject& set = gameObject().createChild(std::string("Scenery") + std::to_string(int(skyline)));
    kit.finish(set);
    if (SceneObject* g = set.findChild("ground"))
        g->setName("GroundLook");
    return &set;
}

} // namespace skyramp::content
