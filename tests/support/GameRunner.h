#pragma once
#include <string>

namespace skyramp::testing {

struct GameRun {
    int exitCode = -1; // -1 when the game did not exit normally
    std::string out;   // what it printed on stdout
};

// Runs the built skyramp executable with these arguments (a shell command line); stderr is
// dropped, stdout is returned.
GameRun runGame(const std::string& args);

} // namespace skyramp::testing
