#include "platform/engine/MainLoop.h"

#include <cstdio>
#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace skyramp {

#ifdef __EMSCRIPTEN__

namespace {

struct PageLoop {
    std::function<bool()> frame;
    std::function<int()> finish;
    bool shown = false; // the first frame has run
};

void runPageFrame(void* arg) {
    auto* loop = static_cast<PageLoop*>(arg);
    if (loop->frame()) {
        if (!loop->shown) {
            loop->shown = true;
            EM_ASM({
                if (Module.skyrampFirstFrame)
                    Module.skyrampFirstFrame();
            });
        }
        return;
    }
    emscripten_cancel_main_loop();
    const int code = loop->finish();
    std::fflush(stdout);
    std::fflush(stderr);
    delete loop;
    // The page writes the saved state out to the browser's storage, then reports the code.
    EM_ASM(
        {
            if (Module.skyrampExited)
                Module.skyrampExited($0);
        },
        code);
}

} // namespace

int runMainLoop(std::function<bool()> frame, std::function<int()> finish) {
    auto* loop = new PageLoop{std::move(frame), std::move(finish)};
    // Frames at the display's rate, each one handed out by the browser's animation-frame callback.
    emscripten_set_main_loop_arg(runPageFrame, loop, 0, false);
    return 0;
}

bool mainLoopOutlivesCaller() {
    return true;
}

#else

int runMainLoop(std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {
    }
    return finish();
}

bool mainLoopOutlivesCaller() {
    return false;
}

#endif

} // namespace skyramp
