#pragma once

namespace skyramp {

class Engine;

// What the page feeds the game besides SDL's events, and what it may ask of it: the browser's
// back gesture (as the back key), the device's motion sensor (gravity, for tilt steering), and
// for tests the interface's report and the autopilot's advice. The page calls the exported
// functions in PageInput.cpp; they reach `engine` from then on.
void connectPage(Engine& engine);

} // namespace skyramp
