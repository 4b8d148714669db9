/*
 * Keeps the sky as a cube map picture and looks it up each frame. build() must succeed before
 * draw(), which calls bake() when there is no picture yet or the look differs from the recorded
 * one, then paints one triangle over the view. setFaceSize() drops the cube map, so the next draw
 * bakes a new one. The GL context must be current, in the destructor too.
 */
#include "platform/render/SkyPass.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ShaderSources.h"

namespace skyramp {

namespace {

bool sameLook(const SkyLook& a, const SkyLook& b) {
    // A comparison of bytes, so 0.0 and -0.0 count as different; that costs one more bake and
    // nothing else.
    return std::memcmp(&a, &b, sizeof(SkyLook)) == 0;
}

} // namespace

SkyPass::~SkyPass() {
    if (cube_)
        glDeleteTextures(1, &cube_);
    if (framebuffer_)
        glDeleteFramebuffers(1, &framebuffer_);
}

bool SkyPass::build(std::string& error) {
    if (!program_.build(shaders::kSkyVertex, shaders::kSkyFragment, error))
        return false;
    program_.use();
    // The sampler reads texture unit 0, the unit draw() binds the cube map to. The program keeps
    // the value, so once is enough.
    program_.set("uSky", 0);
    if (epoxy_is_desktop_gl())
        glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS); // always on in GLES 3
    return true;
}

void SkyPass::setFaceSize(int size) {
    if (size == faceSize_)
        return;
    faceSize_ = size;
    // Storage made by glTexStorage2D cannot be resized, so a new size needs a new texture. The
    // framebuffer is kept, as bake() attaches the new faces to it.
    if (cube_)
        glDeleteTextures(1, &cube_);
    cube_ = 0;
    hasBaked_ = false;
}

void SkyPass::bake(const SkyLook& s, GLuint emptyVao) {
    if (!cube_) {
        if (!framebuffer_)
            glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &cube_);
        glBindTexture(GL_TEXTURE_CUBE_MAP, cube_);
        // One call makes the storage of all six faces, with a single level; hence the filters
        // below use no mipmaps.
        glTexStorage2D(GL_TEXTURE_CUBE_MAP, 1, GL_RGBA8, faceSize_, faceSize_);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
            glTexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
    }
    // The bake's program is linked for the bake only: a software driver would hold its machine
    // code for good, for a picture made once a scene.
    GlProgram bakeProgram;
    std::string error;
    if (!bakeProgram.build(shaders::kFullScreenVertex, shaders::kSkyBakeFragment, error))
        return;
    bakeProgram.use();
    bakeProgram.set("uZenith", s.zenith);
    bakeProgram.set("uHorizon", s.horizon);
    bakeProgram.set("uGround", s.ground);
    bakeProgram.set("uSunColor", s.sunColor);
    bakeProgram.set("uSunDirection", s.sunDirection());
    // The cosine of the sun's angular radius: 2 degrees gives about 0.9994.
    bakeProgram.set("uSunCos", std::cos(glm::radians(s.sunSize)));
    bakeProgram.set("uSkyline", int(s.skyline));
    bakeProgram.set("uSkylineColor", s.skylineColor);
    bakeProgram.set("uSkylineHeight", glm::radians(s.skylineHeight));
    bakeProgram.set("uClouds", s.clouds);
    // Each face's centre direction and the directions its x and y run along, as GL's cube
    // map look-up defines them.
    struct Face {
        glm::vec3 centre, right, up;
    };
    const Face faces[6] = {{{1, 0, 0}, {0, 0, -1}, {0, -1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                           {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                           {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}}};
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, faceSize_, faceSize_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // The vertex array holds no attributes, but a core profile refuses to draw without one bound.
    glBindVertexArray(emptyVao);
    // The faces above must stay in GL's order (+X, -X, +Y, -Y, +Z, -Z), since i is added to the +X
    // target.
    for (int i = 0; i < 6; ++i) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                               GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i), cube_, 0);
        bakeProgram.set("uFace", faces[i].centre);
        bakeProgram.set("uFaceRight", faces[i].right);
        bakeProgram.set("uFaceUp", faces[i].up);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    // Recorded only after the faces are drawn: a return before this leaves the old record, so the
    // next draw tries again.
    baked_ = s;
    hasBaked_ = true;
    ++bakes_;
}

void SkyPass::draw(const Material& sky, const FrameView& view, GLuint emptyVao) {
    if (!hasBaked_ || !sameLook(baked_, sky.sky)) {
        // bake() binds its own framebuffer and viewport. The caller's are put back afterwards, or
        // the sky would land in the last cube face.
        GLint target = 0, viewport[4];
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
        glGetIntegerv(GL_VIEWPORT, viewport);
        bake(sky.sky, emptyVao);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }
    program_.use();
    // Only the camera's turn matters for the sky, never its position. The sky's rotation turns
    // the directions the picture is looked up with.
    glm::mat4 turn =
        glm::rotate(glm::mat4(1.0f), -glm::radians(sky.getFloat("_Rotation")), glm::vec3(0, 1, 0));
    glm::mat4 rotationOnly = glm::mat4(glm::mat3(view.view));
    // Takes clip space back to world directions, then turns them by minus "_Rotation". At 90
    // degrees a look along +X reads the picture at +Z, so the picture itself appears turned by
    // +90.
    program_.set("uInverseViewProjection", turn * glm::inverse(view.projection * rotationOnly));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube_);
    glEnable(GL_DEPTH_TEST);
    // The sky lies at the far plane, the same depth as a cleared buffer, so GL_LESS would reject
    // it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // The depth mask also governs glClear, so leaving it off would stop the next depth clear from
    // working.
    glDepthMask(GL_TRUE);
}

} // namespace skyramp
