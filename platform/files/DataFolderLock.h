#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace skyramp::files {

// One game per data folder: an exclusive lock on "skyramp.lock" in the folder, held until the
// object goes (the system drops it when the process ends, however it ends). A browser keeps one
// page's saves apart from another's by itself, so there the lock always succeeds.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "skyramp.lock";
    struct Result {
        std::unique_ptr<DataFolderLock> lock; // null when another copy holds the folder
        bool heldElsewhere = false;
        std::string error; // why the folder could not be locked
    };
    // The folder must exist.
    static Result acquire(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

} // namespace skyramp::files
