#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skyramp::files {

// The game's read-only data: the asset folder (sounds, fonts, images) and the content folder
// (levels, vehicles, scene scripts). Every read of them goes through here, so a build that ships
// its data inside a package (a phone) changes this layer only.
//
// The folders are looked up once: first next to the executable as SDL reports it (an installed
// game, <prefix>/bin/skyramp with <prefix>/share/skyramp/{assets,content}), else the source tree
// the build came from (running straight from the build folder). `--content DIR` replaces the
// content folder of the current engine with another one, such as a designer's working copy;
// other engines and code running without an engine keep the installed folders.
const std::filesystem::path& assetDir();
const std::filesystem::path& contentDir();
void setContentDir(std::filesystem::path dir);

std::filesystem::path asset(std::string_view relative);   // assetDir() / relative
std::filesystem::path content(std::string_view relative); // contentDir() / relative

bool isFile(const std::filesystem::path& file);
bool isFolder(const std::filesystem::path& folder);

// The biggest file readText reads unless told otherwise: far above any level, vehicle, model or
// script the game ships, far below what would hurt a phone.
constexpr size_t kLargestDataFile = size_t(64) << 20;

// The whole file, or nothing with `error` saying why ("cannot be read", "is not a regular file",
// "is larger than N bytes"). Only regular files are opened, so a FIFO or a device in a file's
// place gives an error instead of a read that never ends.
std::optional<std::string> readText(const std::filesystem::path& file, std::string* error = nullptr,
                                    size_t maxBytes = kLargestDataFile);

// True when `file`, with links and ".." resolved, lies inside `folder`.
bool liesInside(const std::filesystem::path& file, const std::filesystem::path& folder);

// The files of a folder whose extension is `extension` (".json"; empty: every file), sorted by
// name. A folder that cannot be listed gives nothing, with `error` saying why.
std::vector<std::filesystem::path> listFiles(const std::filesystem::path& folder,
                                             std::string_view extension = {}, std::string* error = nullptr);

} // namespace skyramp::files
