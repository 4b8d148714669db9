/*
 * Copies placed meshes into fewer, larger ones to save draws. StaticBatch::add() files each piece
 * under a look and a ground cell, and finish() turns the pieces into one mesh object per look and
 * block. mergeRigidParts() and mergeShadowCasters() do the like for one figure, in its holder's
 * space, and switch off the sources' drawing or shadow casting. Vertices are copied, so a source
 * moved later leaves the merged mesh as it was.
 */
#include "platform/render/StaticBatch.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace skyramp {

namespace {

// Rounds down where C++ division rounds towards zero, so cells just below 0 do not fall into block
// 0; b must be positive. With b = 8, -1 gives -((1 + 7) / 8) = -1 and -9 gives -((9 + 7) / 8) =
// -2.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

// A sky material does not match even itself here; add() and mergeRigidParts() compare pointers
// first, so a shared one still groups.
bool sameLookButColour(const Material& a, const Material& b) {
    return a.texture == b.texture && a.shading == b.shading && a.emission == b.emission &&
           a.transparent == b.transparent && a.doubleSided == b.doubleSided && a.gloss == b.gloss &&
           a.mirror == b.mirror && a.shading != Material::Shading::Sky;
}

bool sameLook(const Material& a, const Material& b) {
    return a.color == b.color && a.tiling == b.tiling && sameLookButColour(a, b);
}

namespace {

// The piece's colour into its vertices and its repeat into its texture coordinates, as the mesh
// shader would apply them (it flips v before the repeat).
void bakeLook(MeshData& shape, const Material& m) {
    // Replaces the shape's own colours. For the repeat, v = 0.25 with a tiling of 2 should be read
    // as (1 - 0.25) * 2 = 1.5; the loop stores 1 - 1.5 = -0.5, which the shader's flip turns back
    // into 1.5.
    shape.colors.assign(shape.positions.size(), m.color);
    for (glm::vec2& uv : shape.uvs)
        uv = glm::vec2(uv.x * m.tiling.x, 1.0f - (1.0f - uv.y) * m.tiling.y);
}

} // namespace

void StaticBatch::add(const std::string& name, const MaterialPtr& look, const MeshData& shape,
                      const glm::mat4& at, bool castShadows, const std::string& family) {
    // Shapes that pass are taken to have vertices as well, which positions[0] below and the bounds
    // in finish() need.
    if (shape.indices.empty())
        return;
    size_t index = 0;
    for (; index < looks_.size(); ++index) {
        Look& l = looks_[index];
        if (l.castShadows != castShadows || l.family != family)
            continue;
        if (l.material == look)
            break;
        // A transparent look takes only pieces with the very same material. Once uniform is false
        // it stays so, as one differing piece makes the whole look carry baked colours.
        if (!l.material->transparent && sameLookButColour(*l.material, *look)) {
            l.uniform = l.uniform && sameLook(*l.material, *look);
            break;
        }
    }
    if (index == looks_.size())
        looks_.push_back({name, family, look, castShadows, true});
    Piece piece{index, look, glm::ivec2(0), {}};
    piece.shape.append(shape, at);
    glm::vec3 low(piece.shape.positions[0]), high(low);
    for (const glm::vec3& p : piece.shape.positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const glm::vec3 centre = (low + high) * 0.5f;
    // cell.y holds z. The centre decides, so a piece belongs whole to one cell even where it
    // reaches over the edge. With cells of 100, a centre at x = -50 gives floor(-0.5) = -1.
    piece.cell = glm::ivec2(glm::floor(glm::vec2(centre.x, centre.z) / cellSize_));
    pieces_.push_back(std::move(piece));
}

std::vector<MeshRenderer*> StaticBatch::finish(SceneObject& parent) {
    for (Look& l : looks_)
        if (!l.uniform) {
            // A copy, because pieces still point to the original: whitening that in place would
            // lose the colour and tiling bakeLook() reads next.
            auto white = std::make_shared<Material>(*l.material);
            white->color = glm::vec4(1.0f);
            white->tiling = glm::vec2(1.0f);
            l.material = white;
        }
    for (Piece& p : pieces_)
        if (!looks_[p.look].uniform)
            bakeLook(p.shape, *p.material);
    // (look, block z, block x) -> (cell z, cell x) -> the pieces standing there: a block's cells
    // go row by row, so the cells of a row in view are one run of indices.
    using BlockKey = std::tuple<size_t, int, int>;
    using CellKey = std::pair<int, int>;
    // The maps hold pointers into pieces_, so that vector must not grow or shrink until the
    // merging is done.
    std::map<BlockKey, std::map<CellKey, std::vector<Piece*>>> blocks;
    for (Piece& p : pieces_)
        blocks[{p.look, floorDiv(p.cell.y, cellsPerBlock_), floorDiv(p.cell.x, cellsPerBlock_)}]
              [{p.cell.y, p.cell.x}]
                  .push_back(&p);
    std::vector<MeshRenderer*> out;
    for (const auto& [key, cells] : blocks) {
        const auto& [look, bz, bx] = key;
        MeshData merged;
        std::vector<MeshPart> parts;
        for (const auto& [cell, pieces] : cells) {
            MeshPart part;
            // Indices appended from here until indexCount is taken belong to this cell, so the
            // parts follow one another without gaps.
            part.firstIndex = uint32_t(merged.indices.size());
            const size_t firstVertex = merged.positions.size();
            for (Piece* p : pieces) {
                merged.append(p->shape);
                p->shape = MeshData(); // merged: its own copy is not needed any more
            }
            part.indexCount = uint32_t(merged.indices.size()) - part.firstIndex;
            // Starts from a real vertex; starting from zero would stretch the box to the origin.
            part.bounds.min = part.bounds.max = merged.positions[firstVertex];
            for (size_t v = firstVertex; v < merged.positions.size(); ++v) {
                part.bounds.min = glm::min(part.bounds.min, merged.positions[v]);
                part.bounds.max = glm::max(part.bounds.max, merged.positions[v]);
            }
            parts.push_back(part);
        }
        const Look& l = looks_[look];
        SceneObject& o = parent.createChild(l.name + " " + std::to_string(bx) + "," + std::to_string(bz));
        auto* r = o.addComponent<MeshRenderer>(makeMesh(std::move(merged)), l.material);
        r->castShadows = l.castShadows;
        // A lone cell is the whole mesh and needs no parts. Otherwise wholeBeyond is a block's
        // side, 100 * 8 = 800 with the defaults.
        if (parts.size() > 1) {
            r->parts = std::move(parts);
            r->wholeBeyond = cellSize_ * float(cellsPerBlock_);
        }
        out.push_back(r);
    }
    pieces_.clear();
    return out;
}

std::vector<MeshRenderer*> mergeRigidParts(SceneObject& holder) {
    struct Group {
        MeshRenderer* first;
        std::vector<MeshRenderer*> parts;
    };
    std::vector<Group> groups;
    // Merged objects are created only after this loop, so it does not meet them among the
    // children.
    for (size_t i = 0; i < holder.childCount(); ++i) {
        SceneObject& o = *holder.child(i);
        auto* r = o.getComponent<MeshRenderer>();
        if (!r || !r->mesh || !r->material || !r->enabled() || !o.activeSelf() || o.childCount() > 0 ||
            o.components().size() != 1 || !r->parts.empty())
            continue;
        // The first renderer stands for its group: the look test is plain equality, so matching it
        // means matching the others.
        auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            return g.first->castShadows == r->castShadows &&
                   (g.first->material == r->material || sameLook(*g.first->material, *r->material));
        });
        if (g == groups.end())
            groups.push_back({r, {r}});
        else
            g->parts.push_back(r);
    }
    std::vector<MeshRenderer*> out;
    // Takes world space back to the holder's, so the merged mesh can follow the holder as it
    // moves.
    const glm::mat4 toHolder = glm::inverse(holder.localToWorld());
    for (const Group& g : groups) {
        if (g.parts.size() < 2)
            continue;
        MeshData merged;
        for (MeshRenderer* r : g.parts) {
            const SceneObject& o = r->gameObject();
            merged.append(r->mesh->data(), toHolder * o.localToWorld());
            // Only the renderer goes off, so the part is not drawn twice; its object stays active.
            r->setEnabled(false);
        }
        SceneObject& o = holder.createChild(g.first->gameObject().name() + "Merged");
        auto* r = o.addComponent<MeshRenderer>(makeMesh(std::move(merged)), g.first->material);
        r->castShadows = g.first->castShadows;
        out.push_back(r);
    }
    return out;
}

namespace {

// Whether the object is shown as far as `holder` decides (a resource is built switched off).
bool shownWithin(const SceneObject& o, const SceneObject& holder) {
    // The walk stops short of holder, whose own switch does not count.
    for (const SceneObject* p = &o; p && p != &holder; p = p->parent())
        if (!p->activeSelf())
            return false;
    return true;
}

} // namespace

MeshRenderer* mergeShadowCasters(SceneObject& holder) {
    std::vector<MeshRenderer*> casters;
    for (MeshRenderer* r : holder.getComponentsInChildren<MeshRenderer>(true)) {
        const Material* m = r->material.get();
        // Asking for drawnInView also leaves out a caster made by an earlier call, which has it
        // off.
        if (shownWithin(r->gameObject(), holder) && r->enabled() && r->castShadows && r->drawnInView &&
            r->mesh && m && r->parts.empty() && !m->transparent && m->shading != Material::Shading::Sky)
            casters.push_back(r);
    }
    // Returns before anything is changed, so a single caster goes on casting by itself.
    if (casters.size() < 2)
        return nullptr;
    const glm::mat4 toHolder = glm::inverse(holder.localToWorld());
    MeshData merged;
    bool doubleSided = false;
    for (MeshRenderer* r : casters) {
        merged.append(r->mesh->data(), toHolder * r->gameObject().localToWorld());
        doubleSided = doubleSided || r->material->doubleSided;
        // The merged mesh casts in its place; left on, the shape would go into the shadow map
        // twice.
        r->castShadows = false;
    }
    SceneObject& o = holder.createChild("ShadowCaster");
    // A closed shape casts the same from either side: one double-sided part makes the whole so.
    auto look = makeMaterial(glm::vec4(1.0f));
    look->doubleSided = doubleSided;
    auto* r = o.addComponent<MeshRenderer>(makeMesh(std::move(merged)), look);
    r->drawnInView = false;
    return r;
}

} // namespace skyramp
