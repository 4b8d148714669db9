#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace skyramp {

// Everything the command line can ask of the game. Each flag is one entry of the table in
// CommandLine.cpp; README.md lists them for players and tools.
struct Options {
    std::filesystem::path dataDir;
    std::filesystem::path contentDir; // levels and vehicles from here; empty: the game's own
    bool headless = false;
    float dt = 1.0f / 60.0f;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::string scene;
    std::vector<std::pair<std::string, std::string>> sets; // key, value text
    bool printKeys = false;
    bool printAnalytics = false;
    bool printAudioLevels = false;
    bool autopilot = false;
    bool casualAutopilot = false;  // --autopilot=casual
    bool buttonAutopilot = false;  // --autopilot=buttons (or --autopilot-advises=buttons)
    bool autopilotAdvises = false; // --autopilot-advises: it only advises, the devices drive
    std::string logFile;
    bool offline = false;
    bool dev = false; // designer keys (F5 reloads the level)
    std::string ads;  // mode of the local ad network (fill, nofill, failload, failshow); empty: default
    std::optional<uint64_t> seed;
    std::string screenshot;                    // PNG of the last rendered frame, written at exit
    std::string script;                        // play-through script (platform/ui/Script.h)
    std::string printUi;                       // the shown interface elements as JSON lines, written at exit
    std::optional<std::pair<int, int>> window; // window (or headless screen) size in pixels
    std::string statsFile;     // frame statistics, one JSON line per second (app/FrameStatsLog.h)
    std::optional<int> fpsCap; // frames per second of the windowed loop; 0: uncapped
    bool help = false;
    // --level-map N FILE: draw level N's map (0: the free-roam map) into FILE and exit.
    std::optional<int> levelMap;
    std::string levelMapFile;
};

struct ParseResult {
    Options options;
    std::string error; // empty when the command line is valid
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usageText();
// $XDG_DATA_HOME/skyramp, else ~/.local/share/skyramp; empty when neither is known.
std::filesystem::path defaultDataDir();

} // namespace skyramp
