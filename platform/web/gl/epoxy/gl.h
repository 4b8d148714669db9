// In a browser the GL is WebGL 2 (OpenGL ES 3.0), whose functions the program links directly:
// the few loader queries the renderer asks are answered here, under the loader's own names.
#pragma once
#include <GLES3/gl3.h>
// The extensions' names need the core header first.
#include <GLES2/gl2ext.h>
#include <cstring>

// Named by the desktop GL's branches of the renderer, which never run here.
#ifndef GL_TEXTURE_CUBE_MAP_SEAMLESS
#define GL_TEXTURE_CUBE_MAP_SEAMLESS 0x884F
#endif

inline bool epoxy_is_desktop_gl() {
    return false;
}

inline int epoxy_gl_version() {
    return 30;
}

inline bool epoxy_has_gl_extension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i)
        if (const auto* found = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i))))
            if (std::strcmp(found, name) == 0)
                return true;
    return false;
}
