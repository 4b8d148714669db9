/*
 * Keeps each log line in memory and echoes it to the open log file, or else to stderr if that is
 * on. The first failure to reach the file stays in fileProblem_ until another file is opened.
 */
#include "platform/engine/Log.h"

#include "platform/files/FileWrite.h"

namespace skyramp {

Log::Log() = default;

Log::~Log() {
    closeFile();
}

bool Log::closeFile() {
    if (!file_)
        return fileProblem_.empty();
    if (!files::closeChecked(file_) && fileProblem_.empty())
        fileProblem_ = files::lastSystemError();
    file_ = nullptr;
    return fileProblem_.empty();
}

void Log::write(Level level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
    std::FILE* out = file_ ? file_ : (echoStderr_ ? stderr : nullptr);
    if (out) {
        // Flushed line by line, so a line has left the program's buffer even if the run ends
        // abruptly.
        const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() &&
                             std::fputc('\n', out) != EOF && std::fflush(out) == 0;
        if (!written && out == file_ && fileProblem_.empty())
            fileProblem_ = files::lastSystemError();
    }
}

bool Log::echoToFile(const std::string& path) {
    // Opened before the old file is closed, so a path that fails leaves the current log in use.
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f)
        return false;
    closeFile();
    fileProblem_.clear();
    file_ = f;
    return true;
}

void Log::echoToStderr(bool on) {
    echoStderr_ = on;
}

bool Log::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

size_t Log::count(std::string_view fragment) const {
    size_t n = 0;
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos)
            ++n;
    return n;
}

} // namespace skyramp
