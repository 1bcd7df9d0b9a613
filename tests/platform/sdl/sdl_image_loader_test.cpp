/*
 * Loads pictures from the fixtures and from temporary folders through the SDL image loader, with
 * no window open. load() is checked for the decoded RGBA bytes or for an empty result, and
 * problem() for words that explain a refusal. The cases at the limits come in pairs, one picture
 * just beyond a bound and one exactly on it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/sdl_image_loader.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kThemes = fs::path(BQ_FIXTURES_DIR) / "themes/resources/themes";

TEST(SdlImageLoader, DecodesAPngToRgbaWithoutAWindow) {
    platform::sdl::SdlImageLoader loader;
    const auto image = loader.load(kThemes / "maerchen/overlay.png");
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 4);
    ASSERT_EQ(image->height, 2);
    ASSERT_EQ(image->rgba.size(), 4u * 2u * 4u);
    const auto pixel = [&](int x, int y) {
        // Four bytes a pixel, row after row: (3, 1) in this 4 × 2 picture starts at byte (1 × 4 +
        // 3) × 4 = 28. The size check above keeps this within the buffer.
        const auto* p = &image->rgba[static_cast<std::size_t>((y * image->width + x) * 4)];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{255, 0, 0, 255})) << "top row: opaque red";
    EXPECT_EQ(pixel(3, 1), (std::vector<int>{0, 0, 255, 128})) << "bottom row: half-transparent blue";
}

TEST(SdlImageLoader, GivesNothingForAFileThatDoesNotDecodeOrIsMissing) {
    platform::sdl::SdlImageLoader loader;
    EXPECT_FALSE(loader.load(kThemes / "broken_images/overlay.png"));
    EXPECT_FALSE(loader.load(kThemes / "broken_images/fehlt.png"));
    testing_support::TempFolder dir;
    dir.write("leer.png", "");
    EXPECT_FALSE(loader.load(dir.path() / "leer.png"));
}

}  // namespace

namespace {

// Small files that claim pictures of hundreds of megabytes are refused by their header, before
// anything is decoded; a picture at the bounds still loads.
TEST(SdlImageLoader, RefusesPicturesBeyondItsBoundsByTheirHeader) {
    platform::sdl::SdlImageLoader loader;
    const fs::path images = fs::path(BQ_FIXTURES_DIR) / "images";
    EXPECT_FALSE(loader.load(images / "too_wide.png")) << "8193 pixels wide";
    // Both sides are well under 8192, but 4097 × 4097 = 16785409 exceeds the limit of 16777216
    // pixels in all, so this case tests that limit alone.
    EXPECT_FALSE(loader.load(images / "too_many_pixels.png")) << "4097 x 4097";
    const auto widest = loader.load(images / "widest.png");
    ASSERT_TRUE(widest);
    EXPECT_EQ(widest->width, 8192);
    EXPECT_EQ(widest->height, 2);
}

// Themes and descriptions name PNG pictures; other formats are not decoded.
TEST(SdlImageLoader, DecodesPngOnly) {
    testing_support::TempFolder dir;
    SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(pixel, nullptr);
    // A valid BMP under a PNG name, so the refusal has to come from the file's content and not
    // from its extension.
    ASSERT_EQ(SDL_SaveBMP(pixel, (dir.path() / "bild.png").c_str()), 0);
    SDL_FreeSurface(pixel);
    platform::sdl::SdlImageLoader loader;
    EXPECT_FALSE(loader.load(dir.path() / "bild.png"));
}

}  // namespace

namespace {

// What keeps a picture from loading is said in words, naming the limit it exceeds.
TEST(SdlImageLoader, NamesWhyAPictureDoesNotLoad) {
    platform::sdl::SdlImageLoader loader;
    const fs::path images = fs::path(BQ_FIXTURES_DIR) / "images";
    testing_support::TempFolder dir;
    dir.write("leer.png", "");
    dir.write("text.png", "no picture at all");
    struct Case {
        fs::path file;
        const char* says;
    };
    // Each text is only a part of the expected message, so the wording around it may change.
    // Reading /dev/zero never reaches an end, so the loader has to notice the kind of file before
    // reading it whole.
    for (const Case& c : {Case{images / "too_wide.png", "is 8193 x 1 pixels; a picture may be at most 8192 pixels"},
                          Case{images / "too_many_pixels.png", "16777216 pixels (4096 x 4096) in all"},
                          Case{dir.path() / "text.png", "is no PNG picture"},
                          Case{dir.path() / "fehlt.png", "is missing"}, Case{"/dev/zero", "is a device"},
                          Case{kThemes / "broken_images/overlay.png", "PNG"}}) {
        EXPECT_NE(loader.problem(c.file).find(c.says), std::string::npos) << c.file << ": " << loader.problem(c.file);
    }
    EXPECT_EQ(loader.problem(images / "widest.png"), "");
}

}  // namespace
