#pragma once

namespace skyramp {

class AudioSystem;
class Engine;
class InputSystem;
class UiSystem;

struct InterfaceSystems {
    InputSystem& input;
    UiSystem& ui;
    AudioSystem& audio;
};

// Adds what the player sees, hears and touches beyond the 3D view: the input, user-interface
// and audio systems (each once), and the vehicle input they write to. When the engine has a
// window, its events are fed to the input from then on. `speakers` false plays silently
// (headless runs, tests) with plays still recorded; `heard` false as well mixes nothing (a
// headless run nobody measures the sound of): clips are measured instead of decoded.
InterfaceSystems installInterface(Engine& engine, bool speakers, bool heard = true);

} // namespace skyramp
