#include "platform/render/OverlayAtlas.h"

#include <algorithm>
#include <vector>

#include "platform/render/GpuCache.h"

namespace skyramp {

namespace {
constexpr int kWhiteSize = 4;
// A full atlas starts over at most this often, so pictures that cannot all fit at once do not
// send every picture again every frame.
constexpr int kFramesBetweenResets = 60;
} // namespace

OverlayAtlas::~OverlayAtlas() {
    if (texture_)
        glDeleteTextures(1, &texture_);
}

bool OverlayAtlas::create() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, kWidth, height_);
    // Interface pictures are drawn near their own size: plain bilinear, no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    reset();
    return true;
}

void OverlayAtlas::reset() {
    entries_.clear();
    shelf_ = glm::ivec2(0);
    shelfHeight_ = 0;
    full_ = false;
    framesSinceReset_ = 0;
    // The white block sits in the first shelf; its centre texel is sampled.
    std::vector<uint8_t> white(size_t(kWhiteSize * kWhiteSize * 4), 255);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhiteSize, kWhiteSize, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    shelf_.x = kWhiteSize;
    shelfHeight_ = kWhiteSize;
    glm::vec2 centre = glm::vec2(kWhiteSize * 0.5f) / glm::vec2(kWidth, height_);
    white_ = Place{centre, glm::vec2(0.0f)};
}

void OverlayAtlas::beginFrame() {
    if (!texture_)
        create();
    ++framesSinceReset_;
    if (full_ && framesSinceReset_ >= kFramesBetweenResets) {
        if (tooSmall_ && height_ < kHeight) {
            glDeleteTextures(1, &texture_);
            height_ = kHeight;
            create();
        } else {
            reset();
        }
    }
}

std::optional<glm::ivec2> OverlayAtlas::allocate(glm::ivec2 size) {
    if (size.x > kWidth || size.y > height_)
        return std::nullopt;
    if (shelf_.x + size.x > kWidth) { // next shelf
        shelf_ = glm::ivec2(0, shelf_.y + shelfHeight_);
        shelfHeight_ = 0;
    }
    if (shelf_.y + size.y > height_)
        return std::nullopt;
    glm::ivec2 at = shelf_;
    shelf_.x += size.x;
    shelfHeight_ = std::max(shelfHeight_, size.y);
    return at;
}

glm::ivec2 OverlayAtlas::sizeAt(const Image& image, int level) {
    return glm::max(glm::ivec2(image.width, image.height) >> level, glm::ivec2(1));
}

std::optional<OverlayAtlas::Place> OverlayAtlas::place(const std::shared_ptr<const Image>& image,
                                                       int& uploads, int level) {
    if (!texture_)
        create();
    level = std::clamp(level, 0, kMostLevel);
    const uintptr_t key = reinterpret_cast<uintptr_t>(image.get()) * (kMostLevel + 1) + uintptr_t(level);
    auto found = entries_.find(key);
    // The same address may now hold a different picture, so the weak pointer must match too.
    bool same = found != entries_.end() && found->second.source.lock() == image;
    glm::ivec2 size = sizeAt(*image, level);
    if (!same || found->second.size != size) {
        if (same)
            entries_.erase(found); // its old space is reclaimed when the atlas starts over
        std::optional<glm::ivec2> at = full_ ? std::nullopt : allocate(size + 2);
        if (!at) {
            tooSmall_ = tooSmall_ || framesSinceReset_ <= 1;
            full_ = true;
            return std::nullopt;
        }
        Entry entry{image, image->version, level, *at + 1, size};
        upload(entry, *image);
        ++uploads;
        found = entries_.insert_or_assign(key, entry).first;
    } else if (found->second.version != image->version) {
        found->second.version = image->version;
        upload(found->second, *image);
        ++uploads;
    }
    const Entry& e = found->second;
    const glm::vec2 atlas(kWidth, height_);
    return Place{glm::vec2(e.at) / atlas, glm::vec2(e.size) / atlas};
}

void OverlayAtlas::upload(const Entry& entry, const Image& image) {
    // The level's texels: glyph atlases keep only their alpha (white ink, as their own texture
    // reads); smaller levels are made as the GPU's own mip levels are.
    const uint8_t* texels = image.rgba.data();
    int width = image.width, height = image.height;
    if (image.alphaOnly || entry.level > 0) {
        levelPixels_.resize(size_t(width) * size_t(height) * 4);
        for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
            uint8_t* to = &levelPixels_[i * 4];
            if (image.alphaOnly) {
                std::fill(to, to + 3, uint8_t(255));
                to[3] = image.rgba[i];
            } else {
                std::copy(&image.rgba[i * 4], &image.rgba[i * 4] + 4, to);
            }
        }
        for (int l = 0; l < entry.level; ++l) {
            halve(levelPixels_.data(), width, height, smaller_, width, height);
            levelPixels_.swap(smaller_);
        }
        texels = levelPixels_.data();
    }
    // The picture with its edge texels repeated once around it.
    const int w = width + 2, h = height + 2;
    std::vector<uint8_t> padded(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        int sy = std::clamp(y - 1, 0, height - 1);
        for (int x = 0; x < w; ++x) {
            int sx = std::clamp(x - 1, 0, width - 1);
            const uint8_t* from = &texels[(size_t(sy) * size_t(width) + size_t(sx)) * 4];
            std::copy(from, from + 4, &padded[(size_t(y) * size_t(w) + size_t(x)) * 4]);
        }
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, entry.at.x - 1, entry.at.y - 1, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                    padded.data());
}

} // namespace skyramp
