#include "platform/render/DriverPreload.h"

#include <dlfcn.h>
#include <thread>

namespace skyramp {

void startLoadingGlDriver() {
#ifndef __EMSCRIPTEN__ // a browser's GL is part of the page
    std::thread([] {
        // Debian's Mesa: one driver file under every driver's name; the handle is kept, as the
        // GL library will load the same file.
        for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                 "/usr/lib64/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
            if (dlopen(path, RTLD_NOW | RTLD_GLOBAL))
                return;
    }).detach();
#endif
}

} // namespace skyramp
