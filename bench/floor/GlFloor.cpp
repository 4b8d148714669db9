// The memory floor of a GL game on this machine: a bare SDL2 window with an OpenGL ES 3 context
// (as the game asks for it: no depth buffer, double-buffered), a number of linked programs and
// one textured quad drawn every frame, nothing else. What the game holds beyond this program's
// resident memory is the game's own (scripts/memory-over-floor.sh measures both in one sitting).
//   gl_floor [--window WxH] [--programs N] [--seconds S]
// Prints one JSON line a second: {"t":1,"rss_mb":104.2,"pss_mb":80.1}.
#include <SDL2/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <epoxy/gl.h>
#include <string>
#include <vector>

namespace {

// Resident and proportional set sizes of this process, in megabytes.
void memory(double& rss, double& pss) {
    // Zeroed first, so a system without this file, or a value that is not found, reads as 0.0 and
    // not as an old number.
    rss = pss = 0.0;
    FILE* f = std::fopen("/proc/self/smaps_rollup", "r");
    if (!f)
        return;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        long kb = 0;
        // The colon in each pattern keeps out longer names such as Pss_Anon. The values are in kB:
        // 106700 becomes 104.2.
        if (std::sscanf(line, "Rss: %ld kB", &kb) == 1)
            rss = double(kb) / 1024.0;
        else if (std::sscanf(line, "Pss: %ld kB", &kb) == 1)
            pss = double(kb) / 1024.0;
    }
    std::fclose(f);
}

// Returns only a shader that compiled; on failure it prints the driver's log and ends the process,
// so linkProgram attaches the result unchecked.
GLuint compile(GLenum kind, const std::string& source) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "gl_floor: shader: %s\n", log);
        std::exit(1);
    }
    return shader;
}

// A textured-quad program; `variant` makes each one a program of its own for the driver.
GLuint linkProgram(const char* version, int variant) {
    // GLSL ES wants the version on the very first line, and a fragment shader has no default float
    // precision, so both shaders start with this head.
    const std::string head = std::string(version) + "\nprecision mediump float;\n";
    const std::string vertex =
        head + "layout(location = 0) in vec2 aPosition;\nout vec2 vUv;\n"
               "void main() { vUv = aPosition * 0.5 + 0.5; gl_Position = vec4(aPosition, 0.0, 1.0); }\n";
    // The variant goes into the source text as a constant factor on the colour: 0 gives 1.000000
    // and 3 gives 0.970000.
    const std::string fragment = head +
                                 "in vec2 vUv;\nout vec4 fragColor;\nuniform sampler2D uTexture;\n"
                                 "void main() { fragColor = texture(uTexture, vUv) * " +
                                 std::to_string(1.0 - variant * 0.01) + "; }\n";
    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragment));
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::fprintf(stderr, "gl_floor: a program did not link\n");
        std::exit(1);
    }
    return program;
}

} // namespace

int main(int argc, char** argv) {
    int width = 1280, height = 720, programs = 12;
    double seconds = 12.0;
    // Options come as pairs of name and value. A value that fails its own test falls through the
    // others to the usage text. The test on programs also keeps the list below from being empty,
    // which the modulo in the frame loop needs.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--window") && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2)
            continue;
        if (!std::strcmp(argv[i], "--programs") && (programs = std::atoi(argv[i + 1])) > 0)
            continue;
        if (!std::strcmp(argv[i], "--seconds") && (seconds = std::atof(argv[i + 1])) > 0.0)
            continue;
        std::fprintf(stderr, "usage: gl_floor [--window WxH] [--programs N] [--seconds S]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "gl_floor: %s\n", SDL_GetError());
        return 1;
    }
    // SDL uses these when it creates the window and the context, so they must be set before both.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("gl_floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "gl_floor: no GLES 3 context: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<GLuint> linked;
    for (int i = 0; i < programs; ++i)
        linked.push_back(linkProgram("#version 300 es", i));

    std::vector<unsigned char> pixels(256 * 256 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 7);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Only level 0 is uploaded. The default minifying filter reads mipmaps, and without this line
    // the texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Two triangles over the middle half of the window each way. The vertex shader maps -0.5 to
    // 0.25 and 0.5 to 0.75, so the middle of the texture is shown.
    const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    GLuint vao = 0, buffer = 0;
    glGenVertexArrays(1, &vao);
    // The vertex array keeps the attribute layout and its buffer set below; the frame loop draws
    // from them without binding again.
    glBindVertexArray(vao);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = double(SDL_GetPerformanceFrequency());
    int second = 0;
    for (int frame = 0;; ++frame) {
        SDL_Event event;
        // A quit ends the run through the time test at the bottom, after this frame is drawn.
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT)
                seconds = 0.0;
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(linked[size_t(frame) % linked.size()]);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        SDL_GL_SwapWindow(window);
        SDL_Delay(16);
        const double t = double(SDL_GetPerformanceCounter() - start) / frequency;
        while (t >= double(second + 1)) {
            double rss = 0.0, pss = 0.0;
            memory(rss, pss);
            std::printf("{\"t\":%d,\"rss_mb\":%.1f,\"pss_mb\":%.1f}\n", ++second, rss, pss);
            std::fflush(stdout);
        }
        // Tested after the printing, so a run of 12 seconds still gets its line for t 12.
        if (t >= seconds)
            break;
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
