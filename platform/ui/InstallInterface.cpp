/*
 * Sets up the interface systems on an engine and hands back the three that callers work with.
 * Calling it again reuses the systems already there and connects no second event listener.
 */
#include "platform/ui/InstallInterface.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/PageInput.h"
#endif

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInput.h"
#include "platform/ui/SaveNotice.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/window/detail/NativeWindow.h"

namespace skyramp {

InterfaceSystems installInterface(Engine& engine, bool speakers, bool heard) {
    engine.systemOrAdd<VehicleInputSystem>();
    // Must be read before the next line adds the input system; afterwards it would always be false
    // and window events would never be connected.
    bool fresh = engine.system<InputSystem>() == nullptr;
    InputSystem& input = engine.systemOrAdd<InputSystem>(engine);
    UiSystem& ui = engine.systemOrAdd<UiSystem>(engine);
    // `speakers` wins over `heard`, which matters only when `speakers` is false.
    AudioSystem& audio = engine.systemOrAdd<AudioSystem>(engine, speakers ? AudioSystem::Output::Speakers
                                                                 : heard  ? AudioSystem::Output::Silent
                                                                          : AudioSystem::Output::Unheard);
    engine.systemOrAdd<SaveNotice>();
    if (WindowSystem* window = engine.system<WindowSystem>(); window && fresh) {
        // The listener keeps a reference to the input system and the window pointer, so both must
        // outlive its last call.
        addSdlEventListener(*window,
                            [&input, window](const SDL_Event& e) { feedSdlEvent(e, input, *window); });
        openAccelerometer();
#ifdef __EMSCRIPTEN__
        connectPage(engine); // the page's back gesture, motion sensor and test hooks
#endif
    }
    return {input, ui, audio};
}

} // namespace skyramp
