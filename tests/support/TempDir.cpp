/*
 * Makes a uniquely named folder on construction and deletes it with its contents on destruction.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <stdexcept>

namespace skyramp::testing {

TempDir::TempDir(std::string_view tag) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("skyramp-" + std::string(tag) + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error_code a failed removal cannot throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace skyramp::testing
