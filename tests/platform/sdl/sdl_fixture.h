#pragma once

#include <gtest/gtest.h>

#include <SDL_hints.h>

#include <memory>

#include "platform/sdl/sdl_backend.h"
#include "support/test_loop.h"

namespace testing_support {

// A stepped loop with the SDL backend on a software-rendered window of 540 × 960 pixels:
// half a pixel per design unit, so the visible area is exactly the design area.
class SdlFixture : public ::testing::Test {
protected:
    static constexpr platform::Vec2i kWindow{540, 960};

    void SetUp() override {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        platform::sdl::WindowOptions options;
        options.size = window_size;
        options.software = true;
        options.vsync = false;
        backend = platform::sdl::SdlBackend::open(test_loop.loop(), platform::ResourceTree(BQ_DATA_DIR), options);
        ASSERT_NE(backend, nullptr);
        backend->set_background(kBackground);
    }

    platform::Element& root() { return test_loop.root(); }
    // Runs one frame and returns what it drew.
    platform::Image frame() {
        test_loop.step();
        return backend->window().capture();
    }

    static constexpr platform::Color kBackground{0.0f, 0.0f, 0.0f, 1.0f};
    // Set before SetUp runs to open another size.
    platform::Vec2i window_size = kWindow;

    TestLoop test_loop;
    std::unique_ptr<platform::sdl::SdlBackend> backend;
};

// One pixel of an RGBA image, 8 bits a channel.
struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

inline Pixel pixel_at(const platform::Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {-1, -1, -1, -1};
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4u;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

// True when every channel is within `tolerance` of `expected` (alpha is not compared).
inline bool near(Pixel actual, Pixel expected, int tolerance = 8) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

// near() with the usual tolerance, for EXPECT_PRED2.
inline bool same(Pixel actual, Pixel expected) { return near(actual, expected); }

inline std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

}  // namespace testing_support
