/*
 * Turns the text of a play-through script into commands whose shape the runner need not check
 * again. loadScript reads the file and hands its text to parseScript, which goes line by line: the
 * first word is looked up in a grammar table, and the argument kinds listed there decide how the
 * rest is split and checked. The first bad line ends parsing. Commands parsed before it stay in
 * the result, so ok() has to be asked before they are used.
 */
#include "platform/ui/Script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/files/DataFiles.h"
#include "platform/input/KeyNames.h"

namespace skyramp {

namespace {

enum class Arg { Name, Number, Text, Key, File };

// ScriptRunner indexes args and numbers by these positions, so a change here needs a matching one
// in its step(). A NUMBER lands in both lists: `hold Gas 2` gives args {Gas, 2} and numbers {2}.
// TEXT swallows the rest of the line, so it can only come last.
const std::map<std::string, std::vector<Arg>, std::less<>>& grammar() {
    static const std::map<std::string, std::vector<Arg>, std::less<>> g = {
        {"wait", {Arg::Number}},
        {"press", {Arg::Name}},
        {"press!", {Arg::Name}},
        {"click", {Arg::Number, Arg::Number}},
        {"hold", {Arg::Name, Arg::Number}},
        {"drag", {Arg::Number, Arg::Number, Arg::Number, Arg::Number, Arg::Number}},
        {"key", {Arg::Key}},
        {"hold-key", {Arg::Key, Arg::Number}},
        {"slider", {Arg::Name, Arg::Number}},
        {"type", {Arg::Name, Arg::Text}},
        {"expect-visible", {Arg::Name}},
        {"expect-hidden", {Arg::Name}},
        {"expect-text", {Arg::Name, Arg::Text}},
        {"expect-key", {Arg::Name, Arg::Text}},
        {"screenshot", {Arg::File}},
        {"autopilot", {Arg::Name}},
        {"wait-until-visible", {Arg::Name, Arg::Number}},
    };
    return g;
}

// The result points into the buffer behind `s` and must not outlive it. Stripping \r lets files
// with CRLF line ends parse.
std::string_view trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// One word, or a quoted string; advances `rest`. False on an unterminated quote.
bool word(std::string_view& rest, std::string& out) {
    rest = trim(rest);
    if (!rest.empty() && rest.front() == '"') {
        size_t end = rest.find('"', 1);
        if (end == std::string_view::npos)
            return false;
        // No space is needed after the closing quote: `"A"B` yields A and leaves B as the next
        // word.
        out = std::string(rest.substr(1, end - 1));
        rest = rest.substr(end + 1);
        return true;
    }
    // At the end of the line this gives an empty `out` and still returns true; parseScript reports
    // the missing argument.
    size_t end = rest.find_first_of(" \t");
    out = std::string(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return true;
}

bool isNumber(const std::string& s, double& v) {
    // The whole string has to be used up: `2s` stops at the s and is refused, as are a leading +
    // and an overflow such as 1e999. inf and nan do get through, which is why checkNumber tests
    // for finite values.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

constexpr double kSmallest = 1e-6; // anything nearer zero than this is a typing slip
constexpr double kLargest = 1e6;   // pixels, slider values
constexpr double kLongestWait = 86400.0;

// Empty when `v` is a number the runner can use for this verb.
std::string checkNumber(const std::string& verb, const std::string& text, double v) {
    if (!std::isfinite(v))
        return "'" + text + "' is not a finite number";
    if (v != 0.0 && std::fabs(v) < kSmallest)
        return "'" + text + "' is too small to mean anything (use 0)";
    if (std::fabs(v) > kLargest)
        return "'" + text + "' is too large";
    // Times need their own limit: `wait 90000` passes the 1e6 test above but exceeds 86400 and is
    // refused here.
    if (verb == "wait" || verb == "hold" || verb == "hold-key" || verb == "wait-until-visible" ||
        verb == "drag") {
        if (v < 0)
            return "a wait cannot be negative";
        if (v > kLongestWait)
            return "'" + text + "' s is longer than a day";
    }
    return {};
}

// A line as it may be shown on a terminal: bytes that are not printable text (a binary file read
// as a script) are written as \xNN, and the line is cut short.
std::string printable(std::string_view line) {
    constexpr size_t kShown = 120;
    std::string out;
    // Unsigned, so bytes from 0x80 up count as large and the shift below gives an index from 0 to
    // 15. Byte 0x1b comes out as \x1b.
    for (unsigned char c : line.substr(0, kShown)) {
        if (c >= 0x20 && c != 0x7f) { // UTF-8 text passes unchanged
            out += char(c);
        } else {
            static const char* hex = "0123456789abcdef";
            out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
        }
    }
    if (line.size() > kShown)
        out += "...";
    return out;
}

std::string usage(const std::string& verb, const std::vector<Arg>& args) {
    // Indexed by the enum's value, so the order has to match Arg.
    static const char* names[] = {"NAME", "NUMBER", "TEXT", "KEY", "FILE"};
    std::string u = verb;
    for (Arg a : args)
        u += std::string(" ") + names[int(a)];
    return u;
}

} // namespace

bool Script::takesScreenshots() const {
    for (const auto& c : commands)
        if (c.verb == "screenshot")
            return true;
    return false;
}

Script parseScript(std::string_view text, std::string fileName) {
    Script script;
    script.fileName = std::move(fileName);
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::istringstream in{std::string(text)};
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        std::string_view rest = trim(raw);
        auto fail = [&](const std::string& why) {
            script.error =
                script.fileName + ":" + std::to_string(line) + ": " + why + "\n  " + printable(trim(raw));
            return script;
        };
        if (raw.size() > kLongestScriptLine)
            return fail("the line is longer than " + std::to_string(kLongestScriptLine) + " characters");
        if (rest.empty() || rest.front() == '#')
            continue;
        ScriptCommand cmd{line, {}, {}, {}, printable(trim(raw))};
        // An unterminated quote here leaves the verb empty, and the lookup below then reports an
        // unknown command.
        word(rest, cmd.verb);
        auto g = grammar().find(cmd.verb);
        if (g == grammar().end())
            return fail("unknown command '" + printable(cmd.verb) + "'");
        for (Arg a : g->second) {
            std::string value;
            if (a == Arg::Text) {
                rest = trim(rest);
                // Only the outer pair of quotes goes: `say "hi"` stays whole because it does not
                // begin with one. The size test keeps a lone quote from counting as both ends.
                if (!rest.empty() && rest.front() == '"' && rest.size() >= 2 && rest.back() == '"')
                    value = std::string(rest.substr(1, rest.size() - 2));
                else
                    value = std::string(rest);
                rest = {};
            } else if (!word(rest, value)) {
                return fail("unterminated quote; expected " + usage(cmd.verb, g->second));
            }
            // This also catches a name written as "". Empty TEXT is valid, so `expect-text Label`
            // asks for an empty text.
            if (value.empty() && a != Arg::Text)
                return fail("missing arguments; expected " + usage(cmd.verb, g->second));
            if (a == Arg::Number) {
                double number = 0.0;
                if (!isNumber(value, number))
                    return fail("'" + value + "' is not a number; expected " + usage(cmd.verb, g->second));
                if (std::string why = checkNumber(cmd.verb, value, number); !why.empty())
                    return fail(why);
                cmd.numbers.push_back(number);
            }
            // The runner dereferences keyFromName's result without a test and relies on this
            // check.
            if (a == Arg::Key && !keyFromName(value))
                return fail("unknown key '" + value +
                            "' (use SDL key names such as Up, Space, Escape, A; or Back)");
            cmd.args.push_back(std::move(value));
        }
        // A remark after a command ends up here too: `wait 1 # pause` has too many arguments.
        if (!trim(rest).empty())
            return fail("too many arguments; expected " + usage(cmd.verb, g->second));
        if (cmd.verb == "autopilot" && cmd.args[0] != "on" && cmd.args[0] != "off" &&
            cmd.args[0] != "casual" && cmd.args[0] != "buttons")
            return fail("'" + cmd.args[0] +
                        "': expected autopilot on, autopilot casual, autopilot buttons or autopilot off");
        script.commands.push_back(std::move(cmd));
    }
    return script;
}

Script loadScript(const std::string& path) {
    std::string why;
    std::optional<std::string> text = files::readText(path, &why, kLargestScript);
    if (!text) {
        Script s;
        s.fileName = path;
        s.error = path + ": " + (why == "cannot be read" ? "cannot read the script" : why);
        return s;
    }
    return parseScript(*text, path);
}

} // namespace skyramp
