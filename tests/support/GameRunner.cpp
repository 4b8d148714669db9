/*
 * Runs the game through a shell, collects its standard output and returns it with the exit code.
 */
#include "support/GameRunner.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace skyramp::testing {

GameRun runGame(const std::string& args) {
    const std::string cmd = std::string(SKYRAMP_EXE) + " " + args + " 2>/dev/null";
    GameRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buf;
    for (size_t n; (n = fread(buf.data(), 1, buf.size(), pipe)) > 0;)
        run.out.append(buf.data(), n);
    const int status = pclose(pipe);
    // A process ended by a signal has no exit status, so it reports -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace skyramp::testing
