#pragma once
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

// The surface texture assets/textures/NAME.png, made once per engine and shared in it; nullptr (drawn white)
// when the file is missing or unreadable, so a lost file costs grain, never the frame. The image
// holds the size only: its pixels are read from the file when a GPU copy is made (filePixels),
// so no copy stays in memory beside the GPU's.
std::shared_ptr<const Image> surface(std::string_view name);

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
