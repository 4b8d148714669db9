#include "platform/render/OverlayAtlas.h"

#include <algorithm>
#include <vector>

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
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, kWidth, kHeight);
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
    glm::vec2 centre = glm::vec2(kWhiteSize * 0.5f) / glm::vec2(kWidth, kHeight);
    white_ = Place{centre, glm::vec2(0.0f)};
}

void OverlayAtlas::beginFrame() {
    if (!texture_)
        create();
    ++framesSinceReset_;
    if (full_ && framesSinceReset_ >= kFramesBetweenResets)
        reset();
}

std::optional<glm::ivec2> OverlayAtlas::allocate(glm::ivec2 size) {
    if (size.x > kWidth || size.y > kHeight)
        return std::nullopt;
    if (shelf_.x + size.x > kWidth) { // next shelf
        shelf_ = glm::ivec2(0, shelf_.y + shelfHeight_);
        shelfHeight_ = 0;
    }
    if (shelf_.y + size.y > kHeight)
        return std::nullopt;
    glm::ivec2 at = shelf_;
    shelf_.x += size.x;
    shelfHeight_ = std::max(shelfHeight_, size.y);
    return at;
}

std::optional<OverlayAtlas::Place> OverlayAtlas::place(const std::shared_ptr<const Image>& image,
                                                       int& uploads) {
    if (!texture_)
        create();
    auto found = entries_.find(image.get());
    // The same address may now hold a different picture, so the weak pointer must match too.
    bool same = found != entries_.end() && found->second.source.lock() == image;
    glm::ivec2 size(image->width, image->height);
    if (!same || found->second.size != size) {
        if (same)
            entries_.erase(found); // its old space is reclaimed when the atlas starts over
        std::optional<glm::ivec2> at = full_ ? std::nullopt : allocate(size + 2);
        if (!at) {
            full_ = true;
            return std::nullopt;
        }
        Entry entry{image, image->version, *at + 1, size};
        upload(entry, *image);
        ++uploads;
        found = entries_.insert_or_assign(image.get(), entry).first;
    } else if (found->second.version != image->version) {
        found->second.version = image->version;
        upload(found->second, *image);
        ++uploads;
    }
    const Entry& e = found->second;
    const glm::vec2 atlas(kWidth, kHeight);
    return Place{glm::vec2(e.at) / atlas, glm::vec2(e.size) / atlas};
}

void OverlayAtlas::upload(const Entry& entry, const Image& image) {
    // The picture with its edge texels repeated once around it.
    const int w = image.width + 2, h = image.height + 2;
    std::vector<uint8_t> padded(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        int sy = std::clamp(y - 1, 0, image.height - 1);
        for (int x = 0; x < w; ++x) {
            int sx = std::clamp(x - 1, 0, image.width - 1);
            const size_t source = size_t(sy) * size_t(image.width) + size_t(sx);
            uint8_t* to = &padded[(size_t(y) * size_t(w) + size_t(x)) * 4];
            if (image.alphaOnly) {
                // Glyph atlases keep only their alpha: white ink, as their own texture reads.
                std::fill(to, to + 3, uint8_t(255));
                to[3] = image.rgba[source];
            } else {
                const uint8_t* from = &image.rgba[source * 4];
                std::copy(from, from + 4, to);
            }
        }
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, entry.at.x - 1, entry.at.y - 1, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                    padded.data());
}

} // namespace skyramp
