/*
 * Checks an on-disk image cache that runs a drawing callback when no usable file holds the picture
 * and reads the file otherwise. The fixture counts the callback's runs, so a test tells a read
 * from a fresh drawing by how far the count moved. The cache folder is state outside the fixture,
 * set before a test and cleared after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/builders/ImageCache.h"
#include "platform/render/Overlay.h"
#include "tests/support/TempDir.h"

using namespace skyramp;

namespace {

// Points the cache at a fresh folder for one test and back at none after it.
struct ImageCache : ::testing::Test {
    skyramp::testing::TempDir dir{"images"};
    int draws = 0;
    ImageCache() { content::setImageCacheDir(dir / "drawn"); }
    // Runs before the members are destroyed, so the cache lets go of the folder before the
    // temporary directory goes.
    ~ImageCache() override { content::setImageCacheDir({}); }
    std::shared_ptr<Image> get(uint32_t version, bool alphaOnly = false) {
        return content::cachedImage("ramp", version, [&] {
            ++draws;
            auto image = std::make_shared<Image>();
            image->width = 3;
            image->height = 2;
            image->alphaOnly = alphaOnly;
            // 3 x 2 pixels: 6 bytes at one alpha byte each, or 24 at four bytes each.
            image->rgba.resize(alphaOnly ? 6 : 24);
            for (size_t i = 0; i < image->rgba.size(); ++i)
                image->rgba[i] = uint8_t(i * 7 + version);
            image->version = 1;
            return image;
        });
    }
    std::filesystem::path file(uint32_t version) {
        return dir / ("drawn/ramp-v" + std::to_string(version) + ".pixels");
    }
};

} // namespace

// Drawn once, then read back the same, pixel for pixel; a new version of the drawing is drawn.
TEST_F(ImageCache, DrawsOnceAndReadsTheSamePicture) {
    for (bool alphaOnly : {false, true}) {
        // Both passes use the same name and version, so without this the alpha-only pass would be
        // handed the colour picture's file.
        std::filesystem::remove_all(dir / "drawn");
        draws = 0;
        auto first = get(1, alphaOnly);
        ASSERT_TRUE(std::filesystem::exists(file(1)));
        auto again = get(1, alphaOnly);
        EXPECT_EQ(draws, 1) << "read back, not drawn again";
        EXPECT_EQ(again->width, 3);
        EXPECT_EQ(again->height, 2);
        EXPECT_EQ(again->alphaOnly, alphaOnly);
        EXPECT_EQ(again->rgba, first->rgba);
        EXPECT_NE(again->version, 0u) << "the renderer uploads it";
        get(2, alphaOnly);
        EXPECT_EQ(draws, 2) << "another version of the drawing";
    }
}

// A file cut short, grown or overwritten is drawn again and replaced; with no folder nothing is kept.
TEST_F(ImageCache, ADamagedFileIsDrawnAgainAndReplaced) {
    const auto good = get(1);
    const auto size = std::filesystem::file_size(file(1));
    struct Damage {
        const char* what;
        void (*apply)(const std::filesystem::path&, uintmax_t);
    };
    const Damage damages[] = {
        {"cut short",
         [](const std::filesystem::path& f, uintmax_t n) { std::filesystem::resize_file(f, n - 5); }},
        {"grown",
         [](const std::filesystem::path& f, uintmax_t n) { std::filesystem::resize_file(f, n + 1); }},
        {"not a picture", [](const std::filesystem::path& f, uintmax_t) { std::ofstream(f) << "hello"; }},
    };
    // Each get() restores the whole file, so the next damage again starts from the good size.
    for (const Damage& d : damages) {
        d.apply(file(1), size);
        const int before = draws;
        EXPECT_EQ(get(1)->rgba, good->rgba) << d.what;
        EXPECT_EQ(draws, before + 1) << d.what;
        EXPECT_EQ(std::filesystem::file_size(file(1)), size) << d.what << ": replaced";
    }
    content::setImageCacheDir({});
    get(1);
    get(1);
    // One drawing for the good picture, three for the damages and two without a folder make 6.
    EXPECT_EQ(draws, 6) << "no folder: drawn every time";
}
