#pragma once
#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/DriverInput.h"

namespace skyramp::test {

// An engine with the interface, input and (silent) audio systems and a 1280×720 screen; the
// scene is built straight into it. Frames run at 1/60 s.
struct UiWorld {
    Engine engine;
    UiSystem& ui;
    InputSystem& input;
    AudioSystem& audio;
    VehicleInputSystem& vehicle;
    SceneObject& root;

    UiWorld()
        : ui(engine.addSystem<UiSystem>(engine)), input(engine.addSystem<InputSystem>(engine)),
          audio(engine.addSystem<AudioSystem>(engine, AudioSystem::Output::Silent)),
          vehicle(engine.addSystem<VehicleInputSystem>()), root(ui::canvas(engine, "Canvas")) {
        engine.log().echoToStderr(false);
        engine.setStore(KeyValueStore::inMemory(engine.log()));
        engine.device().setResolution(1280, 720, false);
    }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine.runFrame(1.0f / 60.0f);
    }
    void click(glm::vec2 at) {
        input.pointerDown(0, at);
        input.pointerUp(0, at);
    }
    glm::vec2 centreOf(const SceneObject& o) const { return layoutOf(o, ui.screenSize())->screen.center(); }
};

} // namespace skyramp::test
