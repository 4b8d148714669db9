/*
 * Decodes image files to RGBA and hands out surface textures that carry only a width and height
 * until a GPU copy needs their pixels. Both ways of asking for a surface go through makeSurface,
 * which reads the size and notes the image's address with its path in the current engine's
 * Surfaces. filePixels later looks up that address and decodes the file. One mutex guards both
 * maps; the flag is atomic because it is set without that lock. Images made while the flag is off
 * get no path, even if it is switched on later.
 */
#include "platform/render/TextureFiles.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/engine/Engine.h"
#include "platform/files/DataFiles.h"

// Private copy of the decoder: tests link their own.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace skyramp {

std::shared_ptr<const Image> loadImageFile(const std::string& path, std::string& error) {
    int width = 0, height = 0, channels = 0;
    // The final 4 forces four channels whatever the file holds, so the copy below can count 4
    // bytes per pixel; `channels` receives the file's own count.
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

// A broken or missing surface shows as a loud magenta and black checker, so the fault is seen
// on the first frame instead of a plain white road that looks almost right.
std::shared_ptr<const Image> checkerPattern() {
    constexpr int kSize = 64, kSquare = 8;
    auto image = std::make_shared<Image>();
    image->width = image->height = kSize;
    image->version = 1;
    image->rgba.resize(size_t(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Squares alternate by the parity of their column plus row: pixel (9, 0) gives 1 + 0,
            // black, and (9, 8) gives 1 + 1, magenta.
            uint8_t* p = &image->rgba[(size_t(y) * kSize + size_t(x)) * 4];
            const bool lit = ((x / kSquare) + (y / kSquare)) % 2 == 0;
            p[0] = lit ? 255 : 0, p[1] = 0, p[2] = lit ? 255 : 0, p[3] = 255;
        }
    return image;
}

// With the engine's surface lock held.
std::shared_ptr<const Image> makeSurface(Surfaces& s, const std::filesystem::path& file) {
    const std::string path = file.string();
    std::string why = files::isFile(file) ? "" : "not found";
    // stbi_info finds the size without decoding the pixels. It is skipped when the file was not
    // found, so that reason is kept.
    if (int w = 0, h = 0, channels = 0; why.empty() && stbi_info(path.c_str(), &w, &h, &channels)) {
        auto sized = std::make_shared<Image>();
        sized->width = w;
        sized->height = h;
        sized->version = 1;
        if (s.pixelsNeeded) // else nothing ever draws it
            s.fileOf.emplace(sized.get(), path);
        return sized;
    }
    if (why.empty()) {
        const char* reason = stbi_failure_reason();
        why = reason ? reason : "cannot be read";
    }
    Engine::current().log().error("Texture not loaded: " + path + ": " + why +
                                  "; drawn as a checker pattern");
    // The checker holds its own pixels and gets no fileOf entry, so readsFromFile is false for it.
    return checkerPattern();
}

std::shared_ptr<const Image> surface(std::string_view name) {
    Surfaces& s = surfaces();
    // Held across lookup and creation, so two threads asking for one name get the same image.
    std::lock_guard guard(s.lock);
    if (auto it = s.byName.find(name); it != s.byName.end())
        return it->second;
    auto image = makeSurface(s, files::asset("textures/" + std::string(name) + ".png"));
    // A checker is cached too: a bad name is logged once, not at each request.
    s.byName.emplace(std::string(name), image);
    return image;
}

std::shared_ptr<const Image> surfaceFromFile(const std::filesystem::path& file) {
    Surfaces& s = surfaces();
    std::lock_guard guard(s.lock);
    return makeSurface(s, file);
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
        // Copied so that the slow decode runs after the lock is released.
        path = it->second;
    }
    std::string error;
    auto read = loadImageFile(path, error);
    // The file may have changed since its size was read; pixels of another size would not fit the
    // image.
    if (!read || read->width != image.width || read->height != image.height)
        return {};
    // The cast is sound because loadImageFile created the object non-const, and `read` is its sole
    // owner here.
    return std::move(std::const_pointer_cast<Image>(read)->rgba);
}

} // namespace textures

} // namespace skyramp
