#include "platform/render/MeshPass.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/ShadowMap.h"

namespace skyramp {

bool MeshPass::build(std::string& error) {
    if (!surface_.build(shaders::kMeshVertex, shaders::kMeshFragment, error))
        return false;
    surface_.use();
    surface_.set("uTexture", 0);
    surface_.set("uShadowMap", 1);
    return shadow_.build(shaders::kShadowVertex, shaders::kShadowFragment, error);
}

void MeshPass::drawShadowCasters(const std::vector<DrawItem>& items, const ShadowMap& map, GpuCache& cache,
                                 RenderStats& stats) {
    map.bindForDrawing();
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE); // open shapes (roads, planes) must cast too
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    shadow_.use();
    Frustum lightVolume = Frustum::fromMatrix(map.lightViewProjection());
    for (const DrawItem& item : items) {
        const MeshRenderer& r = *item.renderer;
        if (!r.castShadows || r.material->shading == Material::Shading::Sky || r.material->transparent)
            continue;
        if (!lightVolume.intersectsSphere(item.centre, item.radius))
            continue;
        const GpuCache::GpuMesh& mesh = cache.mesh(r.mesh);
        shadow_.set("uModelLightProjection", map.lightViewProjection() * item.model);
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += mesh.indexCount / 3;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void MeshPass::drawSurfaces(const std::vector<DrawItem>& items, bool transparent, const FrameView& view,
                            GLuint shadowTexture, GpuCache& cache, RenderStats& stats) {
    surface_.use();
    surface_.set("uViewProjection", view.viewProjection);
    surface_.set("uShadowMatrix", view.shadowMatrix);
    surface_.set("uShadowNormalOffset", view.shadowNormalOffset);
    surface_.set("uLightDirection", view.lightDirection);
    surface_.set("uLightColor", view.lightColor);
    surface_.set("uAmbientSky", view.ambientSky);
    surface_.set("uAmbientGround", view.ambientGround);
    surface_.set("uShadowTaps", view.shadows ? view.shadowTaps : 0);
    surface_.set("uShadowTexel", view.shadowTexel);
    surface_.set("uShadowStrength", view.shadowStrength);
    surface_.set("uCameraPosition", view.cameraPosition);
    surface_.set("uFogColor", view.fogColor);
    surface_.set("uFog", glm::vec2(view.fogStart, 1.0f / std::max(1.0f, view.fogEnd - view.fogStart)));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    bool culling = true;
    glEnable(GL_CULL_FACE);
    const Material* last = nullptr;
    for (const DrawItem& item : items) {
        const MeshRenderer& r = *item.renderer;
        const Material& m = *r.material;
        if (m.transparent != transparent || m.shading == Material::Shading::Sky)
            continue;
        if (&m != last) {
            surface_.set("uColor", m.color);
            surface_.set("uEmission", m.emission);
            surface_.set("uTiling", m.tiling);
            surface_.set("uLit", m.shading == Material::Shading::Lit ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, cache.texture(m.texture));
            if (m.doubleSided == culling) {
                culling = !m.doubleSided;
                culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
            }
            last = &m;
        }
        const GpuCache::GpuMesh& mesh = cache.mesh(r.mesh);
        surface_.set("uModel", item.model);
        surface_.set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(item.model))));
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += mesh.indexCount / 3;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

} // namespace skyramp
