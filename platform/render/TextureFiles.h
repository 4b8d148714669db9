#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Overlay.h"

namespace skyramp {

// Reads a PNG (or any format stb_image knows) into RGBA rows, top row first. On failure returns
// nullptr and says why in `error`.
std::shared_ptr<const Image> loadImageFile(const std::string& path, std::string& error);

namespace textures {

// The surface texture assets/textures/NAME.png, loaded once and shared; nullptr (drawn white)
// when the file is missing or unreadable, so a lost file costs grain, never the frame.
std::shared_ptr<const Image> surface(std::string_view name);

// A run that never renders (headless, no screenshot) reads only each file's size: the images
// keep their width and height but no pixels. On by default; set before the first load.
void setPixelsNeeded(bool needed);

} // namespace textures

} // namespace skyramp
