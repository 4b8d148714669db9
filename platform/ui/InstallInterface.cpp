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

namespace {
template <class T, class... Args> T& once(Engine& e, Args&&... args) {
    if (T* t = e.system<T>())
        return *t;
    return e.addSystem<T>(std::forward<Args>(args)...);
}
} // namespace

InterfaceSystems installInterface(Engine& engine, bool speakers, bool heard) {
    once<VehicleInputSystem>(engine);
    bool fresh = engine.system<InputSystem>() == nullptr;
    InputSystem& input = once<InputSystem>(engine, engine);
    UiSystem& ui = once<UiSystem>(engine, engine);
    AudioSystem& audio = once<AudioSystem>(engine, engine,
                                           speakers ? AudioSystem::Output::Speakers
                                           : heard  ? AudioSystem::Output::Silent
                                                    : AudioSystem::Output::Unheard);
    once<SaveNotice>(engine);
    if (WindowSystem* window = engine.system<WindowSystem>(); window && fresh) {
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
