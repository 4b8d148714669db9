/*
 * Keeps two running copies from sharing a data folder by holding an exclusive flock. acquire tries
 * the lock file for writing, then for reading, then the folder itself, and the returned object
 * owns the descriptor that carries the lock.
 */
#include "platform/files/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#endif

namespace skyramp::files {

DataFolderLock::Result DataFolderLock::acquire(const std::filesystem::path& folder) {
    Result result;
#ifdef __EMSCRIPTEN__
    // The browser build takes no lock; -1 tells the destructor there is nothing to close.
    result.lock.reset(new DataFolderLock(-1));
#else
    const std::filesystem::path file = folder / kFileName;
    // O_NONBLOCK: a pipe put in the lock file's place must not hold the start up.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(file.c_str(),
                    O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK); // a lock file we may only read
    if (fd < 0 &&
        (errno == ENOENT || errno == EACCES || errno == EROFS || errno == ENOSPC || errno == EDQUOT))
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); // a folder we may only read
    if (fd < 0) {
        result.error = "cannot lock the data folder " + folder.string() + ": " + file.string() + ": " +
                       std::strerror(errno);
        return result;
    }
    // LOCK_NB makes a held lock fail at once instead of waiting for the other holder.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int why = errno;
        ::close(fd);
        result.heldElsewhere = why == EWOULDBLOCK;
        result.error = result.heldElsewhere
                           ? "Skyramp is already running with this data folder"
                           : "cannot lock the data folder " + folder.string() + ": " + std::strerror(why);
        return result;
    }
    result.lock.reset(new DataFolderLock(fd));
#endif
    return result;
}

// Closing the descriptor releases the lock. The system does the same when a process dies, so a
// leftover lock file blocks nobody.
DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace skyramp::files
