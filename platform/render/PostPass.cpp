#include "platform/render/PostPass.h"

#include "platform/render/ShaderSources.h"

namespace skyramp {

bool PostPass::build(std::string& error) {
    if (!program_.build(shaders::kFullScreenVertex, shaders::kPostFragment, error) ||
        !copy_.build(shaders::kFullScreenVertex, shaders::kCopyFragment, error))
        return false;
    copy_.use();
    copy_.set("uScene", 0);
    program_.use();
    program_.set("uScene", 0);
    program_.set("uHistory", 1);
    return true;
}

void PostPass::draw(GLuint scene, GLuint history, float blur, float nitro, float time, float aspect,
                    GLuint emptyVao) {
    program_.use();
    program_.set("uBlur", history ? blur : 0.0f);
    program_.set("uNitro", nitro);
    program_.set("uTime", time);
    program_.set("uAspect", aspect);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, history ? history : scene);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void PostPass::copy(GLuint picture, GLuint emptyVao) {
    copy_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

} // namespace skyramp
