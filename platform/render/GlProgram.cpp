/*
 * Builds GLSL programs from a shared header, a block of defines and the caller's source, either at
 * once or at first use. One counter of living set-up scopes, shared by all programs, decides
 * which: while it is above zero, build() stores the sources, and the int and float uniforms set on
 * an unlinked program are queued. The first use() outside a scope compiles, links, binds and then
 * replays the queue.
 */
#include "platform/render/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>

namespace skyramp {

const char* shaderHeader() {
    // Precision statements are accepted (and ignored) by desktop GLSL 3.30.
    static const char* es = "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                            "precision highp sampler2DShadow;\n";
    // GLSL ES gives sampler2DShadow no default precision, so the ES header declares one for it.
    static const char* core = "#version 330 core\nprecision highp float;\nprecision highp int;\n";
    return epoxy_is_desktop_gl() ? core : es;
}

namespace {

GLuint compile(GLenum kind, const char* source, const std::string& defines, std::string& error) {
    GLuint shader = glCreateShader(kind);
    // The order matters: #version has to come before any other statement, and the defines must
    // precede the source that tests them.
    const char* parts[3] = {shaderHeader(), defines.c_str(), source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

namespace {
// A count rather than a flag, so scopes can nest: with two alive, the end of the inner one leaves
// 1 and programs still wait.
int setUpScopes = 0;
} // namespace

GlProgram::SetUpScope::SetUpScope() {
    ++setUpScopes;
}

GlProgram::SetUpScope::~SetUpScope() {
    --setUpScopes;
}

GlProgram::~GlProgram() {
    if (id_)
        glDeleteProgram(id_);
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string& error,
                      const std::string& defines) {
    // True here means only that the sources were copied; `error` stays untouched, and a compile
    // failure shows up in linkError_ at the first use.
    if (setUpScopes > 0) {
        waiting_ = std::make_unique<Sources>(Sources{vertexSource, fragmentSource, defines});
        return true;
    }
    return compileAndLink(vertexSource, fragmentSource, defines, error);
}

bool GlProgram::compileAndLink(const char* vertexSource, const char* fragmentSource,
                               const std::string& defines, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, defines, error);
    if (!vs)
        return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, defines, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // GL frees a deleted shader only once it is attached to no program, hence the detach first.
    for (GLuint shader : {vs, fs}) {
        glDetachShader(id_, shader);
        glDeleteShader(shader);
    }
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(id_);
        id_ = 0;
        return false;
    }
    linked_ = true;
    return true;
}

void GlProgram::use() {
    if (!linked_ && setUpScopes > 0)
        return; // being set up: its set() calls wait for the link
    const bool fresh = !linked_ && waiting_;
    if (fresh) {
        compileAndLink(waiting_->vertex.c_str(), waiting_->fragment.c_str(), waiting_->defines, linkError_);
        waiting_.reset();
    }
    // glUniform calls write to the current program, so binding comes before the replay, which runs
    // in call order: 1 then 2 for one name leaves 2.
    glUseProgram(id_);
    if (fresh)
        for (const PendingUniform& u : pending_) {
            if (u.isInt)
                set(u.name.c_str(), u.i);
            else
                set(u.name.c_str(), u.f);
        }
    if (linked_ || !waiting_)
        pending_.clear();
}

void GlProgram::remember(const char* name, int v) {
    pending_.push_back({name, true, v, 0.0f});
}

void GlProgram::remember(const char* name, float v) {
    pending_.push_back({name, false, 0, v});
}

GLint GlProgram::location(const char* name) {
    if (!linked_)
        return -1; // setting it does nothing
    auto it = locations_.find(std::string_view(name));
    if (it != locations_.end())
        return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    // A -1 is cached too, so a name the linker dropped is asked for once.
    locations_.emplace(name, loc);
    return loc;
}

// Matrices are not queued: before the link the location is -1 and the value is dropped, so set
// them after use().
void GlProgram::set(const char* name, const glm::mat3& m) {
    glUniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}

void GlProgram::set(const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}

void GlProgram::set(const char* name, std::span<const glm::mat3> m) {
    // An empty span has no m[0] to point at.
    if (!m.empty())
        glUniformMatrix3fv(location(name), GLsizei(m.size()), GL_FALSE, glm::value_ptr(m[0]));
}

void GlProgram::set(const char* name, std::span<const glm::mat4> m) {
    if (!m.empty())
        glUniformMatrix4fv(location(name), GLsizei(m.size()), GL_FALSE, glm::value_ptr(m[0]));
}

} // namespace skyramp
