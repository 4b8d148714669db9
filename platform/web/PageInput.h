#pragma once

namespace skyramp {

class InputSystem;

// What the page feeds the game besides SDL's events: the browser's back gesture (as the back
// key) and the device's motion sensor (gravity, for tilt steering). The page calls the exported
// functions in PageInput.cpp; they reach `input` from then on.
void connectPageInput(InputSystem& input);

} // namespace skyramp
