/*
 * Checks both moments at which a GlProgram can link: inside build, or, when built under a
 * SetUpScope, at the first use after that scope has ended. The first test follows a deferred link
 * and reads its uniforms back from GL; the second makes the link fail on both paths. Each test
 * makes the window's context current before it touches a program.
 */
#include <gtest/gtest.h>

#include "OffscreenRenderer.h"
#include "platform/render/GlProgram.h"

using namespace skyramp;
using namespace skyramp::testing;

namespace {

const char* kVertex =
    "out vec3 vTint;\nvoid main() { vTint = vec3(1.0); gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }\n";
// Both uniforms feed the output colour. The linker may drop one that does not, and its location
// would then be -1.
const char* kFragment = "uniform float uLevel;\nuniform int uUnit;\nin vec3 vTint;\nout vec4 oColor;\n"
                        "void main() { oColor = vec4(vTint * uLevel, float(uUnit)); }\n";
// Compiles, but its input does not match the vertex shader's output: the link fails.
const char* kMismatchedFragment = "in vec4 vTint;\nout vec4 oColor;\nvoid main() { oColor = vTint; }\n";

} // namespace

TEST(GlProgram, OneSetUpUnderTheScopeLinksAtItsFirstUseWithTheUniformsItWasGiven) {
    OffscreenRenderer r(64, 64);
    REQUIRE_GL(r);
    r.window->makeCurrent();
    GlProgram program;
    std::string error;
    {
        GlProgram::SetUpScope setUp;
        ASSERT_TRUE(program.build(kVertex, kFragment, error)) << error;
        program.use();
        // Nothing is linked yet, so the program has to hold on to these values until it is.
        program.set("uLevel", 0.25f);
        program.set("uUnit", 3);
        EXPECT_FALSE(program.linked());
    }
    EXPECT_FALSE(program.linked()) << "nothing has drawn with it yet";
    program.use();
    ASSERT_TRUE(program.linked()) << program.linkError();
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(GLuint(current), program.id());
    GLfloat level = 0.0f;
    GLint unit = 0;
    // Asks GL itself, which proves that the values reached the linked program.
    glGetUniformfv(program.id(), glGetUniformLocation(program.id(), "uLevel"), &level);
    glGetUniformiv(program.id(), glGetUniformLocation(program.id(), "uUnit"), &unit);
    EXPECT_FLOAT_EQ(level, 0.25f);
    EXPECT_EQ(unit, 3);
}

TEST(GlProgram, ALinkThatFailsIsReportedAtBuildOrAtFirstUseAndLeavesNoProgramCurrent) {
    OffscreenRenderer r(64, 64);
    REQUIRE_GL(r);
    r.window->makeCurrent();
    std::string error;
    GlProgram eager;
    EXPECT_FALSE(eager.build(kVertex, kMismatchedFragment, error));
    EXPECT_NE(error.find("link"), std::string::npos) << error;

    GlProgram good, lazy;
    ASSERT_TRUE(good.build(kVertex, kFragment, error)) << error;
    {
        GlProgram::SetUpScope setUp;
        error.clear();
        EXPECT_TRUE(lazy.build(kVertex, kMismatchedFragment, error)) << "only compiled so far";
    }
    // Puts a working program in place first, so that the 0 expected below shows that lazy.use()
    // cleared it.
    good.use();
    lazy.use();
    EXPECT_FALSE(lazy.linked());
    EXPECT_NE(lazy.linkError().find("link"), std::string::npos) << lazy.linkError();
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0) << "a broken program must not leave the last one drawing in its place";
    lazy.set("uLevel", 1.0f); // harmless
}
