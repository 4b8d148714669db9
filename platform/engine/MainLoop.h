#pragma once
#include <functional>

namespace skyramp {

// Runs `frame` until it returns false, then `finish` once, whose result is the program's exit
// code. A desktop program owns its loop: both have run when this returns the code. In a browser
// the page owns it: each frame is one call from the page's animation-frame callback, this
// returns at once (with 0), and `finish` runs after the last frame, so whatever the two use must
// outlive the call; the page is then told the exit code.
int runMainLoop(std::function<bool()> frame, std::function<int()> finish);

// Whether runMainLoop returns before the frames have run (in a browser).
bool mainLoopOutlivesCaller();

} // namespace skyramp
