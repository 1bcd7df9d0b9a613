/*
 * Builds small item trees under the root, runs a frame through the SDL backend on a
 * software-rendered window and compares chosen pixels of the captured picture with colours worked
 * out by hand. Positions are written in design units and halved to reach window pixels. Items must
 * be in the tree before frame() is called, because the image it returns shows what that frame
 * drew. Most checks allow a difference of 8 per colour channel and leave alpha out; the test of
 * stretched pictures compares bytes exactly instead. The last test compares no pixels and saves a
 * picture.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <numbers>

#include "platform/draw/text_layout.h"
#include "platform/sdl/sdl_canvas.h"
#include "sdl_fixture.h"
#include "test_items.h"

namespace platform::sdl {
namespace {

using testing_support::BoxItem;
using testing_support::ImageItem;
using testing_support::near;
using testing_support::same;
using testing_support::Pixel;
using testing_support::pixel_at;
using testing_support::RectItem;
using testing_support::TextItem;

// The fixture's background is black, so an expected black pixel usually means that nothing was
// drawn there.
constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kWhite{255, 255, 255, 255};

// Design units to pixels of the 540 × 960 test window.
int px(double units) { return static_cast<int>(units / 2.0); }

// Sample points must stay inside the 1080 × 1920 design area. Outside the image pixel_at() gives
// -1 in every channel, which is within the tolerance of black, so a stray point would pass as
// empty.
class SdlCanvasPixelTest : public testing_support::SdlFixture {
protected:
    Pixel at(const Image& image, double ux, double uy) { return pixel_at(image, px(ux), px(uy)); }
};

TEST_F(SdlCanvasPixelTest, RectanglesLandAtTheirDesignPositionWithTransformAndTint) {
    root().add_child<RectItem>(Rect2{{100.0, 100.0}, {200.0, 100.0}}, Color{0.0f, 0.0f, 1.0f, 1.0f});
    auto& moved = root().add_child<Element>();
    moved.set_position({500.0, 500.0});
    moved.set_scale({2.0, 2.0});
    moved.set_tint({1.0f, 1.0f, 1.0f, 0.5f});
    // Position, scale and tint all come from the parent: the right edge is at 500 + 2 × 100 = 700
    // and the bottom at 500 + 2 × 50 = 600. The probes lie 10 units to either side of them.
    moved.add_child<RectItem>(Rect2{{0.0, 0.0}, {100.0, 50.0}}, Color{1.0f, 1.0f, 1.0f, 1.0f});
    const Image image = frame();

    EXPECT_PRED2(same, at(image, 150.0, 150.0), kBlue);
    EXPECT_PRED2(same, at(image, 90.0, 150.0), kBlack);
    EXPECT_PRED2(same, at(image, 310.0, 150.0), kBlack);
    // Scaled by 2: 200 × 100 units from (500, 500); half opacity over black is mid grey.
    EXPECT_PRED2(same, at(image, 690.0, 590.0), (Pixel{128, 128, 128, 255}));
    EXPECT_PRED2(same, at(image, 710.0, 590.0), kBlack);
    EXPECT_PRED2(same, at(image, 690.0, 610.0), kBlack);
}

TEST_F(SdlCanvasPixelTest, RotatedRectanglesAreDrawnAsTransformedQuads) {
    auto& spinner = root().add_child<Element>();
    spinner.set_position({540.0, 960.0});
    spinner.set_rotation(std::numbers::pi / 4.0);
    // Centred on the element's origin, so that turning leaves its middle in place.
    spinner.add_child<RectItem>(Rect2{{-100.0, -100.0}, {200.0, 200.0}}, Color{0.0f, 1.0f, 0.0f, 1.0f});
    const Image image = frame();

    EXPECT_PRED2(same, at(image, 540.0, 960.0), kGreen);
    // A diamond now: its tips reach 141 units out along the axes, its old corners are empty.
    EXPECT_PRED2(same, at(image, 540.0, 960.0 - 130.0), kGreen);
    EXPECT_PRED2(same, at(image, 540.0 + 130.0, 960.0), kGreen);
    // The point (90, 90) is inside the unturned square, but it is 127 units from the centre along
    // a diagonal, where the turned square reaches only 100.
    EXPECT_PRED2(same, at(image, 540.0 - 90.0, 960.0 - 90.0), kBlack);
    EXPECT_PRED2(same, at(image, 540.0 + 90.0, 960.0 + 90.0), kBlack);
}

TEST_F(SdlCanvasPixelTest, ImagesMapTheirSourceOntoTheTargetAlsoWhenRotated) {
    root().add_child<ImageItem>(testing_support::quadrant_image(), Rect2{{100.0, 100.0}, {400.0, 400.0}});
    auto& turned = root().add_child<Element>();
    turned.set_position({800.0, 1400.0});
    turned.set_rotation(std::numbers::pi);
    turned.add_child<ImageItem>(testing_support::quadrant_image(), Rect2{{-200.0, -200.0}, {400.0, 400.0}});
    const Image image = frame();

    // Each probe is the centre of its quadrant. The picture spans 100..500 and changes colour at
    // 300, so blending along the seam stays 100 units away.
    EXPECT_PRED2(same, at(image, 200.0, 200.0), kRed);
    EXPECT_PRED2(same, at(image, 400.0, 200.0), kGreen);
    EXPECT_PRED2(same, at(image, 200.0, 400.0), kBlue);
    EXPECT_PRED2(same, at(image, 400.0, 400.0), kWhite);
    // Half a turn swaps the quadrants diagonally.
    EXPECT_PRED2(same, at(image, 700.0, 1300.0), kWhite);
    EXPECT_PRED2(same, at(image, 900.0, 1300.0), kBlue);
    EXPECT_PRED2(same, at(image, 700.0, 1500.0), kGreen);
    EXPECT_PRED2(same, at(image, 900.0, 1500.0), kRed);
}

TEST_F(SdlCanvasPixelTest, ImageTintMultipliesItsColours) {
    auto& tinted = root().add_child<ImageItem>(testing_support::quadrant_image(), Rect2{{100.0, 100.0}, {400.0, 400.0}});
    tinted.set_tint({1.0f, 0.0f, 1.0f, 1.0f});
    const Image image = frame();
    EXPECT_PRED2(same, at(image, 400.0, 400.0), (Pixel{255, 0, 255, 255}));
    // Green has only the channel that the tint sets to 0, so nothing of it remains.
    EXPECT_PRED2(same, at(image, 400.0, 200.0), kBlack);
}

TEST_F(SdlCanvasPixelTest, ClippingItemsLimitTheirChildrenAndNestedClipsIntersect) {
    // The rectangle does not shift its children: they are placed in the same coordinates as the
    // list itself. The last argument makes the list clip to 100..500 both ways.
    auto& list = root().add_child<RectItem>(Rect2{{100.0, 100.0}, {400.0, 400.0}}, Color{0.0f, 0.0f, 1.0f, 1.0f}, true);
    list.add_child<RectItem>(Rect2{{0.0, 300.0}, {1080.0, 100.0}}, Color{1.0f, 0.0f, 0.0f, 1.0f});
    // With alpha 0 this item clips but shows no fill of its own, so the white child alone reveals
    // the clip.
    auto& inner = list.add_child<RectItem>(Rect2{{300.0, 0.0}, {400.0, 200.0}}, Color{0.0f, 1.0f, 0.0f, 0.0f}, true);
    inner.add_child<RectItem>(Rect2{{0.0, 0.0}, {1080.0, 1920.0}}, Color{1.0f, 1.0f, 1.0f, 1.0f});
    // Drawn after the list and below both clips, so a clip still in force would cut it away.
    root().add_child<RectItem>(Rect2{{0.0, 1000.0}, {1080.0, 100.0}}, Color{0.0f, 1.0f, 0.0f, 1.0f});
    const Image image = frame();

    EXPECT_PRED2(same, at(image, 300.0, 350.0), kRed);
    EXPECT_PRED2(same, at(image, 50.0, 350.0), kBlack);
    EXPECT_PRED2(same, at(image, 600.0, 350.0), kBlack);
    // The inner clip is (300..700, 0..200) inside (100..500, 100..500): only (300..500, 100..200).
    EXPECT_PRED2(same, at(image, 400.0, 150.0), kWhite);
    EXPECT_PRED2(same, at(image, 600.0, 150.0), kBlack);
    EXPECT_PRED2(same, at(image, 400.0, 250.0), kBlue);
    // Clipping ends with the clipping item.
    EXPECT_PRED2(same, at(image, 900.0, 1050.0), kGreen);
}

TEST_F(SdlCanvasPixelTest, RoundedStyleBoxLeavesTheVeryCornerEmptyAndFillsInside) {
    StyleBox rounded;
    rounded.fill = {0.0f, 1.0f, 0.0f, 1.0f};
    rounded.border = {1.0f, 0.0f, 0.0f, 1.0f};
    // Around a corner the border is the band between 80 - 12 = 68 and 80 units from the arc's
    // centre, which is (180, 180) at the top left.
    rounded.border_width = 12.0;
    rounded.corner_radius = 80.0;
    root().add_child<BoxItem>(rounded, Rect2{{100.0, 100.0}, {600.0, 400.0}});
    StyleBox square;
    square.fill = {0.0f, 0.0f, 1.0f, 1.0f};
    root().add_child<BoxItem>(square, Rect2{{100.0, 800.0}, {200.0, 200.0}});
    const Image image = frame();

    // These points are inside the box's rectangle but outside its arcs: (102, 102) is 110 units
    // from (180, 180), more than the radius of 80.
    for (const auto& [x, y] : {std::pair{102.0, 102.0}, {697.0, 102.0}, {102.0, 497.0}, {697.0, 497.0}}) {
        EXPECT_PRED2(same, at(image, x, y), kBlack) << "corner " << x << ", " << y;
    }
    EXPECT_PRED2(same, at(image, 400.0, 300.0), kGreen);
    // Just inside the arc on the diagonal, and on the straight edges: border, then fill.
    EXPECT_PRED2(same, at(image, 127.0, 127.0), kRed);
    // Only 28 units from the arc's centre, while (127, 127) is 75 away and so falls in the
    // border's band.
    EXPECT_PRED2(same, at(image, 160.0, 160.0), kGreen);
    EXPECT_PRED2(same, at(image, 104.0, 300.0), kRed);
    EXPECT_PRED2(same, at(image, 400.0, 496.0), kRed);
    EXPECT_PRED2(same, at(image, 130.0, 300.0), kGreen);
    // A square box fills to its very corner.
    EXPECT_PRED2(same, at(image, 102.0, 802.0), kBlue);
}

TEST_F(SdlCanvasPixelTest, TurnedRoundedStyleBoxIsFilledWithoutSeams) {
    StyleBox rounded;
    rounded.fill = {0.0f, 1.0f, 0.0f, 1.0f};
    rounded.border = {1.0f, 0.0f, 0.0f, 1.0f};
    rounded.border_width = 10.0;
    rounded.corner_radius = 60.0;
    auto& turned = root().add_child<Element>();
    turned.set_position({540.0, 960.0});
    turned.set_rotation(0.3);
    turned.add_child<BoxItem>(rounded, Rect2{{-300.0, -200.0}, {600.0, 400.0}});
    const Image image = frame();
    // Every pixel well inside the fill, corners included, shows the fill.
    const Transform2D to_design = turned.local_transform();
    // Counted and checked once at the end, so a seam gives one number instead of a message for
    // each bad point.
    int wrong = 0;
    for (double y = -180.0; y <= 180.0; y += 2.0) {
        for (double x = -280.0; x <= 280.0; x += 2.0) {
            // Clamping finds the nearest point of an inner rectangle; staying within 40 units of
            // it gives a rounded area that reaches ±270 by ±170. The fill ends at ±290 by ±190, so
            // a margin of 20 units, or 10 pixels, keeps the border out of the count.
            const double cx = std::clamp(x, -230.0, 230.0), cy = std::clamp(y, -130.0, 130.0);
            if (std::hypot(x - cx, y - cy) > 40.0) continue;
            const Vec2 at_design = to_design.apply({x, y});
            if (!near(at(image, at_design.x, at_design.y), kGreen)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
    // Three units in from the rectangle's corner, but 81 from the arc's centre at (-240, -140),
    // beyond the radius of 60.
    EXPECT_PRED2(same, at(image, to_design.apply({-297.0, -197.0}).x, to_design.apply({-297.0, -197.0}).y), kBlack);
}

// The box around the pixels of `image` that `match` accepts.
template <class Match>
std::optional<std::array<int, 4>> bounds_of(const Image& image, Match match) {
    // Stays empty when no pixel matches, so callers must check it before reading. All four edges
    // are inclusive: left, top, right, bottom.
    std::optional<std::array<int, 4>> box;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!match(pixel_at(image, x, y))) continue;
            // The first match sets every edge to itself. Starting from zeros would pin the left
            // and top edges to 0.
            if (!box) box = std::array<int, 4>{x, y, x, y};
            (*box)[0] = std::min((*box)[0], x);
            (*box)[1] = std::min((*box)[1], y);
            (*box)[2] = std::max((*box)[2], x);
            (*box)[3] = std::max((*box)[3], y);
        }
    }
    return box;
}

TEST_F(SdlCanvasPixelTest, TextIsDrawnWithItsOutlineAroundTheGlyphs) {
    TextStyle style;
    style.size = 160;
    style.color = {1.0f, 1.0f, 1.0f, 1.0f};
    style.outline_color = {1.0f, 0.0f, 0.0f, 1.0f};
    style.outline_size = 12;
    root().add_child<TextItem>(style, "Hallo", Rect2{{100.0, 100.0}, {900.0, 300.0}});
    const Image image = frame();

    // Pixels blended half and half between fill and outline, such as (255, 128, 128), match
    // neither colour. This is why the checks below ask for only 3 of the outline's 6 pixels.
    const auto fill = bounds_of(image, [](Pixel p) { return near(p, kWhite, 24); });
    const auto outline = bounds_of(image, [](Pixel p) { return near(p, kRed, 24); });
    ASSERT_TRUE(fill.has_value());
    ASSERT_TRUE(outline.has_value());
    // The outline surrounds the fill on every side by about its size (6 pixels here).
    EXPECT_LT((*outline)[0], (*fill)[0] - 3);
    EXPECT_LT((*outline)[1], (*fill)[1] - 3);
    EXPECT_GT((*outline)[2], (*fill)[2] + 3);
    EXPECT_GT((*outline)[3], (*fill)[3] + 3);
    // Text starts at its box, and the ink lies within the measured width (side bearings aside).
    EXPECT_GE((*outline)[0], px(100.0));
    EXPECT_GE((*outline)[1], px(100.0));
    // The right edge compared here is the outline's, so the measured width has to make room for
    // the outline too. The lower bound of 85 % catches a measure much wider than the ink.
    const double width = backend->canvas().text_metrics().line_width(style, "Hallo");
    EXPECT_LE((*outline)[2], px(100.0 + width));
    EXPECT_GT((*outline)[2] - (*outline)[0], px(0.85 * width));
}

// Large stretched pictures are scaled once and kept; what reaches the screen must be what SDL
// draws when it stretches them itself in every frame.
TEST_F(SdlCanvasPixelTest, LargeStretchedPicturesLookAsWhenSdlStretchesThemEachTime) {
    using testing_support::ramp_image;
    // 37 × 53 pixels grow to 450 × 700 on screen, about 12 and 13 times and by no whole factor, so
    // small differences in how the stretching samples the picture show up.
    const ImageRef opaque = ramp_image(37, 53, true);
    const ImageRef translucent = ramp_image(29, 41, false);
    root().add_child<ImageItem>(opaque, Rect2{{100.0, 100.0}, {900.0, 1400.0}});
    auto& tinted = root().add_child<Element>();
    const Color tint{1.0f, 0.6f, 0.8f, 0.7f};
    tinted.set_tint(tint);
    tinted.add_child<ImageItem>(translucent, Rect2{{200.0, 300.0}, {700.0, 1000.0}});
    const Image drawn = frame();
    // The second frame draws from the kept copies.
    test_loop.root().add_child<RectItem>(Rect2{{0.0, 1800.0}, {10.0, 10.0}}, Color{0.0f, 0.0f, 0.0f, 1.0f});
    const Image again = frame();

    // The reference is drawn with the same renderer and wipes the window, so both frames must be
    // captured before this point.
    SDL_Renderer* renderer = backend->window().renderer();
    const auto texture_of = [&](const Image& image, SDL_BlendMode mode) {
        // RGBA32 means the bytes r, g, b, a in that order on every platform, while ARGB8888 is a
        // packed 32-bit value whose byte order follows the machine. The pixels therefore have to
        // be converted, not just copied.
        std::vector<std::uint8_t> native(image.rgba.size());
        SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4,
                          SDL_PIXELFORMAT_ARGB8888, native.data(), image.width * 4);
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width,
                                           image.height);
        SDL_UpdateTexture(t, nullptr, native.data(), image.width * 4);
        // SDL filters by nearest pixel unless told otherwise, which would give hard blocks here.
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(t, mode);
        return t;
    };
    // ramp_image() depends only on its arguments, so these hold the same pixels as the pictures
    // above without sharing their objects.
    const ImageRef opaque_pixels = ramp_image(37, 53, true), translucent_pixels = ramp_image(29, 41, false);
    SDL_Texture* plain = texture_of(*opaque_pixels, SDL_BLENDMODE_NONE);
    SDL_Texture* blended = texture_of(*translucent_pixels, SDL_BLENDMODE_BLEND);
    // The tint in SDL's 0..255 range: 0.6 × 255 = 153, 0.8 × 255 = 204 and, for alpha, 0.7 × 255 =
    // 178.5, rounded up to 179.
    SDL_SetTextureColorMod(blended, 255, 153, 204);
    SDL_SetTextureAlphaMod(blended, 179);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // Copies obey the renderer's clip rectangle, so one left over from a frame would cut the
    // reference.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderClear(renderer);
    // The design rectangles halved. The second lies wholly inside the first, so it has to be
    // copied last to blend over it.
    const SDL_Rect plain_to{50, 50, 450, 700}, blended_to{100, 150, 350, 500};
    SDL_RenderCopy(renderer, plain, nullptr, &plain_to);
    SDL_RenderCopy(renderer, blended, nullptr, &blended_to);
    const Image reference = backend->window().capture();
    SDL_DestroyTexture(plain);
    SDL_DestroyTexture(blended);

    ASSERT_EQ(drawn.rgba.size(), reference.rgba.size());
    std::size_t differing = 0, differing_again = 0;
    // Rows below 1800 units hold the small square of the second frame.
    const std::size_t compared = static_cast<std::size_t>(px(1800.0)) * kWindow.x * 4;
    // Covers 900 rows of 540 pixels with 4 bytes each. There is no tolerance and alpha counts too:
    // one step off in one channel is a difference.
    for (std::size_t i = 0; i < compared; ++i) {
        differing += drawn.rgba[i] != reference.rgba[i];
        differing_again += again.rgba[i] != reference.rgba[i];
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(differing_again, 0u);
    EXPECT_PRED2(same, at(drawn, 50.0, 50.0), kBlack) << "outside the pictures";
}

// A plain fill is left out only where an opaque picture covers all of it.
TEST_F(SdlCanvasPixelTest, FillsShowWhereNoOpaquePictureCoversThem) {
    const Pixel red{255, 0, 0, 255};
    // Under an opaque picture of exactly its size: hidden.
    root().add_child<RectItem>(Rect2{{0.0, 0.0}, {200.0, 200.0}}, Color{1.0f, 0.0f, 0.0f, 1.0f});
    // Siblings are drawn in the order they are added, so in each pair the fill must come before
    // the picture.
    root().add_child<ImageItem>(testing_support::quadrant_image(8), Rect2{{0.0, 0.0}, {200.0, 200.0}});
    // Larger than the picture over it: its edge shows.
    root().add_child<RectItem>(Rect2{{300.0, 0.0}, {220.0, 200.0}}, Color{1.0f, 0.0f, 0.0f, 1.0f});
    // The picture ends at 500 and the fill at 520, which leaves a strip of 10 pixels; the probe at
    // 510 is in its middle.
    root().add_child<ImageItem>(testing_support::quadrant_image(8), Rect2{{300.0, 0.0}, {200.0, 200.0}});
    // Under a half-transparent picture: seen through it.
    root().add_child<RectItem>(Rect2{{600.0, 0.0}, {200.0, 200.0}}, Color{1.0f, 0.0f, 0.0f, 1.0f});
    auto& faded = root().add_child<Element>();
    // The picture's own pixels are opaque and only the tint lets the fill through, so whether it
    // hides a fill depends on both.
    faded.set_tint({1.0f, 1.0f, 1.0f, 0.5f});
    faded.add_child<ImageItem>(testing_support::quadrant_image(8), Rect2{{600.0, 0.0}, {200.0, 200.0}});
    // Under a frame with a clear middle: seen in the middle.
    root().add_child<RectItem>(Rect2{{0.0, 400.0}, {400.0, 400.0}}, Color{1.0f, 0.0f, 0.0f, 1.0f});
    auto frame_picture = std::make_shared<Image>();
    frame_picture->width = frame_picture->height = 64;
    frame_picture->rgba.assign(64 * 64 * 4, 255);
    for (int y = 8; y < 56; ++y) {
        // Clears only the alpha, leaving a rim of 8 of the 64 pixels, or 50 of the 400 units. The
        // picture has the fill's exact size and no tint, so only its pixels tell that the fill
        // shows.
        for (int x = 8; x < 56; ++x) frame_picture->rgba[static_cast<std::size_t>((y * 64 + x) * 4 + 3)] = 0;
    }
    root().add_child<ImageItem>(frame_picture, Rect2{{0.0, 400.0}, {400.0, 400.0}});
    const Image image = frame();

    EXPECT_PRED2(same, at(image, 50.0, 50.0), kRed) << "the picture's own red quadrant";
    EXPECT_PRED2(same, at(image, 150.0, 150.0), kWhite);
    EXPECT_PRED2(same, at(image, 510.0, 100.0), red) << "the fill's edge past the picture";
    EXPECT_PRED2(same, at(image, 750.0, 150.0), (Pixel{255, 128, 128, 255})) << "white at half over red";
    EXPECT_PRED2(same, at(image, 200.0, 600.0), red) << "inside the frame";
    EXPECT_PRED2(same, at(image, 20.0, 420.0), kWhite) << "the frame itself";
}

TEST_F(SdlCanvasPixelTest, DemoFrameIsSavedAsAScreenshot) {
    root().add_child<RectItem>(Rect2{{0.0, 0.0}, {1080.0, 1920.0}}, Color::from_rgba8(0x2b, 0x3a, 0x67));
    StyleBox panel;
    panel.fill = Color::from_rgba8(0xff, 0xc8, 0x3d);
    panel.border = Color::from_rgba8(0xff, 0xff, 0xff);
    panel.border_width = 8.0;
    panel.corner_radius = 48.0;
    root().add_child<BoxItem>(panel, Rect2{{90.0, 120.0}, {900.0, 500.0}});
    TextStyle title;
    title.size = 130;
    title.outline_color = Color::from_rgba8(0x1a, 0x1a, 0x4d);
    title.outline_size = 8;
    root().add_child<TextItem>(title, "Blockquiz", Rect2{{90.0, 200.0}, {900.0, 200.0}}, HAlign::Center);
    TextStyle body;
    body.size = 54;
    body.color = Color::from_rgba8(0x1a, 0x1a, 0x4d);
    root().add_child<TextItem>(body, "Welches Tier lebt im Wasser? Überlegen, dann drücken!",
                               Rect2{{140.0, 400.0}, {800.0, 200.0}}, HAlign::Center);
    auto& list = root().add_child<RectItem>(Rect2{{90.0, 700.0}, {900.0, 400.0}}, Color{1.0f, 1.0f, 1.0f, 0.2f}, true);
    for (int row = 0; row < 6; ++row) {
        StyleBox button;
        button.fill = row % 2 ? Color::from_rgba8(0x4c, 0xaf, 0x50) : Color::from_rgba8(0x21, 0x96, 0xf3);
        button.corner_radius = 24.0;
        // Rows are 120 units apart and the list ends at 1100: row 3 starts at 1080 and is cut
        // after 20 units, rows 4 and 5 lie wholly outside and must not appear.
        list.add_child<BoxItem>(button, Rect2{{120.0, 720.0 + row * 120.0}, {840.0, 100.0}});
    }
    auto& sprite = root().add_child<Element>();
    sprite.set_position({540.0, 1500.0});
    sprite.set_rotation(0.3);
    sprite.add_child<ImageItem>(testing_support::quadrant_image(), Rect2{{-150.0, -150.0}, {300.0, 300.0}});
    // The returned image is not needed, but the frame has to run before there is anything to save.
    frame();

    std::filesystem::create_directories(BQ_SCREENSHOT_DIR);
    const std::filesystem::path file = std::filesystem::path(BQ_SCREENSHOT_DIR) / "demo_frame.png";
    // Must stop the test on failure, because file_size() throws when the file does not exist.
    ASSERT_TRUE(backend->window().save_screenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
}  // namespace platform::sdl
