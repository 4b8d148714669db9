/*
 * Finds a picture on disk by name and version, and calls the given drawing function when no usable
 * file is there. One process-wide folder path decides whether the disk is used at all, so it has
 * to be set before the first lookup that should use it. A failed write does not affect the caller,
 * who still receives the drawn picture.
 */
#include "content/builders/ImageCache.h"

#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/files/FileWrite.h"
#include "platform/render/Overlay.h"

namespace skyramp::content {

namespace {

std::filesystem::path& folder() {
    static std::filesystem::path dir;
    return dir;
}

constexpr char kMagic[8] = {'S', 'K', 'Y', 'I', 'M', 'G', '1', '\n'};

// Read and written as raw memory, 24 bytes in the machine's own byte order, so a change to its
// fields needs a new kMagic.
struct Header {
    char magic[8];
    uint32_t width, height, alphaOnly, version;
};

std::filesystem::path fileFor(std::string_view name, uint32_t version) {
    return folder() / (std::string(name) + "-v" + std::to_string(version) + ".pixels");
}

std::shared_ptr<Image> readImage(const std::filesystem::path& file, uint32_t version) {
    std::ifstream in(file, std::ios::binary);
    Header h{};
    // The size limits are checked before the buffer is allocated, so a damaged header can ask for
    // at most 8192 x 8192 x 4 bytes.
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 ||
        h.version != version || h.width == 0 || h.height == 0 || h.width > 8192 || h.height > 8192)
        return nullptr;
    auto image = std::make_shared<Image>();
    image->width = int(h.width);
    image->height = int(h.height);
    image->alphaOnly = h.alphaOnly != 0;
    image->rgba.resize(size_t(h.width) * h.height * (image->alphaOnly ? 1 : 4));
    // Both a short file and one with bytes left over are refused.
    if (!in.read(reinterpret_cast<char*>(image->rgba.data()), std::streamsize(image->rgba.size())) ||
        in.peek() != std::ifstream::traits_type::eof())
        return nullptr;
    image->version = 1;
    return image;
}

// Written beside and renamed into place, so a reader never sees half a file. A write that fails
// (a full disk) leaves nothing behind, not even the folder it made.
void writeImage(const std::filesystem::path& file, uint32_t version, const Image& image) {
    std::error_code error;
    // True only when this call created the folder, so the clean-up below leaves one that already
    // existed.
    const bool made = std::filesystem::create_directories(file.parent_path(), error);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.width = uint32_t(image.width);
    h.height = uint32_t(image.height);
    h.alphaOnly = image.alphaOnly ? 1 : 0;
    h.version = version;
    std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
    bytes.append(reinterpret_cast<const char*>(image.rgba.data()), image.rgba.size());
    const std::filesystem::path part = file.string() + ".part";
    if (files::writeFile(part.string(), bytes).empty())
        std::filesystem::rename(part, file, error);
    else
        error = std::make_error_code(std::errc::io_error);
    if (!error)
        return;
    std::filesystem::remove(part, error);
    if (made)
        std::filesystem::remove(file.parent_path(), error); // only when still empty
}

} // namespace

void setImageCacheDir(std::filesystem::path dir) {
    folder() = std::move(dir);
}

const std::filesystem::path& imageCacheDir() {
    return folder();
}

std::shared_ptr<Image> cachedImage(std::string_view name, uint32_t version,
                                   const std::function<std::shared_ptr<Image>()>& draw) {
    if (folder().empty())
        return draw();
    const std::filesystem::path file = fileFor(name, version);
    if (auto image = readImage(file, version))
        return image;
    auto image = draw();
    // A picture without pixels is not stored, since readImage would refuse it on every start.
    if (image && image->width > 0 && image->height > 0)
        writeImage(file, version, *image);
    return image;
}

} // namespace skyramp::content
