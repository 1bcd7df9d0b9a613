#pragma once

#include <string>
#include <vector>

#include "platform/draw/canvas.h"
#include "platform/draw/fixed_text_metrics.h"

namespace platform {

// One call made on a RecordingCanvas, with its arguments.
struct DrawCall {
    enum class Kind { Image, Rect, StyleBox, Text, PushClip, PopClip };
    Kind kind = Kind::Rect;
    // The image drawn (Image), or nullptr.
    const Image* image = nullptr;
    // Image: the source part in pixels.
    Rect2 source;
    // Image, Rect, StyleBox: the target in local units; PushClip: the clip in design units;
    // Text: the line's top-left corner as position.
    Rect2 rect;
    Transform2D transform;
    // The tint, or the rectangle's colour.
    Color color;
    StyleBox box;
    TextStyle text_style;
    std::string text;
};

// A canvas that draws nothing and keeps every call, for tests of what elements draw.
class RecordingCanvas final : public Canvas {
public:
    void draw_image(const Image& image, const Rect2& source, const Rect2& target,
                    const Transform2D& transform, Color tint) override;
    void fill_rect(const Rect2& rect, const Transform2D& transform, Color color) override;
    void draw_style_box(const StyleBox& box, const Rect2& rect, const Transform2D& transform,
                        Color tint) override;
    void draw_text(const TextStyle& style, std::string_view line, Vec2 top_left,
                   const Transform2D& transform, Color tint) override;
    void push_clip(const Rect2& design_rect) override;
    void pop_clip() override;
    TextMetrics& text_metrics() override { return metrics_; }

    // Every call so far, in order.
    const std::vector<DrawCall>& calls() const { return calls_; }
    // The calls of one kind, in order.
    std::vector<DrawCall> calls_of(DrawCall::Kind kind) const;
    // The lines of text drawn, in order.
    std::vector<std::string> texts() const;
    // Forgets the calls so far.
    void clear() { calls_.clear(); }

private:
    std::vector<DrawCall> calls_;
    FixedTextMetrics metrics_;
};

}  // namespace platform
