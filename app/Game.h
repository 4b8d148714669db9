#pragma once
#include <chrono>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "platform/files/DataFolderLock.h"
#include "platform/window/FramePacer.h"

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
    // Returns the process exit code: 0 normal, 1 a runtime failure, 2 a bad request. In a
    // browser the frames run after this has returned (platform/engine/MainLoop.h): the game,
    // `out` and `err` must outlive it, and the page gets the code.
    int run(std::ostream& out, std::ostream& err);
    Engine& engine() { return *engine_; }

private:
    int startUp(std::ostream& err);
    // Runs one frame, timed into the stats when they are kept; false once asked to stop.
    bool runFrame();
    // After the last frame: screenshot and prints; returns the exit code.
    int finish(std::ostream& out, std::ostream& err);
    void printKeys(std::ostream& out) const;
    void printAudioLevels(std::ostream& out) const;
    bool shouldStop() const;

    Options options_;
    std::unique_ptr<files::DataFolderLock> folderLock_; // outlives the engine and its store
    std::unique_ptr<Engine> engine_;
    ScriptRunner* script_ = nullptr;  // owned by the engine, as one of its systems
    std::optional<FramePacer> pacer_; // a window's frames only
    std::ofstream statsFile_;
    std::unique_ptr<FrameStatsLog> stats_;
    std::optional<std::chrono::steady_clock::time_point> firstFrameEnd_;
};

} // namespace skyramp
