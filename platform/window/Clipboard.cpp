#include "platform/window/Clipboard.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace skyramp {

bool copyToClipboard(const std::string& text) {
#ifdef __EMSCRIPTEN__
    // The page hands it to the browser's share sheet where there is one, else to the clipboard
    // with a notice that it was copied (web/page/skyramp-page.js).
    return EM_ASM_INT({ return Module.skyrampShare ? Module.skyrampShare(UTF8ToString($0)) : 0; },
                      text.c_str()) != 0;
#else
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
#endif
}

} // namespace skyramp
