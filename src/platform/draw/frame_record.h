#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/draw/canvas.h"

namespace platform {

// A frame's drawing, kept as the list of canvas calls that make it. Two records compare equal
// exactly when replaying them draws the same picture, so a backend records every frame, draws
// only one that differs from the frame on screen, and can replay it on the real canvas without
// walking the tree again. Text is measured by the canvas the record stands in for.
class FrameRecord final : public Canvas {
public:
    explicit FrameRecord(TextMetrics& metrics) : metrics_(&metrics) {}

    void draw_image(const Image& image, const Rect2& source, const Rect2& target,
                    const Transform2D& transform, Color tint) override;
    void fill_rect(const Rect2& rect, const Transform2D& transform, Color color) override;
    void draw_style_box(const StyleBox& box, const Rect2& rect, const Transform2D& transform,
                        Color tint) override;
    void draw_text(const TextStyle& style, std::string_view line, Vec2 top_left,
                   const Transform2D& transform, Color tint) override;
    void push_clip(const Rect2& design_rect) override;
    void pop_clip() override;
    TextMetrics& text_metrics() override { return *metrics_; }

    // Forgets the calls, keeping their storage for the next frame.
    void clear() { used_ = 0; }
    std::size_t size() const { return used_; }
    // Makes the same calls on `canvas`, in order. The images drawn must still be alive.
    void replay(Canvas& canvas) const;
    // True when both records make the same calls with the same arguments on the same images.
    bool same_as(const FrameRecord& other) const;
    // Where this frame differs from `shown`, in design units: boxes around the calls that
    // changed, as drawn before and as drawn now, those that overlap or nearly touch merged, at
    // most `most` of them (none when nothing changed). Nullopt when the frames differ in their
    // calls' order or kinds, or in a clip: then all of it changed.
    std::optional<std::vector<Rect2>> changed_areas(const FrameRecord& shown, std::size_t most = 8);

private:
    struct Call {
        enum class Kind { Image, Rect, StyleBox, Text, PushClip, PopClip };
        Kind kind = Kind::Rect;
        const Image* image = nullptr;
        // A picture freed and another loaded at its address must not pass for the old one: the
        // old one had a texture, the new one has none yet (or another).
        const void* image_texture = nullptr;
        Rect2 source;
        Rect2 rect;
        Transform2D transform;
        Color color;
        StyleBox box;
        TextStyle text_style;
        std::string text;

        bool operator==(const Call& other) const;
    };
    // The next call's slot, reused from earlier frames so recording does not allocate.
    Call& next(Call::Kind kind);
    // The design-area box a call may paint, with room for edges and outlines.
    Rect2 bounds(const Call& call);

    TextMetrics* metrics_;
    std::vector<Call> calls_;
    std::size_t used_ = 0;
};

}  // namespace platform
