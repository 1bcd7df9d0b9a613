/*
 * Drives an SDL backend through a test loop and checks text rendering, redrawing, window handling
 * and input. Tests add items to the root, take a picture with frame() or advance with step(), then
 * compare pixels and the backend's counters. Those counters run on through a test, so an expected
 * value includes the work of earlier frames. The window is 540 by 960 pixels, half the design
 * size, so 600 units across is pixel 300. Input tests push SDL events and read what a recording
 * sink received.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/sdl_image_loader.h"
#include "sdl_fixture.h"
#include "test_items.h"

namespace platform::sdl {
namespace {

using testing_support::ImageItem;
using testing_support::pixel_at;
using testing_support::same;
using testing_support::TextItem;

class SdlBackendTest : public testing_support::SdlFixture {
protected:
    // Counts from the opening of the backend, so tests compare running totals, not the work of one
    // frame.
    std::uint64_t renders() { return backend->canvas().text_cache().renders(); }
};

// A line without outline costs one render; the outlines of 3 and 4 used below cost two, one for
// the fill and one for the outline. The expected totals rest on this.
TextStyle label_style(int outline = 0) {
    TextStyle style;
    style.size = 48;
    style.outline_size = outline;
    return style;
}

TEST_F(SdlBackendTest, AttachesTheViewportAndTextMetricsToTheLoop) {
    MainLoop& loop = test_loop.loop();
    ASSERT_NE(loop.backend<Viewport>(), nullptr);
    ASSERT_NE(loop.backend<TextMetrics>(), nullptr);
    EXPECT_EQ(loop.backend<Viewport>()->visible_size(), (Vec2{1080.0, 1920.0}));
    const TextStyle style = label_style();
    // Lower bounds are enough for text of size 48: they tell real metrics from empty ones without
    // tying the test to a font's exact widths.
    EXPECT_GT(loop.backend<TextMetrics>()->line_width(style, "Blockquiz"), 100.0);
    EXPECT_GT(loop.backend<TextMetrics>()->line_height(style), 40.0);
}

TEST_F(SdlBackendTest, AFrameThatChangesNoTextRendersNoText) {
    auto& score = root().add_child<TextItem>(label_style(4), "Score:\n10", Rect2{{0.0, 0.0}, {600.0, 200.0}});
    auto& title = root().add_child<TextItem>(label_style(), "Blockquiz", Rect2{{0.0, 400.0}, {600.0, 100.0}});
    frame();
    // Two outlined lines (fill and outline each) and one plain line.
    EXPECT_EQ(renders(), 5u);

    // Position, tint and scale take effect when a finished line is drawn, not when it is rendered,
    // so the total must stay at 5.
    title.set_position({100.0, 300.0});
    title.set_tint({1.0f, 0.0f, 0.0f, 0.5f});
    title.set_scale({1.5, 1.5});
    frame();
    EXPECT_EQ(renders(), 5u) << "moving, tinting or scaling a text renders it anew";

    // Text is cached line by line: "Score:" is reused, and "20" needs a fill and an outline, so 5
    // + 2 = 7.
    score.set_text("Score:\n20");
    frame();
    EXPECT_EQ(renders(), 7u) << "only the changed line is rendered, with its outline";
    frame();
    EXPECT_EQ(renders(), 7u);
}

TEST_F(SdlBackendTest, TextOfAnotherSizeOrOutlineIsRenderedOnItsOwnAndAnotherColourOnlyRecoloured) {
    root().add_child<TextItem>(label_style(), "Nochmal", Rect2{{0.0, 0.0}, {600.0, 100.0}});
    root().add_child<TextItem>(label_style(), "Nochmal", Rect2{{0.0, 200.0}, {600.0, 100.0}});
    frame();
    EXPECT_EQ(renders(), 1u) << "the same line twice is rendered once";
    TextStyle bigger = label_style();
    bigger.size = 60;
    root().add_child<TextItem>(bigger, "Nochmal", Rect2{{0.0, 400.0}, {600.0, 100.0}});
    root().add_child<TextItem>(label_style(3), "Nochmal", Rect2{{0.0, 600.0}, {600.0, 100.0}});
    frame();
    // Size 60 adds one render. Outline 3 adds two, as its fill is not shared with the plain line
    // of the same text: 1 + 1 + 2 = 4.
    EXPECT_EQ(renders(), 4u);

    TextStyle yellow = label_style();
    yellow.color = {1.0f, 1.0f, 0.0f, 1.0f};
    auto& coloured = root().add_child<TextItem>(yellow, "Richtig!", Rect2{{0.0, 800.0}, {600.0, 100.0}});
    frame();
    ASSERT_EQ(renders(), 5u);
    // Taken as a starting point, so that colouring done by the earlier items does not matter; the
    // faded text that replaces the yellow one must add exactly one.
    const std::uint64_t recoloured = backend->canvas().text_cache().recolours();
    coloured.queue_free();
    TextStyle faded = yellow;
    faded.color = {1.0f, 0.0f, 0.0f, 0.5f};
    root().add_child<TextItem>(faded, "Richtig!", Rect2{{0.0, 800.0}, {600.0, 100.0}});
    frame();
    EXPECT_EQ(renders(), 5u) << "another colour renders no text anew";
    EXPECT_EQ(backend->canvas().text_cache().recolours(), recoloured + 1);

    // Both colours on screen at once stay coloured; nothing is redone frame after frame.
    root().add_child<TextItem>(yellow, "Richtig!", Rect2{{0.0, 1200.0}, {600.0, 100.0}});
    frame();
    // A single coloured copy would have to switch between yellow and faded red whenever both are
    // drawn. The count must stand still once each colour has been made.
    const std::uint64_t settled = backend->canvas().text_cache().recolours();
    test_loop.step(5);
    EXPECT_EQ(backend->canvas().text_cache().recolours(), settled);
    EXPECT_EQ(renders(), 5u);
}

// At half scale the two items cover pixels 50 to 250 and 300 to 500 across, which are the ranges
// searched below.
TEST_F(SdlBackendTest, TextColoursTintAndOpacityShowInThePixels) {
    TextStyle style;
    style.size = 200;
    style.color = {1.0f, 1.0f, 0.0f, 1.0f};
    root().add_child<TextItem>(style, "I", Rect2{{100.0, 100.0}, {400.0, 400.0}});
    auto& tinted = root().add_child<TextItem>(style, "I", Rect2{{600.0, 100.0}, {400.0, 400.0}});
    tinted.set_tint({1.0f, 0.0f, 1.0f, 0.5f});
    const Image image = frame();
    // Finds the pixel with the largest channel sum, since the glyph's exact place depends on the
    // font and its edges blend with the background. A fully covered pixel shows the text's true
    // colour.
    const auto brightest = [&](int x0, int x1) {
        testing_support::Pixel best;
        for (int y = 50; y < 250; ++y) {
            for (int x = x0; x < x1; ++x) {
                const auto p = pixel_at(image, x, y);
                if (p.r + p.g + p.b > best.r + best.g + best.b) best = p;
            }
        }
        return best;
    };
    EXPECT_PRED2(same, brightest(50, 250), (testing_support::Pixel{255, 255, 0, 255}));
    // Yellow tinted magenta is red; at half opacity over black, half red.
    EXPECT_PRED2(same, brightest(300, 500), (testing_support::Pixel{128, 0, 0, 255}));
}

// Layout must still get positive sizes when the font file is not there, while drawing leaves the
// text out. Pixel (20, 20) is unit (40, 40), inside the item, and stays black.
TEST_F(SdlBackendTest, AMissingFontStillMeasuresAndDrawsNothing) {
    TextStyle style = label_style();
    style.font = "resources/fonts/NoSuchFont.ttf";
    TextMetrics& metrics = *test_loop.loop().backend<TextMetrics>();
    EXPECT_GT(metrics.line_width(style, "Richtig!"), 0.0);
    EXPECT_GT(metrics.line_height(style), 0.0);
    root().add_child<TextItem>(style, "Richtig!", Rect2{{0.0, 0.0}, {600.0, 100.0}});
    const Image image = frame();
    EXPECT_EQ(renders(), 0u);
    EXPECT_PRED2(same, pixel_at(image, 20, 20), (testing_support::Pixel{0, 0, 0, 255}));
}

// The two size checks bracket the cache's limit: an unused line survives 100 drawn frames and is
// gone after 400.
TEST_F(SdlBackendTest, LinesUnusedForAWhileAreDroppedAndRenderedAgainWhenShown) {
    auto& label = root().add_child<TextItem>(label_style(), "Richtig!", Rect2{{0.0, 0.0}, {600.0, 100.0}});
    frame();
    ASSERT_EQ(backend->canvas().text_cache().size(), 1u);
    label.hide();
    // The cache ages with the frames drawn; a picture elsewhere moves, so every frame draws.
    auto& mover = root().add_child<ImageItem>(testing_support::quadrant_image(), Rect2{{0.0, 0.0}, {10.0, 10.0}});
    const auto draw_frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            mover.set_position({static_cast<double>(mover.position().x + 1.0), 500.0});
            test_loop.step();
        }
    };
    draw_frames(100);
    EXPECT_EQ(backend->canvas().text_cache().size(), 1u) << "kept while unused only briefly";
    draw_frames(300);
    EXPECT_EQ(backend->canvas().text_cache().size(), 0u);
    label.show();
    frame();
    // One render for the first frame and one after the line was dropped; a line still in the cache
    // would leave the total at 1.
    EXPECT_EQ(renders(), 2u);
}

TEST_F(SdlBackendTest, AStillPictureIsPresentedOnceAndEachChangeAgain) {
    auto& square = root().add_child<testing_support::RectItem>(Rect2{{0.0, 0.0}, {200.0, 200.0}},
                                                               Color{1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_PRED2(same, pixel_at(frame(), 50, 50), (testing_support::Pixel{255, 0, 0, 255}));
    test_loop.step(30);
    // The first frame reached the window, and the 30 steps after it found nothing changed, so they
    // add to the other counter instead.
    EXPECT_EQ(backend->frames_presented(), 1u);
    EXPECT_EQ(backend->frames_unchanged(), 30u);

    square.set_tint({0.0f, 0.0f, 1.0f, 1.0f});
    const Image tinted = frame();
    EXPECT_EQ(backend->frames_presented(), 2u);
    // A tint multiplies each channel: (1, 0, 0) times (0, 0, 1) is black. As the background is
    // black too, the presented count is what proves that a frame was shown.
    EXPECT_PRED2(same, pixel_at(tinted, 50, 50), (testing_support::Pixel{0, 0, 0, 255})) << "red tinted blue";
    square.set_tint({1.0f, 1.0f, 1.0f, 1.0f});
    square.set_position({300.0, 0.0});
    const Image moved = frame();
    // 300 units put the square on pixels 150 to 250, so its old place must be cleared while pixel
    // 200 turns red.
    EXPECT_PRED2(same, pixel_at(moved, 50, 50), (testing_support::Pixel{0, 0, 0, 255}));
    EXPECT_PRED2(same, pixel_at(moved, 200, 50), (testing_support::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(backend->frames_presented(), 3u);

    // A window the desktop uncovered is presented again although nothing changed; the
    // software renderer's pixels still hold the picture, so it is not drawn anew.
    const std::uint64_t partial = backend->frames_partial();
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(backend->window().window());
    SDL_PushEvent(&exposed);
    test_loop.step();
    EXPECT_EQ(backend->frames_presented(), 4u);
    EXPECT_EQ(backend->frames_partial(), partial);
    EXPECT_PRED2(same, pixel_at(frame(), 200, 50), (testing_support::Pixel{255, 0, 0, 255})) << "still on show";
    // The background belongs to no item, so its change must cause a redraw by itself. Pixel (500,
    // 900) lies well outside the square.
    backend->set_background({0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_PRED2(same, pixel_at(frame(), 500, 900), (testing_support::Pixel{0, 255, 0, 255})) << "a new background";
}

// Each round draws a change in part, then the same state whole, and compares the two. The
// translucent pieces make this strict: painting one over its own old pixels, without redrawing
// what lies beneath, would blend it twice and change the colour.
TEST_F(SdlBackendTest, DrawingOnlyWhatChangedGivesTheSamePixelsAsDrawingItAll) {
    StyleBox backdrop;
    backdrop.fill = {0.3f, 0.6f, 0.9f, 1.0f};
    root().add_child<testing_support::BoxItem>(backdrop, Rect2{{0.0, 0.0}, {1080.0, 1920.0}});
    root().add_child<ImageItem>(testing_support::quadrant_image(), Rect2{{0.0, 1000.0}, {1080.0, 900.0}});
    StyleBox rounded;
    rounded.fill = {1.0f, 0.8f, 0.2f, 0.8f};
    rounded.border = {0.1f, 0.1f, 0.2f, 1.0f};
    rounded.border_width = 6.0;
    rounded.corner_radius = 20.0;
    // The rectangle is centred on the item's own origin, so the position below places its centre,
    // not its corner, at (200, 300).
    auto& turning = root().add_child<testing_support::BoxItem>(rounded, Rect2{{-50.0, -50.0}, {100.0, 100.0}});
    turning.set_position({200.0, 300.0});
    auto& sliding = root().add_child<ImageItem>(testing_support::quadrant_image(16), Rect2{{0.0, 0.0}, {150.0, 150.0}});
    sliding.set_position({700.0, 1200.0});
    sliding.set_opacity(0.7f);
    auto& label = root().add_child<TextItem>(label_style(3), "Richtig!", Rect2{{100.0, 1500.0}, {600.0, 100.0}});
    // A partial frame needs an earlier picture to build on, which this one provides before the
    // loop counts partial frames.
    frame();

    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        turning.set_rotation(0.13 * step);
        // Fractional steps put the edges between pixels: 707.3 units is pixel 353.65. A redrawn
        // region has to include such partly covered pixels.
        sliding.set_position({700.0 + 7.3 * step, 1200.0 - 3.1 * step});
        // The new text differs in width from the old, so the region drawn again must cover the
        // places of both.
        if (step == 2) label.set_text("Super!");
        const std::uint64_t partial = backend->frames_partial();
        const Image part = frame();
        ASSERT_EQ(backend->frames_partial(), partial + 1) << "only the changed regions were drawn";
        // A window event that may have changed the window's pixels makes the next frame whole.
        SDL_Event restored{};
        restored.type = SDL_WINDOWEVENT;
        restored.window.event = SDL_WINDOWEVENT_RESTORED;
        SDL_PushEvent(&restored);
        const std::uint64_t presented = backend->frames_presented();
        const Image whole = frame();
        ASSERT_EQ(backend->frames_presented(), presented + 1);
        // The presented count rose while this one stayed where the partial frame left it, so the
        // second frame was not a partial one.
        ASSERT_EQ(backend->frames_partial(), partial + 1) << "the restored window was drawn whole";
        ASSERT_EQ(part.rgba.size(), whole.rgba.size());
        std::size_t differing = 0;
        // Compares each byte without tolerance, but sums the differences so that a mismatch gives
        // one failure instead of thousands.
        for (std::size_t i = 0; i < part.rgba.size(); ++i) differing += part.rgba[i] != whole.rgba[i];
        EXPECT_EQ(differing, 0u);
    }
}

// A detailed picture shrunk to the window, as a theme's background: the parts of it drawn
// again around a moving piece must match the picture drawn whole, without seams.
TEST_F(SdlBackendTest, AStretchedPictureDrawnInPartsMatchesItDrawnWhole) {
    // The picture covers pixels 50 to 500 across and 50 to 900 down. The piece stays inside it in
    // all three steps, so each partial frame has to draw a part of the picture again.
    root().add_child<ImageItem>(testing_support::ramp_image(301, 517, true), Rect2{{100.0, 100.0}, {900.0, 1700.0}});
    auto& piece = root().add_child<testing_support::RectItem>(Rect2{{0.0, 0.0}, {120.0, 120.0}},
                                                              Color{1.0f, 0.2f, 0.2f, 1.0f});
    // The first frame makes the picture's texture, and the second draws it whole once more.
    frame();
    frame();
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        // The steps vary how the piece meets the pixel grid: x = 337 units is pixel 168.5, x = 374
        // is pixel 187.
        piece.set_position({300.0 + 37.0 * step, 400.0 + 211.0 * step});
        const std::uint64_t partial = backend->frames_partial();
        const Image part = frame();
        ASSERT_EQ(backend->frames_partial(), partial + 1);
        // The items stand still from here on; the event forces a whole frame of the same state,
        // which serves as the reference.
        SDL_Event restored{};
        restored.type = SDL_WINDOWEVENT;
        restored.window.event = SDL_WINDOWEVENT_RESTORED;
        SDL_PushEvent(&restored);
        const Image whole = frame();
        std::size_t differing = 0;
        for (std::size_t i = 0; i < part.rgba.size(); ++i) differing += part.rgba[i] != whole.rgba[i];
        EXPECT_EQ(differing, 0u);
    }
}

TEST_F(SdlBackendTest, ViewportFollowsTheWindowSizeAndSignalsEachChange) {
    Viewport& viewport = *test_loop.loop().backend<Viewport>();
    int changes = 0;
    viewport.size_changed.connect([&] { ++changes; });
    SDL_SetWindowSize(backend->window().window(), 540, 1080);
    test_loop.step(2);
    // The width sets the scale: min(540 / 1080, 1080 / 1920) = 0.5, so 1080 pixels of height show
    // 2160 units.
    EXPECT_EQ(viewport.visible_size(), (Vec2{1080.0, 2160.0}));
    // Two steps but one signal: it follows the change of size, not the frames.
    EXPECT_EQ(changes, 1);
    // Wider than portrait: the design width between bars.
    SDL_SetWindowSize(backend->window().window(), 600, 960);
    test_loop.step();
    // Now the height sets the scale, 960 / 1920 = 0.5. The design width takes 540 of the 600
    // pixels, leaving a bar of 30 on each side.
    EXPECT_EQ(viewport.visible_size(), (Vec2{1080.0, 1920.0}));
    EXPECT_EQ(changes, 2);
}

TEST_F(SdlBackendTest, ClosingTheWindowEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The event waits in SDL's queue until this step takes it out, so the loop must be quitting by
    // the end of the step.
    test_loop.step();
    EXPECT_TRUE(test_loop.loop().quitting());
}

// A texture belongs to the renderer that made it, while the image lives on in its item. The second
// window must therefore make a texture of its own and not reuse the first one's.
TEST_F(SdlBackendTest, ImagesDrawnByAClosedWindowAreDrawnAgainByTheNextOne) {
    auto image = testing_support::quadrant_image();
    root().add_child<ImageItem>(image, Rect2{{0.0, 0.0}, {400.0, 400.0}});
    frame();
    // Destroys the old backend before the new one opens. Assigning over it would run open() first,
    // with two backends on the same loop for a while.
    backend.reset();
    WindowOptions options;
    options.size = kWindow;
    options.software = true;
    options.vsync = false;
    backend = SdlBackend::open(test_loop.loop(), ResourceTree(BQ_DATA_DIR), options);
    ASSERT_NE(backend, nullptr);
    const Image second = frame();
    // 400 units are 200 pixels, so (150, 50) lies in the upper right quadrant, which is green.
    EXPECT_PRED2(same, pixel_at(second, 150, 50), (testing_support::Pixel{0, 255, 0, 255}));
}

// A picture from a file gives up its pixels once it has been drawn, so a new window can show it
// again only by reading the file. A picture made in memory must keep them.
TEST_F(SdlBackendTest, APictureFromAFileIsKeptOnlyAsTextureAndDecodedAgainForANewWindow) {
    const ImageRef icon = SdlImageLoader().load(std::filesystem::path(BQ_DATA_DIR) / "resources/icon/blockquiz-256.png");
    ASSERT_TRUE(icon && icon->has_pixels());
    const ImageRef made = testing_support::quadrant_image();
    root().add_child<ImageItem>(icon, Rect2{{0.0, 0.0}, {512.0, 512.0}});
    root().add_child<ImageItem>(made, Rect2{{600.0, 0.0}, {256.0, 256.0}});
    const Image first = frame();
    EXPECT_FALSE(icon->has_pixels()) << "the texture holds the picture, once";
    EXPECT_TRUE(made->has_pixels()) << "a picture made in memory has no file to come back from";

    backend.reset();
    WindowOptions options;
    options.size = kWindow;
    options.software = true;
    options.vsync = false;
    backend = SdlBackend::open(test_loop.loop(), ResourceTree(BQ_DATA_DIR), options);
    ASSERT_NE(backend, nullptr);
    const Image second = frame();
    ASSERT_EQ(first.rgba.size(), second.rgba.size());
    EXPECT_TRUE(first.rgba == second.rgba) << "the new window shows the same picture";
    // Decoding for the new window brings the pixels back for a while; they must be released again
    // once it has drawn them.
    EXPECT_FALSE(icon->has_pixels());
}

// Keeps the input it is given.
class RecordingSink final : public InputSink {
public:
    void pointer(const PointerEvent& event) override { pointers.push_back(event); }
    void key(const KeyEvent& event) override { keys.push_back(event); }
    // The order of arrival is kept because the tests compare entries by index, and an event that
    // was held back shows as a smaller size.
    std::vector<PointerEvent> pointers;
    std::vector<KeyEvent> keys;
};

// The position is in window pixels. The value of which separates a real mouse from SDL's copy of a
// touch, which carries SDL_TOUCH_MOUSEID.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Finger positions are fractions of the window from 0 to 1, unlike the pixels of mouse events:
// 0.25 across is pixel 135, or 270 units.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// The state field stays zero even for a key going down, so whether a key counts as pressed has to
// follow from the event type.
SDL_Event key(Uint32 type, SDL_Keycode code, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.keysym.mod = mod;
    return event;
}

class SdlInputTest : public testing_support::SdlFixture {
protected:
    void SetUp() override {
        SdlFixture::SetUp();
        auto owned = std::make_unique<RecordingSink>();
        // The plain pointer is taken before the move, which leaves the unique_ptr empty. The loop
        // owns the sink from then on, so this pointer must not be used after the loop has let go
        // of it.
        sink = owned.get();
        test_loop.loop().attach<InputSink>(std::move(owned));
    }
    void deliver(std::initializer_list<SDL_Event> events) {
        // Iterates by value because SDL_PushEvent takes a pointer to a non-const event and the
        // list's elements are const. The events are queued together and handled in one step.
        for (SDL_Event event : events) SDL_PushEvent(&event);
        test_loop.step();
    }
    RecordingSink* sink = nullptr;
};

// Eight events go in and five arrive. Besides the mouse copy, both events of finger 8 are dropped,
// because finger 7 is already down and holds the pointer until it lifts.
TEST_F(SdlInputTest, MouseAndTouchArriveAsOnePointerInDesignUnits) {
    deliver({mouse_button(SDL_MOUSEBUTTONDOWN, 270, 480), mouse_button(SDL_MOUSEBUTTONUP, 27, 96),
             // SDL's own mouse copy of a touch is dropped; the touch itself counts.
             mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID),
             finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f),
             finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f), finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
             finger(SDL_FINGERUP, 7, 0.5f, 0.75f)});
    ASSERT_EQ(sink->pointers.size(), 5u);
    const auto& p = sink->pointers;
    EXPECT_EQ(p[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(p[0].position, (Vec2{540.0, 960.0}));
    EXPECT_FALSE(p[0].is_touch);
    EXPECT_EQ(p[1].type, PointerEvent::Type::Up);
    EXPECT_EQ(p[1].position, (Vec2{54.0, 192.0}));
    EXPECT_EQ(p[2].type, PointerEvent::Type::Down);
    EXPECT_EQ(p[2].position, (Vec2{270.0, 960.0}));
    EXPECT_TRUE(p[2].is_touch);
    EXPECT_EQ(p[3].type, PointerEvent::Type::Move);
    EXPECT_EQ(p[3].position, (Vec2{540.0, 960.0}));
    EXPECT_EQ(p[4].type, PointerEvent::Type::Up);
    // 0.75 of the height is pixel 720, which is 1440 units at half scale.
    EXPECT_EQ(p[4].position, (Vec2{540.0, 1440.0}));
}

// Of six events four reach the sink: the letter has no mapping and F11 is used up by the backend,
// so Escape comes right after Tab.
TEST_F(SdlInputTest, KeysArriveMappedAndF11TogglesFullscreenInstead) {
    deliver({key(SDL_KEYDOWN, SDLK_RETURN), key(SDL_KEYUP, SDLK_RETURN), key(SDL_KEYDOWN, SDLK_TAB, KMOD_LSHIFT),
             key(SDL_KEYDOWN, SDLK_a), key(SDL_KEYDOWN, SDLK_F11), key(SDL_KEYDOWN, SDLK_ESCAPE)});
    ASSERT_EQ(sink->keys.size(), 4u);
    EXPECT_EQ(sink->keys[0].key, Key::Enter);
    EXPECT_TRUE(sink->keys[0].pressed);
    EXPECT_FALSE(sink->keys[1].pressed);
    EXPECT_EQ(sink->keys[2].key, Key::Tab);
    EXPECT_TRUE(sink->keys[2].shift);
    EXPECT_EQ(sink->keys[3].key, Key::Escape);
    EXPECT_NE(SDL_GetWindowFlags(backend->window().window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    // A second press in a step of its own must leave fullscreen again.
    deliver({key(SDL_KEYDOWN, SDLK_F11)});
    EXPECT_EQ(SDL_GetWindowFlags(backend->window().window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

TEST_F(SdlInputTest, DigitsOfTheMainKeysAndTheNumberPadArriveAsOneKey) {
    deliver({key(SDL_KEYDOWN, SDLK_1), key(SDL_KEYDOWN, SDLK_KP_3), key(SDL_KEYDOWN, SDLK_0), key(SDL_KEYDOWN, SDLK_KP_0),
             key(SDL_KEYDOWN, SDLK_9), key(SDL_KEYDOWN, SDLK_RETURN)});
    ASSERT_EQ(sink->keys.size(), 6u);
    // The digit 0 is a valid value, so keys that are not digits carry -1 instead, as Enter does
    // here.
    const int digits[] = {1, 3, 0, 0, 9, -1};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(sink->keys[i].key, i < 5 ? Key::Digit : Key::Enter) << i;
        EXPECT_EQ(sink->keys[i].digit, digits[i]) << i;
    }
}

}  // namespace
}  // namespace platform::sdl
