#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/draw/canvas.h"

namespace platform {

// One canvas call with its arguments. Only the fields its kind uses carry meaning: a recorder
// reuses its slots from frame to frame, so the others may hold an earlier call's values.
struct DrawCall {
    enum class Kind { Image, Rect, StyleBox, Text, PushClip, PopClip };
    Kind kind = Kind::Rect;
    // The image drawn (Image), or nullptr.
    const Image* image = nullptr;
    // The image's texture when it was drawn: a picture freed and another loaded at its address
    // must not pass for the old one, which had a texture where the new one has none yet.
    const void* image_texture = nullptr;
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

    // The same kind with the same arguments of that kind, on the same image.
    bool operator==(const DrawCall& other) const;
};

// A canvas that draws nothing and keeps every call made on it, in order; what text measures
// is left to the kind of record. Clearing keeps the slots, so recording frame after frame does
// not allocate.
class CallRecord : public Canvas {
public:
    void draw_image(const Image& image, const Rect2& source, const Rect2& target,
                    const Transform2D& transform, Color tint) final;
    void fill_rect(const Rect2& rect, const Transform2D& transform, Color color) final;
    void draw_style_box(const StyleBox& box, const Rect2& rect, const Transform2D& transform,
                        Color tint) final;
    void draw_text(const TextStyle& style, std::string_view line, Vec2 top_left,
                   const Transform2D& transform, Color tint) final;
    void push_clip(const Rect2& design_rect) final;
    void pop_clip() final;

    // Every call since the last clear, in order.
    std::span<const DrawCall> calls() const { return {calls_.data(), used_}; }
    std::size_t size() const { return used_; }
    // Forgets the calls, keeping their storage for the next frame.
    void clear() { used_ = 0; }
    // Makes the same calls on `canvas`, in order. The images drawn must still be alive.
    void replay(Canvas& canvas) const;
    // True when both records hold the same calls with the same arguments on the same images.
    bool same_as(const CallRecord& other) const;

private:
    // The next call's slot, reused from earlier frames.
    DrawCall& next(DrawCall::Kind kind);

    std::vector<DrawCall> calls_;
    std::size_t used_ = 0;
};

}  // namespace platform
