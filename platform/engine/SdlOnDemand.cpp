// SDL and SDL_ttf are opened at the game's first call into each, not when the program starts.
// With what they link themselves (display-server clients, sound servers, ...) they are dozens of
// libraries, and loading them cost milliseconds of every start; a headless run calls none of
// them. SDL_mixer is not used at all: it links a codec library for every format it knows (MIDI
// synthesis with glib and JACK, trackers, MP3, FLAC, Opus), 2.5 MB resident, and the game ships
// Ogg Vorbis, which it decodes itself (platform/audio/ClipSamples.cpp). Each function the engine uses is
// defined here with SDL's own declaration and forwards to the library's, looked up once.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace {

// The values index both arrays in openLibrary, Sdl as 0 and Ttf as 1, so the order here and the
// order of the names must stay the same. ON_DEMAND pastes its first argument after Library::,
// which ties the spelling of the enumerators to the list of functions below.
enum class Library { Sdl, Ttf };

// Gives the handle of one library, opening it on the first request and returning the kept handle
// afterwards. The result is not null, because a failed open ends the process, and lookUp relies on
// that when it passes it straight to dlsym. Nothing here closes a handle: every forwarder keeps a
// pointer into the library in a static, and unloading the library would leave those pointers
// dangling.
void* openLibrary(Library which) {
    // In the order of Library. These are the names with the ABI number, which the runtime packages
    // install; the plain .so names usually come only with the development packages.
    static const char* const names[] = {"libSDL2-2.0.so.0", "libSDL2_ttf-2.0.so.0"};
    // Statics start out zeroed, so null means "not opened yet". The slots are shared by all
    // forwarders: the first SDL function called fills slot 0, and the first call of any other SDL
    // function finds it filled.
    static void* handles[2] = {};
    // A reference, so that the assignment below lands in the array. With a copy the slot would
    // stay null and each function's first call would open the library again.
    void*& handle = handles[int(which)];
    if (!handle) {
        // RTLD_NOW resolves the library's undefined functions during the open, so an unusable
        // installation fails here with a message and not in the middle of a later call.
        // RTLD_GLOBAL offers its symbols to libraries loaded afterwards. SDL_ttf links SDL itself,
        // but the loader keeps one copy of a library per name, so surfaces made by SDL_ttf belong
        // to the same SDL that the engine calls, whichever of the two was opened first.
        handle = dlopen(names[int(which)], RTLD_NOW | RTLD_GLOBAL);
        if (!handle) {
            // dlerror describes the latest failure and forgets it once read, so it is called once,
            // before any other dl function.
            std::fprintf(stderr, "skyramp: cannot load %s: %s\n", names[int(which)], dlerror());
            // The forwarders have SDL's own signatures, and many return void, so there is no
            // common way to hand this failure to the caller.
            std::exit(1);
        }
    }
    return handle;
}

// Finds one function by name and returns it as a pointer of type F. F occurs only in the return
// type, so it cannot be deduced and the macro names it: for SDL_Delay, decltype(&name) is a
// pointer to a function taking a Uint32 and returning void. The result initialises a static local
// in the forwarder, so this runs on that function's first call, and later calls cost only a check
// and an indirect call.
template <class F> F lookUp(Library which, const char* name) {
    // Searching through the library's handle matters: it covers that library and its dependencies,
    // not the program. A search of the global scope could find the forwarder of the same name
    // defined in this file, which would then call itself without end.
    void* found = dlsym(openLibrary(which), name);
    // Null means the installed library lacks the function, for example because it is older than
    // the headers used for the build. This shows only when that function is first called, so a
    // missing function that a run does not need does not stop it.
    if (!found) {
        std::fprintf(stderr, "skyramp: cannot find %s: %s\n", name, dlerror());
        std::exit(1);
    }
    // dlsym returns a data pointer even for functions, and POSIX guarantees that this conversion
    // works. The cast checks nothing; the type is right because the macro takes it from the
    // declaration in SDL's header.
    return reinterpret_cast<F>(found);
}

} // namespace

// The definition must match SDL's declaration, or the compiler refuses it.
#define ON_DEMAND(library, result, name, parameters, arguments)                                              \
    extern "C" result name parameters {                                                                      \
        static const auto real = lookUp<decltype(&name)>(Library::library, #name);                           \
        return real arguments;                                                                               \
    }

// clang-format off
ON_DEMAND(Sdl, SDL_AudioDeviceID, SDL_OpenAudioDevice, (const char *device, int iscapture, const SDL_AudioSpec *desired, SDL_AudioSpec *obtained, int allowed_changes), (device, iscapture, desired, obtained, allowed_changes))
ON_DEMAND(Sdl, void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))
ON_DEMAND(Sdl, void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
ON_DEMAND(Sdl, int, SDL_BuildAudioCVT, (SDL_AudioCVT * cvt, SDL_AudioFormat src_format, Uint8 src_channels, int src_rate, SDL_AudioFormat dst_format, Uint8 dst_channels, int dst_rate), (cvt, src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate))
ON_DEMAND(Sdl, int, SDL_ConvertAudio, (SDL_AudioCVT * cvt), (cvt))
ON_DEMAND(Sdl, SDL_AudioStream *, SDL_NewAudioStream, (const SDL_AudioFormat src_format, const Uint8 src_channels, const int src_rate, const SDL_AudioFormat dst_format, const Uint8 dst_channels, const int dst_rate), (src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate))
ON_DEMAND(Sdl, int, SDL_AudioStreamPut, (SDL_AudioStream * stream, const void *buf, int len), (stream, buf, len))
ON_DEMAND(Sdl, int, SDL_AudioStreamGet, (SDL_AudioStream * stream, void *buf, int len), (stream, buf, len))
ON_DEMAND(Sdl, int, SDL_AudioStreamAvailable, (SDL_AudioStream * stream), (stream))
ON_DEMAND(Sdl, int, SDL_AudioStreamFlush, (SDL_AudioStream * stream), (stream))
ON_DEMAND(Sdl, void, SDL_AudioStreamClear, (SDL_AudioStream * stream), (stream))
ON_DEMAND(Sdl, void, SDL_FreeAudioStream, (SDL_AudioStream * stream), (stream))
ON_DEMAND(Sdl, SDL_Surface *, SDL_ConvertSurfaceFormat, (SDL_Surface * src, Uint32 pixel_format, Uint32 flags), (src, pixel_format, flags))
ON_DEMAND(Sdl, SDL_Window *, SDL_CreateWindow, (const char *title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
ON_DEMAND(Sdl, void, SDL_Delay, (Uint32 ms), (ms))
ON_DEMAND(Sdl, void, SDL_DestroyWindow, (SDL_Window * window), (window))
ON_DEMAND(Sdl, void, SDL_DisableScreenSaver, (void), ())
ON_DEMAND(Sdl, void, SDL_EnableScreenSaver, (void), ())
ON_DEMAND(Sdl, void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
ON_DEMAND(Sdl, void, SDL_FreeWAV, (Uint8 * audio_buf), (audio_buf))
ON_DEMAND(Sdl, SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
ON_DEMAND(Sdl, void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
ON_DEMAND(Sdl, void, SDL_GL_GetDrawableSize, (SDL_Window * window, int *w, int *h), (window, w, h))
ON_DEMAND(Sdl, int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context))
ON_DEMAND(Sdl, int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
ON_DEMAND(Sdl, int, SDL_GL_SetSwapInterval, (int interval), (interval))
ON_DEMAND(Sdl, void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
ON_DEMAND(Sdl, SDL_GameController *, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
ON_DEMAND(Sdl, char *, SDL_GetBasePath, (void), ())
ON_DEMAND(Sdl, const char *, SDL_GetCurrentVideoDriver, (void), ())
ON_DEMAND(Sdl, int, SDL_GetDesktopDisplayMode, (int displayIndex, SDL_DisplayMode * mode), (displayIndex, mode))
ON_DEMAND(Sdl, const char *, SDL_GetError, (void), ())
ON_DEMAND(Sdl, SDL_Keycode, SDL_GetKeyFromName, (const char *name), (name))
ON_DEMAND(Sdl, Uint32, SDL_GetMouseState, (int *x, int *y), (x, y))
ON_DEMAND(Sdl, Uint64, SDL_GetPerformanceCounter, (void), ())
ON_DEMAND(Sdl, Uint64, SDL_GetPerformanceFrequency, (void), ())
ON_DEMAND(Sdl, int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))
ON_DEMAND(Sdl, Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))
ON_DEMAND(Sdl, Uint32, SDL_GetWindowID, (SDL_Window * window), (window))
ON_DEMAND(Sdl, void, SDL_GetWindowSize, (SDL_Window * window, int *w, int *h), (window, w, h))
ON_DEMAND(Sdl, int, SDL_InitSubSystem, (Uint32 flags), (flags))
ON_DEMAND(Sdl, SDL_AudioSpec *, SDL_LoadWAV_RW, (SDL_RWops * src, int freesrc, SDL_AudioSpec * format, Uint8 ** audio_buf, Uint32 * audio_len), (src, freesrc, format, audio_buf, audio_len))
ON_DEMAND(Sdl, int, SDL_NumSensors, (void), ())
ON_DEMAND(Sdl, int, SDL_OpenURL, (const char *url), (url))
ON_DEMAND(Sdl, int, SDL_PollEvent, (SDL_Event * event), (event))
ON_DEMAND(Sdl, int, SDL_PushEvent, (SDL_Event * event), (event))
ON_DEMAND(Sdl, void, SDL_QuitSubSystem, (Uint32 flags), (flags))
ON_DEMAND(Sdl, SDL_RWops *, SDL_RWFromFile, (const char *file, const char *mode), (file, mode))
ON_DEMAND(Sdl, SDL_Sensor *, SDL_SensorFromInstanceID, (SDL_SensorID instance_id), (instance_id))
ON_DEMAND(Sdl, SDL_SensorType, SDL_SensorGetDeviceType, (int device_index), (device_index))
ON_DEMAND(Sdl, SDL_SensorType, SDL_SensorGetType, (SDL_Sensor *sensor), (sensor))
ON_DEMAND(Sdl, SDL_Sensor *, SDL_SensorOpen, (int device_index), (device_index))
ON_DEMAND(Sdl, int, SDL_SetClipboardText, (const char *text), (text))
ON_DEMAND(Sdl, SDL_bool, SDL_SetHint, (const char *name, const char *value), (name, value))
ON_DEMAND(Sdl, SDL_bool, SDL_SetHintWithPriority, (const char *name, const char *value, SDL_HintPriority priority), (name, value, priority))
ON_DEMAND(Sdl, int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
ON_DEMAND(Sdl, void, SDL_StartTextInput, (void), ())
ON_DEMAND(Sdl, void, SDL_StopTextInput, (void), ())
ON_DEMAND(Sdl, Uint32, SDL_WasInit, (Uint32 flags), (flags))
ON_DEMAND(Sdl, void, SDL_free, (void *mem), (mem))
ON_DEMAND(Sdl, int, SDL_strcasecmp, (const char *str1, const char *str2), (str1, str2))
ON_DEMAND(Ttf, void, TTF_CloseFont, (TTF_Font *font), (font))
ON_DEMAND(Ttf, int, TTF_FontAscent, (const TTF_Font *font), (font))
ON_DEMAND(Ttf, int, TTF_FontLineSkip, (const TTF_Font *font), (font))
ON_DEMAND(Ttf, int, TTF_GetFontKerningSizeGlyphs32, (TTF_Font *font, Uint32 previous_ch, Uint32 ch), (font, previous_ch, ch))
ON_DEMAND(Ttf, int, TTF_GlyphMetrics32, (TTF_Font *font, Uint32 ch, int *minx, int *maxx, int *miny, int *maxy, int *advance), (font, ch, minx, maxx, miny, maxy, advance))
ON_DEMAND(Ttf, int, TTF_Init, (void), ())
ON_DEMAND(Ttf, TTF_Font *, TTF_OpenFont, (const char *file, int ptsize), (file, ptsize))
ON_DEMAND(Ttf, void, TTF_Quit, (void), ())
ON_DEMAND(Ttf, SDL_Surface *, TTF_RenderGlyph32_Blended, (TTF_Font *font, Uint32 ch, SDL_Color fg), (font, ch, fg))
ON_DEMAND(Ttf, int, TTF_SetFontSize, (TTF_Font *font, int ptsize), (font, ptsize))
ON_DEMAND(Ttf, int, TTF_WasInit, (void), ())
// clang-format on
