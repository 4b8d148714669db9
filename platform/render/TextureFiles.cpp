#include "platform/render/TextureFiles.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "BuildConfig.h"

// Private copy of the decoder: tests link their own.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace skyramp {

std::shared_ptr<const Image> loadImageFile(const std::string& path, std::string& error) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        error = path + ": " + (reason ? reason : "cannot read");
        return nullptr;
    }
    auto image = std::make_shared<Image>();
    image->width = width;
    image->height = height;
    image->rgba.assign(pixels, pixels + size_t(width) * size_t(height) * 4);
    image->version = 1;
    stbi_image_free(pixels);
    return image;
}

namespace textures {

namespace {
std::atomic<bool> pixelsNeeded{true};
} // namespace

void setPixelsNeeded(bool needed) {
    pixelsNeeded = needed;
}

std::shared_ptr<const Image> surface(std::string_view name) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<const Image>, std::less<>> loaded;
    std::lock_guard guard(lock);
    if (auto it = loaded.find(name); it != loaded.end())
        return it->second;
    std::string error;
    auto path = std::filesystem::path(build::kAssetDir) / "textures" / (std::string(name) + ".png");
    std::shared_ptr<const Image> image;
    if (pixelsNeeded) {
        image = loadImageFile(path.string(), error);
    } else if (int w = 0, h = 0, channels = 0; stbi_info(path.string().c_str(), &w, &h, &channels)) {
        auto sized = std::make_shared<Image>(); // no pixels: nothing draws it
        sized->width = w;
        sized->height = h;
        image = sized;
    }
    loaded.emplace(std::string(name), image);
    return image;
}

} // namespace textures

} // namespace skyramp
