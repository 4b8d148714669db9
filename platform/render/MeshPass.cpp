/*
 * Turns mesh renderers into draw items with world bounds, then draws lists of them either into the
 * shadow map or, shaded, into the view. Both walks gather neighbouring items that share mesh,
 * state and index run, and send up to 16 copies in one instanced draw, so the order of the
 * caller's list decides how well they batch. build() has to succeed before either draw, and both
 * use the same transform array, which each leaves empty.
 */
#include "platform/render/MeshPass.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/ShadowMap.h"

namespace skyramp {

namespace {

DrawItem itemWithin(const MeshRenderer& r, const glm::mat4& model, const Bounds& b, const glm::vec3& camera) {
    DrawItem item;
    item.renderer = &r;
    item.model = model;
    item.centre = glm::vec3(item.model * glm::vec4(b.center(), 1.0f));
    // The longest column is the largest axis scale, so the sphere still encloses an unevenly
    // scaled box: scales 1, 2 and 3 all count as 3.
    float scale = std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                            glm::length(glm::vec3(item.model[2]))});
    item.radius = glm::length(b.extents()) * scale;
    // The turned box's reach along each world axis: the sum of its axes' shares.
    const glm::mat3 turn(item.model);
    item.boxCentre = item.centre;
    // For example, half sizes (2, 1, 1) turned 45 degrees about the vertical reach 2 * 0.707 + 1 *
    // 0.707 = 2.12 along x.
    item.boxHalfSize = glm::abs(turn[0]) * b.extents().x + glm::abs(turn[1]) * b.extents().y +
                       glm::abs(turn[2]) * b.extents().z;
    item.distance = glm::length(item.centre - camera);
    return item;
}

} // namespace

DrawItem drawItemFor(const MeshRenderer& r, const glm::vec3& camera) {
    return itemWithin(r, r.gameObject().localToWorld(), r.mesh->bounds(), camera);
}

DrawItem drawItemForPart(const MeshRenderer& r, const glm::mat4& model, const MeshPart& part,
                         const glm::vec3& camera) {
    // Centre, radius and distance come from the part's own bounds, so parts of one mesh can be
    // culled and sorted separately. The part needs at least one index, as a count of 0 stands for
    // the whole mesh.
    DrawItem item = itemWithin(r, model, part.bounds, camera);
    item.firstIndex = part.firstIndex;
    item.indexCount = part.indexCount;
    return item;
}

MeshPass::~MeshPass() {
    // Both names are generated together, so testing the first is enough; it is still 0 if build()
    // never ran.
    if (samplers_[0])
        glDeleteSamplers(2, samplers_);
}

bool MeshPass::build(std::string& error) {
    glGenSamplers(2, samplers_);
    for (int i = 0; i < 2; ++i) {
        // Sampler 0 takes the nearest mipmap level, sampler 1 blends the two nearest; drawSurfaces
        // picks one by trilinear_.
        glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER,
                            i ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    // The order must follow the Variant enum, whose values index both this array and surface_.
    const char* defines[VariantCount] = {"#define SHADOW_TAPS 0\n", "#define LIT 1\n#define SHADOW_TAPS 0\n",
                                         "#define LIT 1\n#define SHADOW_TAPS 1\n",
                                         "#define LIT 1\n#define SHADOW_TAPS 4\n"};
    // The shaders' array size comes from the same constant that limits a batch, so the two cannot
    // drift apart.
    const std::string instances = "#define MESH_INSTANCES " + std::to_string(kInstances) + "\n";
    for (int v = 0; v < VariantCount; ++v) {
        if (!surface_[v].build(shaders::kMeshVertex, shaders::kMeshFragment, error, instances + defines[v]))
            return false;
        surface_[v].use();
        // These units must match the ones drawSurfaces binds: 0 for the material's image, 1 for
        // the shadow map.
        surface_[v].set("uTexture", 0);
        surface_[v].set("uShadowMap", 1);
    }
    return shadow_.build(shaders::kShadowVertex, shaders::kShadowFragment, error, instances);
}

void MeshPass::drawShadowCasters(const std::vector<DrawItem>& items, const ShadowMap& map, GpuCache& cache,
                                 RenderStats& stats) {
    map.bindForDrawing();
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Only the faces turned to the sun are drawn, as the camera sees only front faces: a closed
    // shape's back faces lie behind its front ones anyway, and skipping them halves the map's
    // fill. Double-sided surfaces (signs, flags) cast from either side.
    bool culling = true;
    glEnable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more on steep slopes, so that lit
    // surfaces don't shadow themselves.
    glPolygonOffset(1.5f, 2.0f);
    shadow_.use();
    // Copies of one shape next to each other in the list go out in one draw.
    const MeshPtr* batchShape = nullptr;
    // The batch holds addresses, not copies, so the items and the shape pointers must stay in
    // place until the flush.
    const DrawItem* batchItem = nullptr;
    bool batchCull = true;
    // Draws the gathered copies and empties the batch. With nothing gathered it does nothing,
    // which covers the first item and an empty list.
    auto flush = [&] {
        if (transforms_.empty())
            return;
        if (batchCull != culling) {
            culling = batchCull;
            culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        }
        const GpuCache::GpuMesh& mesh = cache.mesh(*batchShape);
        shadow_.set("uModelLightProjections", std::span<const glm::mat4>(transforms_));
        glBindVertexArray(mesh.vao);
        const GLsizei count = indexCountOf(*batchItem, mesh.indexCount);
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, indexOffsetOf(*batchItem),
                                GLsizei(transforms_.size()));
        ++stats.drawCalls;
        stats.shadowCasters += int(transforms_.size());
        // Triangles are counted for each copy: 36 indices drawn 5 times add 12 * 5 = 60.
        stats.triangles += int64_t(count / 3) * int64_t(transforms_.size());
        transforms_.clear();
    };
    for (const DrawItem& item : items) {
        const MeshRenderer& r = *item.renderer;
        const float scale =
            std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                      glm::length(glm::vec3(item.model[2]))});
        // A part is a run of the mesh's own indices: it has no stand-in.
        const MeshPtr& shape = item.indexCount
                                   ? r.mesh
                                   : proxies_.proxyFor(r.mesh, map.texelWorldSize() / std::max(scale, 1e-6f));
        // A welded stand-in may have turned a sliver over: it casts from either side.
        const bool cullBack = !r.material->doubleSided && shape == r.mesh;
        // Whatever one instanced draw cannot vary ends the batch: shape, culling, index run, or a
        // full array. batchShape is tested first because batchItem is null until the first batch
        // starts.
        if (!batchShape || *batchShape != shape || cullBack != batchCull ||
            transforms_.size() == kInstances || item.firstIndex != batchItem->firstIndex ||
            item.indexCount != batchItem->indexCount) {
            flush();
            batchShape = &shape;
            batchItem = &item;
            batchCull = cullBack;
        }
        // Multiplied once per copy here, rather than for every vertex.
        transforms_.push_back(map.lightViewProjection() * item.model);
    }
    flush();
    // Left on, the offset would also shift the depths of filled surfaces drawn later.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
}

void MeshPass::drawSurfaces(const std::vector<DrawItem>& items, bool transparent, const FrameView& view,
                            GLuint shadowTexture, GpuCache& cache, RenderStats& stats) {
    Variant litVariant = !view.shadows ? Lit : view.shadowTaps > 1 ? LitSoftShadowed : LitShadowed;
    // Plain Lit is set up even when shadows are on, because items outside the shadow volume fall
    // back to it below.
    for (Variant v : {Unlit, Lit, litVariant}) {
        GlProgram& p = surface_[v];
        p.use();
        p.set("uViewProjection", view.viewProjection);
        // The dot product of this plane with a world point gives its depth ahead of the camera. At
        // z = 10 looking along -z the plane is (0, 0, -1, 10), so a point at z = -5 gives 15.
        p.set("uFogPlane", glm::vec4(view.cameraForward, -glm::dot(view.cameraForward, view.cameraPosition)));
        p.set("uFogColor", view.fogColor);
        // Start and inverse length: fog from 100 to 300 gives (100, 0.005). A length below 1
        // counts as 1, which avoids dividing by zero.
        p.set("uFog", glm::vec2(view.fogStart, 1.0f / std::max(1.0f, view.fogEnd - view.fogStart)));
        if (v == Unlit)
            continue;
        p.set("uLightDirection", view.lightDirection);
        p.set("uLightColor", view.lightColor);
        p.set("uAmbientSky", view.ambientSky);
        p.set("uAmbientGround", view.ambientGround);
        p.set("uEyePosition", view.cameraPosition);
        if (!view.shadows)
            continue;
        p.set("uShadowMatrix", view.shadowMatrix);
        p.set("uShadowNormalOffset", view.shadowNormalOffset);
        p.set("uShadowTexel", view.shadowTexel);
        p.set("uShadowStrength", view.shadowStrength);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    // Unit 0 stays active, so the texture binds in the loop don't replace the shadow map on unit
    // 1.
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, samplers_[trilinear_ ? 1 : 0]);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Transparent surfaces are tested against depth but don't write it, or they would hide others
    // drawn after them.
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    if (transparent) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
        // 1 * 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    bool culling = true;
    glEnable(GL_CULL_FACE);
    // These remember what is set in GL, so neighbouring items with equal state skip the calls.
    const Material* last = nullptr;
    GlProgram* program = nullptr;
    GLuint bound = 0;
    // Copies of one mesh in one material next to each other in the list go out in one draw.
    const Mesh* batchMesh = nullptr;
    auto flush = [&] {
        if (transforms_.empty())
            return;
        // The first item stands for the whole batch, since all its copies share mesh and index
        // run.
        const DrawItem& first = items[batchFirst_];
        const GpuCache::GpuMesh& mesh = cache.mesh(first.renderer->mesh);
        program->set("uModels", std::span<const glm::mat4>(transforms_));
        program->set("uNormalMatrices", std::span<const glm::mat3>(normals_));
        glBindVertexArray(mesh.vao);
        const GLsizei count = indexCountOf(first, mesh.indexCount);
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, indexOffsetOf(first),
                                GLsizei(transforms_.size()));
        ++stats.drawCalls;
        stats.triangles += int64_t(count / 3) * int64_t(transforms_.size());
        transforms_.clear();
        normals_.clear();
        batchMesh = nullptr;
    };
    for (size_t index = 0; index < items.size(); ++index) {
        const DrawItem& item = items[index];
        const MeshRenderer& r = *item.renderer;
        const Material& m = *r.material;
        if (m.transparent != transparent || m.shading == Material::Shading::Sky)
            continue;
        // Lit surfaces wholly outside the shadow map's box would find no shadow information
        // there and count as sunlit: the variant without shadow look-ups shades them the same.
        Variant variant = Unlit;
        if (m.shading == Material::Shading::Lit)
            variant = view.shadows && !view.shadowVolume.intersectsBox(
                                          item.boxCentre, item.boxHalfSize + view.shadowNormalOffset)
                          ? Lit
                          : litVariant;
        GlProgram* wanted = &surface_[variant];
        // This must come before the state changes below, because the waiting copies need the
        // program, texture and culling they were gathered under. A run of 40 equal items goes out
        // as 16, 16 and 8.
        if (wanted != program || &m != last || r.mesh.get() != batchMesh ||
            transforms_.size() == kInstances ||
            (batchMesh && (item.firstIndex != items[batchFirst_].firstIndex ||
                           item.indexCount != items[batchFirst_].indexCount)))
            flush();
        if (wanted != program) {
            program = wanted;
            program->use();
            last = nullptr; // the material's settings belong to each program
        }
        if (&m != last) {
            program->set("uColor", m.color);
            program->set("uEmission", m.emission);
            program->set("uTiling", m.tiling);
            if (m.shading == Material::Shading::Lit)
                program->set("uGloss", m.gloss);
            // The texture belongs to the unit, not the program, so it is still bound after a
            // program switch.
            if (const GLuint texture = cache.texture(m.texture); texture != bound) {
                glBindTexture(GL_TEXTURE_2D, texture);
                bound = texture;
                ++stats.textureSwitches;
            }
            // Equal flags mean the current culling is wrong for this material: double-sided needs
            // it off, single-sided on.
            if (m.doubleSided == culling) {
                culling = !m.doubleSided;
                culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
            }
            last = &m;
        }
        if (transforms_.empty()) {
            batchMesh = r.mesh.get();
            batchFirst_ = index;
        }
        transforms_.push_back(item.model);
        // The inverse transpose keeps normals perpendicular to surfaces under uneven scale.
        normals_.push_back(glm::mat3(glm::transpose(glm::inverse(item.model))));
    }
    // The last batch has no following item to trigger its draw.
    flush();
    // A sampler left on unit 0 would override the filters of textures that later passes bind
    // there.
    glBindSampler(0, 0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

} // namespace skyramp
