#include "platform/render/PostPass.h"

#include "platform/render/ShaderSources.h"

namespace skyramp {

namespace {

void drawFullScreen(GLuint emptyVao) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

} // namespace

bool PostPass::build(std::string& error) {
    for (int filtered = 0; filtered < 2; ++filtered) {
        std::string defines = filtered ? "#define EDGE_FILTER 1\n" : "";
        std::string prefix = filtered ? shaders::kEdgeFilter : "";
        std::string copy = prefix + shaders::kCopyFragment, effects = prefix + shaders::kPostFragment;
        if (!copy_[filtered].build(shaders::kFullScreenVertex, copy.c_str(), error, defines) ||
            !effects_[filtered].build(shaders::kFullScreenVertex, effects.c_str(), error, defines))
            return false;
        copy_[filtered].use();
        copy_[filtered].set("uScene", 0);
        effects_[filtered].use();
        effects_[filtered].set("uScene", 0);
        effects_[filtered].set("uHistory", 1);
    }
    return true;
}

void PostPass::draw(GLuint scene, glm::ivec2 sceneSize, GLuint history, float blur, float nitro, float time,
                    float aspect, bool edgeFilter, GLuint emptyVao) {
    GlProgram& p = effects_[edgeFilter ? 1 : 0];
    p.use();
    p.set("uBlur", history ? blur : 0.0f);
    p.set("uNitro", nitro);
    p.set("uTime", time);
    p.set("uAspect", aspect);
    if (edgeFilter)
        p.set("uSceneTexel", 1.0f / glm::vec2(glm::max(sceneSize, glm::ivec2(1))));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, history ? history : scene);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene);
    drawFullScreen(emptyVao);
}

void PostPass::copy(GLuint picture, glm::ivec2 pictureSize, bool edgeFilter, GLuint emptyVao) {
    GlProgram& p = copy_[edgeFilter ? 1 : 0];
    p.use();
    if (edgeFilter)
        p.set("uSceneTexel", 1.0f / glm::vec2(glm::max(pictureSize, glm::ivec2(1))));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    drawFullScreen(emptyVao);
}

} // namespace skyramp
