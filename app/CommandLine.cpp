/*
 * Turns the program's argument list into an Options value or one error text, and prints the help
 * from the same data. A single table of Flag entries drives both: parseCommandLine finds an entry
 * by name, works out from its shape where the value comes from, and hands that value to the
 * entry's apply function, which checks and stores it. Parsing stops at the first error. Checks
 * that need the whole command line, such as two flags that exclude each other or a default
 * directory, run after the last argument.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <type_traits>

#include "core/SavedKeys.h"
#include "platform/ads/LocalAdSettings.h"
#include "platform/files/DataFiles.h"

namespace skyramp {

namespace {

// The whole text is one number; floating-point numbers must also be finite.
template <class T> bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars reads "inf" and "nan" as valid numbers, so they have to be refused separately.
    // This also lets callers use plain range checks: a NaN would slip through a test such as s <
    // 0.0.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(out))
            return false;
    // ptr == end refuses trailing text: "12px" parses as 12 but stops at the "p". Leading spaces
    // and a plus sign fail too, as from_chars skips neither.
    return ec == std::errc() && ptr == end && !text.empty();
}

// Returns an error text, or an empty string when the key exists and the value fits its kind.
// String keys take any text. Game::startUp relies on this check: it looks up the kind and converts
// the number again without testing either result.
std::string checkSet(const std::string& key, const std::string& value) {
    auto kind = keys::kindOf(key);
    if (!kind)
        return "--set " + key + ": not a saved key of the game";
    if (*kind == ValueKind::Int) {
        int32_t v;
        if (!parseNumber(value, v))
            return "--set " + key + "=" + value + ": " + key + " holds an integer";
    } else if (*kind == ValueKind::Float) {
        float v;
        if (!parseNumber(value, v))
            return "--set " + key + "=" + value + ": " + key + " holds a number";
    }
    return {};
}

// One command-line option. The argument, valueOptional and twoValues members together tell
// parseCommandLine how many arguments to consume; usageText prints name, argument and help.
struct Flag {
    const char* name;
    const char* argument; // nullptr: takes no value
    const char* help;
    std::function<std::string(Options&, const std::string&)> apply; // returns an error or ""
    bool valueOptional = false; // `argument` may follow as --flag=VALUE only
    bool twoValues = false;     // takes two values; `apply` gets them joined by a newline
};

// Built on the first call and then kept for the whole run, so parseCommandLine can hold a pointer
// to an entry. The order here is the order of the help text.
const std::vector<Flag>& flags() {
    static const std::vector<Flag> table = {
        {"--data-dir", "DIR", "where save.db and other player files live (default: $XDG_DATA_HOME/skyramp)",
         [](Options& o, const std::string& v) {
             // An empty dataDir later means that the flag was not given and the default applies,
             // so an explicitly empty name has to be an error here.
             if (v.empty())
                 return std::string("--data-dir needs a directory name");
             o.dataDir = v;
             return std::string();
         }},
        {"--content", "DIR", "read levels and vehicles from this content folder instead of the game's own",
         [](Options& o, const std::string& v) {
             if (!files::isFolder(v))
                 return "--content " + v + ": not a folder";
             o.contentDir = v;
             return std::string();
         }},
        {"--headless", nullptr, "no window and no audio device; frames run as fast as possible",
         [](Options& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--dt", "SECONDS", "frame time of a headless frame (default 1/60)",
         [](Options& o, const std::string& v) {
             // The number is parsed straight into the options, so dt may already hold a refused
             // value when the error returns. Zero is refused, exactly 1 is accepted.
             if (!parseNumber(v, o.dt) || o.dt <= 0.0f || o.dt > 1.0f)
                 return "--dt " + v + ": expected seconds between 0 and 1";
             return std::string();
         }},
        {"--frames", "N", "stop after N frames",
         [](Options& o, const std::string& v) {
             int64_t n;
             if (!parseNumber(v, n) || n < 0)
                 return "--frames " + v + ": expected a whole number of frames";
             o.frames = n;
             return std::string();
         }},
        {"--seconds", "S", "stop after S seconds of unscaled game time",
         [](Options& o, const std::string& v) {
             double s;
             if (!parseNumber(v, s) || s < 0.0)
                 return "--seconds " + v + ": expected seconds";
             o.seconds = s;
             return std::string();
         }},
        {"--scene", "NAME", "start in this scene instead of the splash",
         [](Options& o, const std::string& v) {
             if (v.empty())
                 return std::string("--scene needs a scene name");
             o.scene = v;
             return std::string();
         }},
        {"--set", "KEY=VALUE", "write a saved key before the first scene loads (repeatable)",
         [](Options& o, const std::string& v) {
             // Only the first '=' separates, so "name=a=b" gives the key "name" and the value
             // "a=b". An empty value is allowed here, an empty key is not.
             size_t eq = v.find('=');
             if (eq == std::string::npos || eq == 0)
                 return "--set " + v + ": expected KEY=VALUE";
             std::string key = v.substr(0, eq), value = v.substr(eq + 1);
             if (std::string err = checkSet(key, value); !err.empty())
                 return err;
             // Repeated flags add up in order. Game::startUp writes them in that order, so for a
             // key given twice the later value is the one that stays.
             o.sets.emplace_back(key, value);
             return std::string();
         }},
        {"--print-keys", nullptr,
         "at exit, print every saved key with its type and value as JSON (\"unsaved\": true on a key whose "
         "value did not reach the disk)",
         [](Options& o, const std::string&) {
             o.printKeys = true;
             return std::string();
         }},
        {"--print-audio-levels", nullptr,
         "at exit, print the levels of everything the game mixed (RMS per group, peak) as JSON",
         [](Options& o, const std::string&) {
             o.printAudioLevels = true;
             return std::string();
         }},
        {"--print-analytics", nullptr, "at exit, print the analytics events of this run, one JSON line each",
         [](Options& o, const std::string&) {
             o.printAnalytics = true;
             return std::string();
         }},
        {"--autopilot", "[=casual|buttons]",
         "the autopilot drives the player's car along the level's driving line; =casual: slower in "
         "bends, a moment late, no nitro; =buttons: as casual, on the on-screen buttons only",
         [](Options& o, const std::string& v) {
             // Empty text means the bare flag, because parseCommandLine refuses "--autopilot="
             // before it gets here.
             if (!v.empty() && v != "casual" && v != "buttons")
                 return "--autopilot=" + v +
                        ": expected --autopilot, --autopilot=casual or --autopilot=buttons";
             o.autopilot = true;
             // Both style switches are assigned on every use, so a later --autopilot clears an
             // earlier --autopilot=casual. --autopilot-advises writes the same two fields.
             o.casualAutopilot = v == "casual";
             o.buttonAutopilot = v == "buttons";
             return std::string();
         },
         true},
        {"--autopilot-advises", "[=casual|buttons]",
         "the autopilot only says what it would do (VehicleInputSystem::pilotAdvice) while the devices "
         "drive; with =buttons the advice is the on-screen buttons it would hold",
         [](Options& o, const std::string& v) {
             if (!v.empty() && v != "casual" && v != "buttons")
                 return "--autopilot-advises=" + v +
                        ": expected --autopilot-advises, --autopilot-advises=casual or "
                        "--autopilot-advises=buttons";
             o.autopilotAdvises = true;
             o.casualAutopilot = v == "casual";
             o.buttonAutopilot = v == "buttons";
             return std::string();
         },
         true},
        {"--log", "FILE", "append the debug log to FILE instead of stderr",
         [](Options& o, const std::string& v) {
             o.logFile = v;
             return std::string();
         }},
        {"--dev", nullptr, "designer keys: F5 while driving reloads the level files and restarts the run",
         [](Options& o, const std::string&) {
             o.dev = true;
             return std::string();
         }},
        {"--offline", nullptr, "the device reports no network",
         [](Options& o, const std::string&) {
             o.offline = true;
             return std::string();
         }},
        {"--ads", "MODE",
         "how the local ad network behaves: fill (default), nofill, failload, failshow; ads also run with "
         "--scene",
         [](Options& o, const std::string& v) {
             // Only the mode's name is kept; Game::startUp looks up its settings again. A
             // non-empty name also makes a run that starts outside the first scene create the ads
             // manager, so "--ads fill" is not the same as leaving the flag out.
             if (!localAdSettingsForMode(v))
                 return "--ads " + v + ": expected fill, nofill, failload or failshow";
             o.ads = v;
             return std::string();
         }},
        {"--seed", "N", "seed the game's random draws",
         [](Options& o, const std::string& v) {
             uint64_t s;
             // The unsigned type makes from_chars refuse a minus sign. Seed 0 is valid, since the
             // optional tells it apart from no seed.
             if (!parseNumber(v, s))
                 return "--seed " + v + ": expected a whole number";
             o.seed = s;
             return std::string();
         }},
        {"--screenshot", "FILE",
         "at exit, write the last rendered frame as PNG (renders offscreen with --headless)",
         [](Options& o, const std::string& v) {
             if (v.empty())
                 return std::string("--screenshot needs a file name");
             o.screenshot = v;
             return std::string();
         }},
        {"--script", "FILE",
         "run a play-through script (press, wait, expect-...); exit 1 on the first unmet expectation",
         [](Options& o, const std::string& v) {
             if (v.empty())
                 return std::string("--script needs a file name");
             // The error_code overload reports failure without throwing. A path that does not
             // exist passes this test; the script is read later, in Game::startUp.
             if (std::error_code ec; std::filesystem::is_directory(v, ec))
                 return "--script " + v + ": is a directory, not a script";
             o.script = v;
             return std::string();
         }},
        {"--stats", "FILE",
         "write frame statistics to FILE: time to the first frame, then one JSON line per second",
         [](Options& o, const std::string& v) {
             if (v.empty())
                 return std::string("--stats needs a file name");
             o.statsFile = v;
             return std::string();
         }},
        {"--fps-cap", "N",
         "pace the window's frames to N per second instead of the game's target; 0: uncapped",
         [](Options& o, const std::string& v) {
             int n;
             // 0 is stored as a real value, not as unset: Game then passes 0 to the pacer instead
             // of the device's target rate, and any stored cap turns vsync off.
             if (!parseNumber(v, n) || n < 0 || n > 1000)
                 return "--fps-cap " + v + ": expected frames per second from 0 (uncapped) to 1000";
             o.fpsCap = n;
             return std::string();
         }},
        {"--print-ui", "FILE",
         "at exit (and beside every script screenshot, as SHOT.png.ui.jsonl) write every shown interface "
         "element as a JSON line",
         [](Options& o, const std::string& v) {
             if (v.empty())
                 return std::string("--print-ui needs a file name");
             o.printUi = v;
             return std::string();
         }},
        {"--window", "WxH", "window size in pixels (default 1280x720); headless, the size of the screen",
         [](Options& o, const std::string& v) {
             size_t x = v.find('x');
             int w = 0, h = 0;
             // The test for a missing 'x' must come first, as the substr calls need a real
             // position. "1280x720" splits into 1280 and 720; "1280x720x2" fails because "720x2"
             // is not wholly a number.
             if (x == std::string::npos || !parseNumber(v.substr(0, x), w) ||
                 !parseNumber(v.substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192)
                 return "--window " + v + ": expected WIDTHxHEIGHT, each 64 to 8192 pixels";
             o.window = std::pair{w, h};
             return std::string();
         }},
        {"--level-map", "N FILE",
         "draw level N's map (top view and height profile; 0 is the free-roam map) as PNG and exit",
         [](Options& o, const std::string& v) {
             // parseCommandLine joined the two values with a newline. Splitting at the first one
             // leaves any newline inside the file name intact.
             const std::string n = v.substr(0, v.find('\n'));
             int level = 0;
             if (!parseNumber(n, level) || level < 0 || level > 999)
                 return "--level-map " + n + ": expected a level number (0 for the free-roam map)";
             o.levelMap = level;
             o.levelMapFile = v.substr(v.find('\n') + 1);
             return std::string();
         },
         false, true},
        {"--help", nullptr, "show this help",
         [](Options& o, const std::string&) {
             o.help = true;
             return std::string();
         }},
    };
    return table;
}

} // namespace

// A variable that is set but empty counts as unset, so an empty XDG_DATA_HOME falls through to
// HOME instead of giving a path relative to the working directory.
std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "skyramp";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/skyramp";
    return {};
}

// The arguments must not include the program's own name, since args[0] is already read as an
// option. Flags apply from left to right. When error is set, options may be only partly filled.
ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // Only text starting with "--" is split, at its first '='. "--set=a=1" therefore becomes
        // the flag "--set" with the value "a=1", while "a=1" alone stays whole and is reported as
        // unknown.
        if (size_t eq = name.find('='); eq != std::string::npos && name.rfind("--", 0) == 0) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const Flag* flag = nullptr;
        for (const Flag& f : flags())
            if (name == f.name)
                flag = &f;
        if (!flag) {
            result.error = "unknown option '" + args[i] + "' (see --help)";
            return result;
        }
        // An optional value never comes from the next argument: in "--autopilot casual", the word
        // "casual" is read as an option of its own and refused.
        if (flag->valueOptional) {
            if (inlineValue && value.empty()) {
                result.error = std::string(flag->name) + "= needs a value: " + flag->argument;
                return result;
            }
        } else if (flag->twoValues) {
            // Both values must lie inside the list: with three arguments and i = 0, i + 2 is 2 and
            // passes; with two arguments it fails.
            if (inlineValue || i + 2 >= args.size()) {
                result.error = std::string(flag->name) + " needs two values: " + flag->argument;
                return result;
            }
            value = args[i + 1] + "\n" + args[i + 2];
            // Steps over both values; the loop's own ++i then moves to the next flag.
            i += 2;
        } else if (flag->argument && !inlineValue) {
            if (i + 1 >= args.size()) {
                result.error = std::string(flag->name) + " needs a value: " + flag->argument;
                return result;
            }
            // The next argument is taken whatever it looks like, even if it starts with "--".
            value = args[++i];
        } else if (!flag->argument && inlineValue) {
            result.error = std::string(flag->name) + " takes no value";
            return result;
        }
        // For a flag without a value, or an optional one left out, value is empty here.
        if (std::string err = flag->apply(result.options, value); !err.empty()) {
            result.error = err;
            return result;
        }
    }
    // Checked after the loop so that the order of the two flags does not matter.
    if (result.options.autopilot && result.options.autopilotAdvises) {
        result.error = "--autopilot and --autopilot-advises: the autopilot either drives or advises";
        return result;
    }
    if (result.options.dataDir.empty())
        result.options.dataDir = defaultDataDir();
    // Still empty only when the flag was absent and neither environment variable gave a directory.
    if (result.options.dataDir.empty())
        result.error = "no data directory: set --data-dir, XDG_DATA_HOME or HOME";
    return result;
}

std::string usageText() {
    std::ostringstream out;
    out << "Usage: skyramp [options]\n\nOptions:\n";
    for (const Flag& f : flags()) {
        // "  --flag VALUE", or "  --flag[=VALUE]" when the value may be left out.
        std::string left = "  ";
        left += f.name;
        if (f.argument) {
            // An optional argument's text brings its own "[=", so it joins the name without a
            // space.
            if (!f.valueOptional)
                left += ' ';
            left += f.argument;
        }
        // Help starts at column 24: "  --dt SECONDS" is 14 characters and gets 10 spaces. A left
        // part of 24 or more gets a single space.
        out << left << std::string(left.size() < 24 ? 24 - left.size() : 1, ' ') << f.help << "\n";
    }
    return out.str();
}

} // namespace skyramp
