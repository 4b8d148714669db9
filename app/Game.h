#pragma once
#include <iosfwd>
#include <memory>

#include "app/CommandLine.h"

namespace skyramp {

class Engine;
class ScriptRunner;
class FrameStatsLog;

// The game as the executable runs it: opens the saved state, registers scenes and resources,
// applies the command line, runs frames until asked to stop.
class Game {
public:
    explicit Game(Options options);
    ~Game();
    // Returns the process exit code: 0 normal, 1 a runtime failure, 2 a bad request.
    int run(std::ostream& out, std::ostream& err);
    Engine& engine() { return *engine_; }

private:
    int startUp(std::ostream& err);
    // Runs frames until asked to stop; with `stats`, times each one into it.
    void runFrames(FrameStatsLog* stats);
    void printKeys(std::ostream& out) const;
    void printAudioLevels(std::ostream& out) const;
    bool shouldStop() const;

    Options options_;
    std::unique_ptr<Engine> engine_;
    ScriptRunner* script_ = nullptr; // owned by the engine, as one of its systems
};

} // namespace skyramp
