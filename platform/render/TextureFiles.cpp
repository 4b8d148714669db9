#include "platform/render/TextureFiles.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "BuildConfig.h"
#include "platform/engine/Engine.h"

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
// One engine's surface textures and whether its runs draw them.
struct Surfaces {
    std::atomic<bool> pixelsNeeded{true};
    std::mutex lock;
    std::map<std::string, std::shared_ptr<const Image>, std::less<>> byName;
    std::map<const Image*, std::string> fileOf; // images whose pixels are read when uploaded
};

Surfaces& surfaces() {
    return Engine::current().moduleState<Surfaces>();
}
} // namespace

void setPixelsNeeded(bool needed) {
    surfaces().pixelsNeeded = needed;
}

std::shared_ptr<const Image> surface(std::string_view name) {
    Surfaces& s = surfaces();
    std::lock_guard guard(s.lock);
    if (auto it = s.byName.find(name); it != s.byName.end())
        return it->second;
    auto path =
        (std::filesystem::path(build::kAssetDir) / "textures" / (std::string(name) + ".png")).string();
    std::shared_ptr<const Image> image;
    if (int w = 0, h = 0, channels = 0; stbi_info(path.c_str(), &w, &h, &channels)) {
        auto sized = std::make_shared<Image>();
        sized->width = w;
        sized->height = h;
        sized->version = 1;
        if (s.pixelsNeeded) // else nothing ever draws it
            s.fileOf.emplace(sized.get(), path);
        image = sized;
    }
    s.byName.emplace(std::string(name), image);
    return image;
}

bool readsFromFile(const Image& image) {
    Surfaces& s = surfaces();
    std::lock_guard guard(s.lock);
    return s.fileOf.count(&image) > 0;
}

std::vector<uint8_t> filePixels(const Image& image) {
    std::string path;
    {
        Surfaces& s = surfaces();
        std::lock_guard guard(s.lock);
        auto it = s.fileOf.find(&image);
        if (it == s.fileOf.end())
            return {};
        path = it->second;
    }
    std::string error;
    auto read = loadImageFile(path, error);
    if (!read || read->width != image.width || read->height != image.height)
        return {};
    return std::move(std::const_pointer_cast<Image>(read)->rgba);
}

} // namespace textures

} // namespace skyramp
