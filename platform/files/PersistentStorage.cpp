/*
 * Calls the page's skyrampPersist hook, if it has one, in Emscripten builds; elsewhere does
 * nothing.
 */
#include "platform/files/PersistentStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace skyramp::files {

void persistCommittedFiles() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.skyrampPersist)
            Module.skyrampPersist();
    });
#endif
}

} // namespace skyramp::files
