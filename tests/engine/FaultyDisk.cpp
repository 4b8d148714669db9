/*
 * Puts a thin layer between SQLite and its default file layer. open wraps each file in a record of
 * its own, and calls on that file go through to the real one unless the current fault turns them
 * into an error. The fault is one global read at each call, so a change also reaches files that
 * are already open. installFaultyDisk must run before the connections it is to affect are opened,
 * and it reaches this process only, not a game started as a child.
 */
#include "engine/FaultyDisk.h"

#include <sqlite3.h>

namespace skyramp::testing {

namespace {

DiskFault fault = DiskFault::None;
sqlite3_vfs* real = nullptr;
sqlite3_vfs faulty;

// Our file record comes first; the real layer's record follows it in the same allocation.
struct File {
    // SQLite hands back a pointer to this member, so it must stay first for the cast in inner() to
    // find the record.
    sqlite3_file base;
    sqlite3_file* inner;
};

sqlite3_file* inner(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->inner;
}

int close(sqlite3_file* f) {
    return inner(f)->pMethods->xClose(inner(f));
}
int read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    return inner(f)->pMethods->xRead(inner(f), buf, n, at);
}
int write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    // Fails before a byte is passed on, for the save and its sidecars alike, while read goes
    // through: old progress still loads.
    if (fault == DiskFault::Full)
        return SQLITE_FULL;
    return inner(f)->pMethods->xWrite(inner(f), buf, n, at);
}
int truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (fault == DiskFault::Full)
        return SQLITE_FULL;
    return inner(f)->pMethods->xTruncate(inner(f), size);
}
int sync(sqlite3_file* f, int flags) {
    return inner(f)->pMethods->xSync(inner(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return inner(f)->pMethods->xFileSize(inner(f), size);
}
int lock(sqlite3_file* f, int level) {
    return inner(f)->pMethods->xLock(inner(f), level);
}
int unlock(sqlite3_file* f, int level) {
    return inner(f)->pMethods->xUnlock(inner(f), level);
}
int checkReserved(sqlite3_file* f, int* out) {
    return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    // SQLite announces coming growth with this hint, and the real layer may set space aside for
    // it.
    if (fault == DiskFault::Full && op == SQLITE_FCNTL_SIZE_HINT)
        return SQLITE_FULL;
    return inner(f)->pMethods->xFileControl(inner(f), op, arg);
}
int sectorSize(sqlite3_file* f) {
    return inner(f)->pMethods->xSectorSize(inner(f));
}
int deviceCharacteristics(sqlite3_file* f) {
    return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
}
int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (fault == DiskFault::BadIndex)
        return SQLITE_IOERR_SHMOPEN;
    return inner(f)->pMethods->xShmMap(inner(f), region, size, extend, out);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags);
}
void shmBarrier(sqlite3_file* f) {
    inner(f)->pMethods->xShmBarrier(inner(f));
}
int shmUnmap(sqlite3_file* f, int deleteFlag) {
    return inner(f)->pMethods->xShmUnmap(inner(f), deleteFlag);
}

// No memory-mapped reads or writes, so every write passes through `write`.
const sqlite3_io_methods methods = {2,
                                    close,
                                    read,
                                    write,
                                    truncate,
                                    sync,
                                    fileSize,
                                    lock,
                                    unlock,
                                    checkReserved,
                                    fileControl,
                                    sectorSize,
                                    deviceCharacteristics,
                                    shmMap,
                                    shmLock,
                                    shmBarrier,
                                    shmUnmap,
                                    nullptr,
                                    nullptr};

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
    // With null methods SQLite will not close the file, so a failed open must clean up after
    // itself; that is the else branch below.
    file->base.pMethods = nullptr;
    if (fault == DiskFault::ReadOnly && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE)) {
        // What the real layer does when the file is write-protected: open it for reading.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int rc = real->xOpen(real, name, file->inner, flags, outFlags);
    if (rc == SQLITE_OK)
        file->base.pMethods = &methods;
    else if (file->inner->pMethods)
        file->inner->pMethods->xClose(file->inner);
    return rc;
}

} // namespace

void installFaultyDisk() {
    // A second install would find the faulty layer as the default, and open would then call itself
    // without end.
    if (real)
        return;
    real = sqlite3_vfs_find(nullptr);
    faulty = *real;
    faulty.zName = "skyramp-faulty-disk";
    // SQLite allocates szOsFile bytes for an open file: our record plus room for the real one that
    // open places behind it.
    faulty.szOsFile = int(sizeof(File)) + real->szOsFile;
    faulty.xOpen = open;
    // The 1 makes it the default, so opens that name no layer use it. SQLite keeps the pointer, so
    // faulty has to outlive every connection.
    sqlite3_vfs_register(&faulty, 1);
}

void setDiskFault(DiskFault f) {
    fault = f;
}

} // namespace skyramp::testing
