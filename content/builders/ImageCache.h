#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace skyramp {
struct Image;
}

namespace skyramp::content {

// Pictures the game draws in code (the logo, the interface's icons) are kept in a folder of the
// player's data once drawn, as raw pixels named by what they are and the version of the drawing,
// so later starts read them in a fraction of a millisecond instead of drawing them again. A file
// that does not read back whole is drawn again and replaced. With no folder set (tests, tools,
// the web page) pictures are drawn every time.
void setImageCacheDir(std::filesystem::path dir);
const std::filesystem::path& imageCacheDir();

// The picture `name` at `version` (bump it whenever the drawing changes): read from the folder,
// else drawn by `draw` and written there.
std::shared_ptr<Image> cachedImage(std::string_view name, uint32_t version,
                                   const std::function<std::shared_ptr<Image>()>& draw);

} // namespace skyramp::content
