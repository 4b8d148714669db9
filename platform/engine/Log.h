#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace skyramp {

// The game's debug log: plain text lines, kept in memory (tests read them back) and echoed to
// stderr or to a log file. Lines are written exactly as given; no prefixes are added.
class Log {
public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void info(std::string_view text) { write(Level::Info, text); }
    void warning(std::string_view text) { write(Level::Warning, text); }
    void error(std::string_view text) { write(Level::Error, text); }
    void write(Level level, std::string_view text);

    // Where lines are echoed: stderr (default), a file, or nowhere (memory only).
    bool echoToFile(const std::string& path);
    // Closes the log file; false (and fileProblem() says why) when a line did not reach it.
    bool closeFile();
    const std::string& fileProblem() const { return fileProblem_; }
    void echoToStderr(bool on);

    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    size_t count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    std::FILE* file_ = nullptr;
    std::string fileProblem_; // why a line did not reach the log file; empty while all did
    bool echoStderr_ = true;
};

} // namespace skyramp
