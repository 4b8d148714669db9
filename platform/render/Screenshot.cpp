/*
 * Checks that the image has positive sides and four rgba elements per pixel, then passes it to stb
 * as tightly packed rows, hence the stride of width * 4.
 */
#include "platform/render/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace skyramp {

bool writePng(const Image& image, const std::string& path, std::string& error) {
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() < size_t(image.width * image.height * 4)) {
        error = "no frame to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace skyramp
