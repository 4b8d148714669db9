#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/Overlay.h"

typedef struct _TTF_Font TTF_Font;

namespace skyramp {

// One opened font file shared by the atlases of all its sizes (a face costs a few hundred
// kilobytes); each atlas switches it to its own size before asking it anything.
class FontFace {
public:
    explicit FontFace(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    bool loaded() const { return font_ != nullptr; }
    TTF_Font* at(int pixelSize); // null when not loaded

private:
    TTF_Font* font_ = nullptr;
    int size_ = 0;
};

// One font at one pixel size, with the glyphs drawn so far packed into one white-on-clear
// Image (the renderer tints it per text). Glyphs are rasterised once, the first time a text
// needs them; the image's version changes only then.
class FontAtlas {
public:
    struct Glyph {
        int x = 0, y = 0, w = 0, h = 0; // where the ink is in the atlas, pixels
        int offsetX = 0, offsetY = 0;   // ink's top left relative to the pen and the line top
        float advance = 0.0f;
    };

    FontAtlas(const std::string& path, int pixelSize);
    FontAtlas(std::shared_ptr<FontFace> face, int pixelSize);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    bool loaded() const { return face_->loaded(); }
    int pixelSize() const { return pixelSize_; }
    float lineHeight() const { return lineHeight_; }
    float ascent() const { return ascent_; }
    const Glyph& glyph(char32_t c);
    float kerning(char32_t left, char32_t right) const;
    std::shared_ptr<const Image> image() const { return image_; }

private:
    Glyph rasterise(char32_t c);
    bool reserve(int w, int h, int& x, int& y);

    std::shared_ptr<FontFace> face_;
    int pixelSize_;
    mutable std::unordered_map<uint64_t, float> kerning_; // by the pair of characters
    float lineHeight_ = 0.0f;
    float ascent_ = 0.0f;
    std::shared_ptr<Image> image_ = std::make_shared<Image>();
    std::unordered_map<char32_t, Glyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

// Every font atlas the interface uses, by font name and pixel size. A font name is a file in
// assets/fonts/ or in the system's DejaVu folder, without ".ttf" ("DejaVuSans-Bold").
// An atlas no text asked for over kIdleRounds rounds (frames of the interface) is let go: a
// text whose size animates, as the countdown's figures do, makes an atlas at every pixel size it
// passes through (forty of them, 3 MB), and none is drawn again once it is over.
class FontLibrary {
public:
    static constexpr int kIdleRounds = 120;

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Null when the font cannot be opened (logged once per name by the caller).
    FontAtlas* get(const std::string& fontName, int pixelSize);
    static std::string pathOf(const std::string& fontName);
    // Ends a round: the atlases idle for more than kIdleRounds rounds are dropped (pointers to
    // them from get() must not be kept across rounds).
    void endRound();
    size_t atlasCount() const { return atlases_.size(); }

private:
    struct Held {
        std::unique_ptr<FontAtlas> atlas;
        int64_t lastRound = 0;
    };
    bool ttfTried_ = false;
    bool ttfReady_ = false;
    int64_t round_ = 0;
    std::unordered_map<std::string, std::shared_ptr<FontFace>> faces_; // by file
    std::unordered_map<std::string, Held> atlases_;
};

} // namespace skyramp
