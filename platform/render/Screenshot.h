#pragma once
#include <string>

#include "platform/render/Overlay.h"

namespace skyramp {

// Writes an image as PNG; returns false and fills `error` when the file cannot be written.
bool writePng(const Image& image, const std::string& path, std::string& error);

} // namespace skyramp
