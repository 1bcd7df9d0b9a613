#include "platform/draw/recording_canvas.h"

namespace platform {

void RecordingCanvas::draw_image(const Image& image, const Rect2& source, const Rect2& target,
                                 const Transform2D& transform, Color tint) {
    DrawCall call;
    call.kind = DrawCall::Kind::Image;
    call.image = &image;
    call.source = source;
    call.rect = target;
    call.transform = transform;
    call.color = tint;
    calls_.push_back(std::move(call));
}

void RecordingCanvas::fill_rect(const Rect2& rect, const Transform2D& transform, Color color) {
    DrawCall call;
    call.kind = DrawCall::Kind::Rect;
    call.rect = rect;
    call.transform = transform;
    call.color = color;
    calls_.push_back(std::move(call));
}

void RecordingCanvas::draw_style_box(const StyleBox& box, const Rect2& rect,
                                     const Transform2D& transform, Color tint) {
    DrawCall call;
    call.kind = DrawCall::Kind::StyleBox;
    call.box = box;
    call.rect = rect;
    call.transform = transform;
    call.color = tint;
    calls_.push_back(std::move(call));
}

void RecordingCanvas::draw_text(const TextStyle& style, std::string_view line, Vec2 top_left,
                                const Transform2D& transform, Color tint) {
    DrawCall call;
    call.kind = DrawCall::Kind::Text;
    call.text_style = style;
    call.text = std::string(line);
    call.rect.position = top_left;
    call.transform = transform;
    call.color = tint;
    calls_.push_back(std::move(call));
}

void RecordingCanvas::push_clip(const Rect2& design_rect) {
    DrawCall call;
    call.kind = DrawCall::Kind::PushClip;
    call.rect = design_rect;
    calls_.push_back(std::move(call));
}

void RecordingCanvas::pop_clip() {
    DrawCall call;
    call.kind = DrawCall::Kind::PopClip;
    calls_.push_back(std::move(call));
}

std::vector<DrawCall> RecordingCanvas::calls_of(DrawCall::Kind kind) const {
    std::vector<DrawCall> out;
    for (const DrawCall& call : calls_) {
        if (call.kind == kind) out.push_back(call);
    }
    return out;
}

std::vector<std::string> RecordingCanvas::texts() const {
    std::vector<std::string> out;
    for (const DrawCall& call : calls_) {
        if (call.kind == DrawCall::Kind::Text) out.push_back(call.text);
    }
    return out;
}

}  // namespace platform
