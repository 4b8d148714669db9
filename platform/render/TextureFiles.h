#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Overlay.h"

namespace skyramp {

// Reads a PNG (or any format stb_image knows) into RGBA rows, top row first. On failure returns
// nullptr and says why in `error`.
std::shared_ptr<const Image> loadImageFile(const std::string& path, std::string& error);

namespace textures {

// The surface texture textures/NAME.png of the game's asset folder, made once per engine and
// shared in it. The image holds the size only: its pixels are read from the file when a GPU copy
// is made (filePixels), so no copy stays in memory beside the GPU's. A missing or unreadable
// file is logged and drawn as a magenta checker pattern, so a lost file shows, never costs the
// frame.
std::shared_ptr<const Image> surface(std::string_view name);
// The same for any file, not cached: what surface() makes of it.
std::shared_ptr<const Image> surfaceFromFile(const std::filesystem::path& file);

// Whether the image is a surface texture whose pixels are read from its file.
bool readsFromFile(const Image& image);
// The pixels of such an image (RGBA rows, top row first), read now; empty when it is not one or
// the file can no longer be read.
std::vector<uint8_t> filePixels(const Image& image);

// A run that never renders (headless, no screenshot) reads only each file's size: the images
// keep their width and height but no pixels. On by default; set for the current engine before
// its first load.
void setPixelsNeeded(bool needed);

} // namespace textures

} // namespace skyramp
