/*
 * Writes a file through C stdio and reports success only when the open, the write, the flush and
 * the close all succeed. errno carries the reason between these steps, so it is saved before a
 * later call can overwrite it.
 */
#include "platform/files/FileWrite.h"

#include <cerrno>
#include <cstring>

namespace skyramp::files {

std::string lastSystemError() {
    return errno ? std::strerror(errno) : "the write did not complete";
}

bool closeChecked(std::FILE* f) {
    const bool flushed = std::fflush(f) == 0 && !std::ferror(f);
    const int saved = errno;
    const bool closed = std::fclose(f) == 0;
    if (!flushed)
        errno = saved;
    return flushed && closed;
}

std::string writeFile(const std::string& file, std::string_view bytes, bool append) {
    // Cleared first, so a short write that sets no errno does not report a stale reason.
    errno = 0;
    std::FILE* f = std::fopen(file.c_str(), append ? "ab" : "wb");
    if (!f)
        return "cannot open " + file + " for writing (" + lastSystemError() + ")";
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const int saved = errno;
    const bool closed = closeChecked(f);
    if (!written)
        errno = saved;
    if (!written || !closed)
        return "cannot write " + file + " (" + lastSystemError() + ")";
    return {};
}

} // namespace skyramp::files
