#include "platform/render/SkyPass.h"

#include <cmath>

#include "platform/render/ShaderSources.h"

namespace skyramp {

bool SkyPass::build(std::string& error) {
    return program_.build(shaders::kFullScreenVertex, shaders::kSkyFragment, error);
}

void SkyPass::draw(const Material& sky, const FrameView& view, GLuint emptyVao) {
    const SkyLook& s = sky.sky;
    program_.use();
    // Only the camera's turn matters for the sky, never its position.
    glm::mat4 rotationOnly = glm::mat4(glm::mat3(view.view));
    program_.set("uInverseViewProjection", glm::inverse(view.projection * rotationOnly));
    program_.set("uRotation", glm::radians(sky.getFloat("_Rotation")));
    program_.set("uZenith", s.zenith);
    program_.set("uHorizon", s.horizon);
    program_.set("uGround", s.ground);
    program_.set("uSunColor", s.sunColor);
    program_.set("uSunDirection", s.sunDirection());
    program_.set("uSunCos", std::cos(glm::radians(s.sunSize)));
    program_.set("uSkyline", int(s.skyline));
    program_.set("uSkylineColor", s.skylineColor);
    program_.set("uSkylineHeight", glm::radians(s.skylineHeight));
    program_.set("uClouds", s.clouds);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

} // namespace skyramp
