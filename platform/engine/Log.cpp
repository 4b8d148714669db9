/*
 * Keeps every line in memory and echoes it to at most one place. An open file takes precedence
 * over stderr, so the stderr flag only matters while no file is open.
 */
#include "platform/engine/Log.h"

namespace skyramp {

Log::Log() = default;

Log::~Log() {
    if (file_)
        std::fclose(file_);
}

void Log::write(Level level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
    std::FILE* out = file_ ? file_ : (echoStderr_ ? stderr : nullptr);
    if (out) {
        std::fwrite(text.data(), 1, text.size(), out);
        std::fputc('\n', out);
        std::fflush(out);
    }
}

bool Log::echoToFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f)
        return false;
    // The old file is closed only after the new one has opened, so a failed open leaves the
    // current echo running.
    if (file_)
        std::fclose(file_);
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
