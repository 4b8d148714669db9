#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace skyramp::testing {

// A fresh folder in the system's temporary folder ("skyramp-TAG-XXXXXX"), removed with all it
// holds (save.db, logs, screenshots) when the object goes out of scope, so tests leave nothing.
class TempDir {
public:
    explicit TempDir(std::string_view tag = "test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace skyramp::testing
