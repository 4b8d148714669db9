#pragma once

namespace skyramp::testing {

// A disk that misbehaves on demand, under SQLite: installed as SQLite's default file layer, it
// passes everything through to the real one until told to fail.
enum class DiskFault {
    None,
    Full,     // every write and growth fails as on a disk with no space left
    ReadOnly, // save files open for reading only, as a write-protected file does
    BadIndex, // the shared-memory index beside the save cannot be opened (left read-only, say)
};

void installFaultyDisk();
void setDiskFault(DiskFault fault);

// Sets a fault for the life of the object.
struct DiskFaultScope {
    explicit DiskFaultScope(DiskFault fault) {
        installFaultyDisk();
        setDiskFault(fault);
    }
    ~DiskFaultScope() { setDiskFault(DiskFault::None); }
};

} // namespace skyramp::testing
