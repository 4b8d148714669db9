#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace skyramp {

// A play-through script: one command a line, run frame by frame by ScriptRunner.
//
//   wait SECONDS            unscaled seconds of game time (whole frames of the frame time)
//   press NAME              press and release a control by object name, refused (as a finger
//                           would be) when something else covers its middle
//   press! NAME             the same, reaching under whatever covers it
//   click X Y               press and release at a screen position (pixels of the output)
//   hold NAME SECONDS       press, wait, release (hold buttons)
//   drag X1 Y1 X2 Y2 SECONDS  the mouse pressed at X1 Y1, moved evenly to X2 Y2 over SECONDS,
//                           released there (camera drags; a screenshot right after shows the
//                           last frame with it still held)
//   key NAME                tap a key (Up, Space, Escape, A, F5...; Back)
//   hold-key NAME SECONDS   key down, wait, key up (driving with the keyboard)
//   slider NAME VALUE       set a slider (raises its change event)
//   type NAME TEXT          type into a text field
//   expect-visible NAME     the object exists and is shown
//   expect-hidden NAME      the object exists and is hidden
//   expect-text NAME TEXT   the object's text (its own or its first child text) is TEXT
//   expect-key KEY VALUE    the saved key holds VALUE
//   screenshot FILE         write the last rendered frame as PNG
//   autopilot on|casual|buttons|off  the autopilot drives the player's car (casual: as a casual
//                           player; buttons: as casual, on the on-screen buttons only), or hands
//                           it back
//   wait-until-visible NAME SECONDS   wait until NAME is shown; fail if it is not within SECONDS
//
// Numbers are checked once, here: finite, 0 or at least 1e-6 in size, at most 1e6 (waits at most
// 86400 s, never negative), so the runner never meets one it cannot use.
// Blank lines and lines starting with # are skipped. NAME may be quoted ("All Audio Sources")
// and may be a path ("Menu/Play"); TEXT is the rest of the line, or a quoted string to keep
// spaces at its ends or to say "" (empty).
struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args; // as the verb's grammar splits them
    std::vector<double> numbers;   // the NUMBER arguments, in order, as checked by the parser
    std::string source;            // the line as written, for messages
};

struct Script {
    std::string fileName;
    std::vector<ScriptCommand> commands;
    std::string error; // "FILE:LINE: why" when the script is malformed

    bool ok() const { return error.empty(); }
    bool takesScreenshots() const;
};

// Scripts are short files a person writes: anything bigger is a wrong file given as a script.
constexpr size_t kLargestScript = size_t(1) << 20;
constexpr size_t kLongestScriptLine = 4096;

Script parseScript(std::string_view text, std::string fileName);
Script loadScript(const std::string& path);

} // namespace skyramp
