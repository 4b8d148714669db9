#pragma once
#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace skyramp {

// A linked GLSL program. Sources are GLSL ES 3.00 without the #version line; it is added here
// ("300 es" on GLES, "330 core" on desktop GL), so one set of shaders serves both.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Returns false and fills `error` with the compiler's log on failure. `defines` (lines of
    // #define) pick a variant of the shaders, so no frame pays for a branch it never takes.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error,
               const std::string& defines = {});
    // Makes it the current program, linking it first if it was built under a SetUpScope.
    void use();
    GLuint id() const { return id_; }
    bool linked() const { return linked_; }

    // While one lives, programs only keep their sources, and their use() and set() calls are
    // remembered: a program is compiled and linked at its first use outside, so the renderer's
    // start pays only for what the first frames draw, and variants a run never draws hold
    // nothing in the driver (a software driver keeps every compiled shader's code in memory,
    // several hundred kilobytes each, and compiles every linked program to machine code at
    // once). A compile or link that fails there leaves the program empty (it draws nothing) and
    // says why in linkError().
    class SetUpScope {
    public:
        SetUpScope();
        ~SetUpScope();
        SetUpScope(const SetUpScope&) = delete;
        SetUpScope& operator=(const SetUpScope&) = delete;
    };
    const std::string& linkError() const { return linkError_; }

    GLint location(const char* name);
    void set(const char* name, int v) {
        if (linked_)
            glUniform1i(location(name), v);
        else
            remember(name, v);
    }
    void set(const char* name, float v) {
        if (linked_)
            glUniform1f(location(name), v);
        else
            remember(name, v);
    }
    void set(const char* name, const glm::vec2& v) { glUniform2f(location(name), v.x, v.y); }
    void set(const char* name, const glm::vec3& v) { glUniform3f(location(name), v.x, v.y, v.z); }
    void set(const char* name, const glm::vec4& v) { glUniform4f(location(name), v.x, v.y, v.z, v.w); }
    void set(const char* name, const glm::mat3& m);
    void set(const char* name, const glm::mat4& m);
    // A uniform array from its first element on.
    void set(const char* name, std::span<const glm::mat3> m);
    void set(const char* name, std::span<const glm::mat4> m);

private:
    bool compileAndLink(const char* vertexSource, const char* fragmentSource, const std::string& defines,
                        std::string& error);
    void remember(const char* name, int v);
    void remember(const char* name, float v);

    GLuint id_ = 0;
    struct Sources {
        std::string vertex, fragment, defines;
    };
    std::unique_ptr<Sources> waiting_; // built under a SetUpScope: compiled at the first use
    bool linked_ = false;
    std::string linkError_;
    struct PendingUniform {
        std::string name;
        bool isInt;
        int i;
        float f;
    };
    std::vector<PendingUniform> pending_;
    // Looked up by the caller's name without making a string of it each time.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> locations_;
};

// The #version and precision lines for the current context.
const char* shaderHeader();

} // namespace skyramp
