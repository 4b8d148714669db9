// Included first in every game source file (core/ driving/ vehicle/ results/ menus/ services/
// content/ app/). The game reaches the engine through platform/ headers only: a name that every
// header of SDL (and SDL_mixer, SDL_ttf, vorbisfile), GL, Bullet or SQLite declares is poisoned here, so
// including one of them, directly or through a platform header that leaks it, fails to compile.
#pragma once
#pragma GCC system_header
#pragma GCC poison SDL_malloc SDL_Window SDL_Event SDL_Keycode SDL_GLContext
#pragma GCC poison epoxy_gl_version GLuint
#pragma GCC poison btScalar
#pragma GCC poison OggVorbis_File
#pragma GCC poison sqlite3_open sqlite3_exec
