/*
 * Rasterises glyphs on demand into one growing alpha image per font and size. FontLibrary::get
 * starts SDL_ttf, then finds or makes the face for the file and the atlas for the size; the
 * atlas's glyph call fills in missing characters through rasterise and reserve. Atlases of one
 * file share a face and its current size, so each use of the font goes through FontFace::at first.
 * endRound drops atlases that have gone idle.
 */
#include "platform/ui/FontAtlas.h"

#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/files/DataFiles.h"

namespace skyramp {

namespace {
constexpr int kAtlasWidth = 512;
constexpr int kMaxAtlasHeight = 4096;
constexpr int kPadding = 1;
constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";
} // namespace

FontFace::FontFace(const std::string& path) {
    font_ = TTF_OpenFont(path.c_str(), 16);
    size_ = 16;
}

FontFace::~FontFace() {
    // A face can outlive the library through its shared pointer, and a font must not be closed
    // once SDL_ttf has shut down.
    if (font_ && TTF_WasInit())
        TTF_CloseFont(font_);
}

TTF_Font* FontFace::at(int pixelSize) {
    // size_ follows only a successful switch, so a failed one is tried again on the next call.
    if (font_ && size_ != pixelSize && TTF_SetFontSize(font_, pixelSize) == 0)
        size_ = pixelSize;
    return font_;
}

FontAtlas::FontAtlas(const std::string& path, int pixelSize)
    : FontAtlas(std::make_shared<FontFace>(path), pixelSize) {}

FontAtlas::FontAtlas(std::shared_ptr<FontFace> face, int pixelSize)
    : face_(std::move(face)), pixelSize_(pixelSize) {
    TTF_Font* font = face_->at(pixelSize_);
    if (!font)
        return;
    lineHeight_ = float(TTF_FontLineSkip(font));
    ascent_ = float(TTF_FontAscent(font));
    image_->alphaOnly = true;
    image_->width = kAtlasWidth;
    image_->height = 16; // grows as glyphs come: many sizes only ever hold a word
    // One byte per pixel because the image is alpha only: 512 by 16 takes 8192 bytes.
    image_->rgba.assign(size_t(image_->width) * image_->height, 0);
}

FontAtlas::~FontAtlas() = default;

const FontAtlas::Glyph& FontAtlas::glyph(char32_t c) {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end())
        return it->second;
    // A failed glyph is cached as well, with no ink, so it is not rasterised again. Later
    // insertions leave returned references valid, since unordered_map does not move its elements.
    return glyphs_.emplace(c, rasterise(c)).first->second;
}

float FontAtlas::kerning(char32_t left, char32_t right) const {
    // The left character fills the high 32 bits, so "AV" and "VA" get separate entries.
    const uint64_t pair = uint64_t(left) << 32 | uint64_t(right);
    if (auto it = kerning_.find(pair); it != kerning_.end())
        return it->second;
    TTF_Font* font = face_->at(pixelSize_);
    const float k = font ? float(TTF_GetFontKerningSizeGlyphs32(font, left, right)) : 0.0f;
    kerning_.emplace(pair, k);
    return k;
}

// Packs glyphs left to right on shelves, each as high as its tallest glyph plus padding. With
// shelfX_ at 500, a glyph 20 wide needs 521 of 512 pixels and starts a new shelf. Returns false
// when the glyph is too wide or the image would have to exceed its maximum height.
bool FontAtlas::reserve(int w, int h, int& x, int& y) {
    if (w + kPadding > image_->width)
        return false;
    if (shelfX_ + w + kPadding > image_->width) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + kPadding > image_->height) {
        if (image_->height * 2 > kMaxAtlasHeight)
            return false;
        image_->height *= 2; // rows below are new and clear; glyph positions stay valid
        image_->rgba.resize(size_t(image_->width) * image_->height, 0);
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);
    return true;
}

FontAtlas::Glyph FontAtlas::rasterise(char32_t c) {
    Glyph g;
    TTF_Font* font = face_->at(pixelSize_);
    if (!font)
        return g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) != 0)
        return g;
    // Set before rendering, so a space or a glyph that finds no room still moves the pen.
    g.advance = float(advance);
    SDL_Surface* cell = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
    if (!cell)
        return g;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(cell, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(cell);
    if (!argb)
        return g;
    // Keep only the rows and columns with ink; the cell is a whole line high.
    auto alphaAt = [&](int x, int y) {
        // Rows are stepped by pitch, which may be larger than the width times four.
        const auto* row = static_cast<const uint8_t*>(argb->pixels) + size_t(y) * argb->pitch;
        uint32_t px;
        std::memcpy(&px, row + size_t(x) * 4, 4);
        // ARGB8888 is defined on the whole 32-bit value, so alpha is the top byte on either byte
        // order.
        return uint8_t(px >> 24);
    };
    // The box starts inside out; bottom is still -1 afterwards if no pixel had ink.
    int top = argb->h, bottom = -1, left = argb->w, right = -1;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alphaAt(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    if (bottom >= 0) {
        int w = right - left + 1, h = bottom - top + 1;
        if (reserve(w, h, g.x, g.y)) {
            g.w = w;
            g.h = h;
            // Ink reaching left of the pen gives a negative offset: minx -2 with left 0 yields -2.
            g.offsetX = std::min(0, minx) + left;
            g.offsetY = top;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    image_->rgba[size_t(g.y + y) * image_->width + g.x + x] = alphaAt(left + x, top + y);
                }
            ++image_->version;
        }
    }
    SDL_FreeSurface(argb);
    return g;
}

// SDL_ttf starts with the first font asked for: a run that shows no text never loads it.
FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
    // Atlases share ownership of the faces, so both maps must be emptied to close the fonts before
    // TTF_Quit.
    atlases_.clear();
    faces_.clear();
    if (ttfReady_)
        TTF_Quit();
}

std::string FontLibrary::pathOf(const std::string& fontName) {
    std::filesystem::path own = files::asset("fonts/" + fontName + ".ttf");
    if (files::isFile(own))
        return own.string();
    return std::string(kSystemFontDir) + fontName + ".ttf";
}

FontAtlas* FontLibrary::get(const std::string& fontName, int pixelSize) {
    if (!ttfTried_) {
        // Set before the attempt, so a failed start is not repeated on every request.
        ttfTried_ = true;
        ttfReady_ = TTF_Init() == 0; // counted: every library pairs it with TTF_Quit
    }
    if (!ttfReady_ || pixelSize <= 0)
        return nullptr;
    std::string key = fontName + "@" + std::to_string(pixelSize);
    auto it = atlases_.find(key);
    if (it == atlases_.end()) {
        const std::string path = pathOf(fontName);
        std::shared_ptr<FontFace>& face = faces_[path];
        if (!face)
            face = std::make_shared<FontFace>(path);
        it = atlases_.emplace(key, Held{std::make_unique<FontAtlas>(face, pixelSize)}).first;
    }
    it->second.lastRound = round_;
    // A font that failed to open keeps its face in faces_, so later requests return null without
    // trying the file again.
    return it->second.atlas->loaded() ? it->second.atlas.get() : nullptr;
}

void FontLibrary::endRound() {
    ++round_;
    // An atlas last used in round 10 survives round 130 and goes in round 131, when the difference
    // is 121.
    std::erase_if(atlases_, [&](const auto& entry) { return round_ - entry.second.lastRound > kIdleRounds; });
}

} // namespace skyramp
