#include "platform/render/Screenshot.h"

#include "platform/files/FileWrite.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace skyramp {

bool writePng(const Image& image, const std::string& path, std::string& error) {
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() < size_t(image.width * image.height * 4)) {
        error = "no frame to write";
        return false;
    }
    // Encoded in memory, then written with every step checked: the encoder's own file writing
    // does not report a full disk.
    std::string png;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        error = "cannot encode the picture for " + path;
        return false;
    }
    error = files::writeFile(path, png);
    return error.empty();
}

} // namespace skyramp
