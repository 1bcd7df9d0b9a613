/*
 * Turns plain values into canvas calls: each item keeps its geometry and look, and on draw()
 * passes them to the canvas with the transform and tint it is given. The two picture makers at the
 * end compute their pixels from their arguments alone, so equal arguments give equal pictures.
 * Only the text item keeps a result between draws, namely its layout.
 */
#pragma once

// Small canvas items for pixel tests and the render benchmark, standing in for widgets.

#include <memory>
#include <optional>
#include <string>

#include "platform/draw/canvas_item.h"
#include "platform/draw/text_layout.h"

namespace testing_support {

// A filled rectangle, optionally clipping its children to itself.
class RectItem final : public platform::CanvasItem {
public:
    RectItem(platform::Rect2 rect, platform::Color color, bool clips = false)
        : rect_(rect), color_(color), clips_(clips) {}
    void draw(platform::Canvas& canvas, const platform::Transform2D& transform, platform::Color tint) override {
        // The canvas takes a single colour here, so the tint is multiplied in first; the other
        // items pass the tint on.
        canvas.fill_rect(rect_, transform, color_ * tint);
    }
    bool clips_children(platform::Rect2& local_rect) const override {
        // Filled in even when the item does not clip; the returned flag decides whether it counts.
        local_rect = rect_;
        return clips_;
    }

private:
    platform::Rect2 rect_;
    platform::Color color_;
    bool clips_;
};

// A style box.
class BoxItem final : public platform::CanvasItem {
public:
    BoxItem(platform::StyleBox box, platform::Rect2 rect) : box_(box), rect_(rect) {}
    void draw(platform::Canvas& canvas, const platform::Transform2D& transform, platform::Color tint) override {
        canvas.draw_style_box(box_, rect_, transform, tint);
    }

private:
    platform::StyleBox box_;
    platform::Rect2 rect_;
};

// A picture stretched over a rectangle.
class ImageItem final : public platform::CanvasItem {
public:
    ImageItem(platform::ImageRef image, platform::Rect2 rect) : image_(std::move(image)), rect_(rect) {}
    void draw(platform::Canvas& canvas, const platform::Transform2D& transform, platform::Color tint) override {
        // The whole picture in its own pixels, which the canvas stretches over the target. The
        // image must not be null, as its size is read here.
        const platform::Rect2 source{{0.0, 0.0}, {static_cast<double>(image_->width), static_cast<double>(image_->height)}};
        canvas.draw_image(*image_, source, rect_, transform, tint);
    }

private:
    platform::ImageRef image_;
    platform::Rect2 rect_;
};

// Text wrapped and aligned in a box, laid out again only when the text changes.
class TextItem final : public platform::CanvasItem {
public:
    TextItem(platform::TextStyle style, std::string text, platform::Rect2 box,
             platform::HAlign h_align = platform::HAlign::Left, bool wrap = true)
        : style_(std::move(style)), text_(std::move(text)), box_(box), h_align_(h_align), wrap_(wrap) {}
    void set_text(std::string text) {
        if (text == text_) return;
        text_ = std::move(text);
        layout_.reset();
    }
    void draw(platform::Canvas& canvas, const platform::Transform2D& transform, platform::Color tint) override {
        // Laid out at the first draw, because the text metrics come from the canvas. Later draws
        // reuse the result, even with another canvas. A width of 0 stands for no wrapping.
        if (!layout_) layout_.emplace(canvas.text_metrics(), style_, text_, wrap_ ? box_.size.x : 0.0);
        layout_->draw(canvas, style_, box_, h_align_, platform::VAlign::Top, transform, tint);
    }

private:
    platform::TextStyle style_;
    std::string text_;
    platform::Rect2 box_;
    platform::HAlign h_align_;
    bool wrap_;
    std::optional<platform::TextLayout> layout_;
};

// A picture of smooth colour ramps, every pixel different, opaque or with changing opacity.
inline platform::ImageRef ramp_image(int width, int height, bool opaque) {
    auto image = std::make_shared<platform::Image>();
    image->width = width;
    image->height = height;
    image->rgba.resize(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image->rgba[static_cast<std::size_t>((y * width + x) * 4)];
            // Runs from 0 at the left to exactly 255 at the right: with a width of 37, x = 18
            // gives 127. Width and height must be at least 2, or the division is by zero.
            p[0] = static_cast<std::uint8_t>(x * 255 / (width - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (height - 1));
            p[2] = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
            // Stays within 60..249, so a translucent picture has no fully clear and no fully
            // opaque pixel.
            p[3] = opaque ? 255 : static_cast<std::uint8_t>(60 + (x + y) % 190);
        }
    }
    return image;
}

// A square image of four coloured quadrants: red, green (top), blue, white (bottom).
inline platform::ImageRef quadrant_image(int side = 64) {
    auto image = std::make_shared<platform::Image>();
    image->width = side;
    image->height = side;
    image->rgba.resize(static_cast<std::size_t>(side * side * 4));
    const std::uint8_t colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Bottom adds 2 and right adds 1, matching the order of the colours: in a side of 64,
            // (40, 10) gives 1, green. With an odd side the middle row and column go to the bottom
            // and right.
            const int quadrant = (y >= side / 2 ? 2 : 0) + (x >= side / 2 ? 1 : 0);
            for (int c = 0; c < 4; ++c) image->rgba[static_cast<std::size_t>((y * side + x) * 4 + c)] = colours[quadrant][c];
        }
    }
    return image;
}

}  // namespace testing_support
