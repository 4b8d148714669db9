#pragma once
#include <cstdint>
#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/Overlay.h"

namespace skyramp {

// One texture holding the overlay's pictures side by side, so a whole interface goes out in a
// single draw: on a software renderer every draw and every texture switch costs. Pictures are
// packed in shelves with a one-texel border copied from their edge (so filtering at a picture's
// edge sees the picture, as a clamped texture would) and sent again only when their version
// changes. When the atlas fills up it starts over at the next frame's first request. It begins
// at half its height (4 MB of a software renderer's memory instead of 8), and gets the full height
// only when the pictures of the frame right after a start-over do not fit: what fills it over
// time (the countdown's figures at each size) starts it over instead.
class OverlayAtlas {
public:
    static constexpr int kWidth = 2048, kHeight = 1024, kFirstHeight = 512;

    // Where a picture's own texture coordinates (0..1) lie in the atlas.
    struct Place {
        glm::vec2 origin{0.0f}, scale{0.0f};
        glm::vec2 map(glm::vec2 uv) const { return origin + uv * scale; }
    };

    OverlayAtlas() = default;
    ~OverlayAtlas();
    OverlayAtlas(const OverlayAtlas&) = delete;
    OverlayAtlas& operator=(const OverlayAtlas&) = delete;

    // Call once a frame before place(): starts over when the last frame found the atlas full.
    void beginFrame();
    // The picture's place, uploading it when new or changed (counted in `uploads`); nothing when
    // it does not fit (then it is drawn from its own texture this frame). `level` 1 and up keep
    // a mip level of it instead (half the size each), for a picture drawn well below its size.
    std::optional<Place> place(const std::shared_ptr<const Image>& image, int& uploads, int level = 0);
    static constexpr int kMostLevel = 3;
    // A white area: flat-coloured quads sample it.
    Place white() const { return white_; }
    GLuint texture() const { return texture_; }
    int height() const { return height_; }

private:
    struct Entry {
        std::weak_ptr<const Image> source;
        uint64_t version = 0;
        int level = 0;
        glm::ivec2 at{0}, size{0}; // picture's texels at its level, border excluded
    };
    static glm::ivec2 sizeAt(const Image& image, int level);
    bool create();
    void reset();
    std::optional<glm::ivec2> allocate(glm::ivec2 size); // size with border
    void upload(const Entry& entry, const Image& image);

    GLuint texture_ = 0;
    int height_ = kFirstHeight;
    bool tooSmall_ = false;                        // a frame's pictures did not fit in a fresh atlas
    std::unordered_map<uintptr_t, Entry> entries_; // by the picture's address and level
    glm::ivec2 shelf_{0};                          // where the current shelf starts (x = next free column)
    int shelfHeight_ = 0;
    bool full_ = false;
    int framesSinceReset_ = 0;
    Place white_;
    std::vector<uint8_t> levelPixels_, smaller_; // reused between uploads
};

} // namespace skyramp
