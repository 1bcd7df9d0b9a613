/*
 * Stores canvas calls as values so that a frame can be compared with another or drawn later. Each
 * drawing method takes a slot from next() and fills the fields its kind uses; replay() turns the
 * slots back into calls, and same_as() compares two records through DrawCall's operator==. A field
 * added to a kind has to be written, compared and replayed, or the three fall out of step.
 */
#include "platform/draw/call_record.h"

#include <algorithm>

namespace platform {

namespace {
// Compares exactly, without tolerance. A style field missing here would let two boxes that differ
// in it pass as equal.
bool same_box(const StyleBox& l, const StyleBox& r) {
    return l.fill == r.fill && l.draw_fill == r.draw_fill && l.border == r.border && l.border_width == r.border_width &&
           l.corner_radius == r.corner_radius &&
           std::equal(std::begin(l.content_margin), std::end(l.content_margin), std::begin(r.content_margin));
}

bool same_transform(const Transform2D& l, const Transform2D& r) {
    return l.a == r.a && l.b == r.b && l.c == r.c && l.d == r.d && l.tx == r.tx && l.ty == r.ty;
}
}  // namespace

// Compares only the fields that belong to the kind, because a reused slot may still hold values
// from an earlier call of another kind. Comparing everything would report differences that are
// never drawn.
bool DrawCall::operator==(const DrawCall& other) const {
    if (kind != other.kind) return false;
    switch (kind) {
        case Kind::Image:
            return image == other.image && image_texture == other.image_texture && source == other.source &&
                   rect == other.rect && same_transform(transform, other.transform) && color == other.color;
        case Kind::Rect:
            return rect == other.rect && same_transform(transform, other.transform) && color == other.color;
        case Kind::StyleBox:
            return same_box(box, other.box) && rect == other.rect && same_transform(transform, other.transform) &&
                   color == other.color;
        case Kind::Text:
            return text == other.text && text_style == other.text_style && rect == other.rect &&
                   same_transform(transform, other.transform) && color == other.color;
        case Kind::PushClip:
            return rect == other.rect;
        case Kind::PopClip:
            // A pop has no arguments, so two of them are always equal.
            return true;
    }
    return false;
}

DrawCall& CallRecord::next(DrawCall::Kind kind) {
    // After clear(), used_ is 0 while calls_ keeps its size, so a new slot is added only when a
    // frame makes more calls than any before it. With 5 slots and used_ at 2, slot 2 is reused.
    // Growing can move the slots, so the returned reference holds only until the following next().
    if (used_ == calls_.size()) calls_.emplace_back();
    DrawCall& call = calls_[used_++];
    call.kind = kind;
    return call;
}

void CallRecord::draw_image(const Image& image, const Rect2& source, const Rect2& target,
                            const Transform2D& transform, Color tint) {
    DrawCall& call = next(DrawCall::Kind::Image);
    // Only the address is kept, so the record does not keep the image alive.
    call.image = &image;
    // Serves comparison only; replay() draws through the image pointer.
    call.image_texture = image.cache.get();
    call.source = source;
    call.rect = target;
    call.transform = transform;
    call.color = tint;
}

void CallRecord::fill_rect(const Rect2& rect, const Transform2D& transform, Color color) {
    DrawCall& call = next(DrawCall::Kind::Rect);
    call.rect = rect;
    call.transform = transform;
    call.color = color;
}

void CallRecord::draw_style_box(const StyleBox& box, const Rect2& rect, const Transform2D& transform, Color tint) {
    DrawCall& call = next(DrawCall::Kind::StyleBox);
    call.box = box;
    call.rect = rect;
    call.transform = transform;
    call.color = tint;
}

void CallRecord::draw_text(const TextStyle& style, std::string_view line, Vec2 top_left,
                           const Transform2D& transform, Color tint) {
    DrawCall& call = next(DrawCall::Kind::Text);
    call.text_style = style;
    // Copies the characters, so the caller's line may go away before replay; the slot's string can
    // reuse its storage.
    call.text.assign(line);
    // The size is reset as well, because operator== compares the whole rect for text. A size left
    // from an earlier call would make equal lines look different.
    call.rect = {top_left, {}};
    call.transform = transform;
    call.color = tint;
}

void CallRecord::push_clip(const Rect2& design_rect) { next(DrawCall::Kind::PushClip).rect = design_rect; }

void CallRecord::pop_clip() { next(DrawCall::Kind::PopClip); }

void CallRecord::replay(Canvas& canvas) const {
    // Goes through calls(), not calls_, so that slots left over from a longer frame are not drawn.
    for (const DrawCall& call : calls()) {
        switch (call.kind) {
            case DrawCall::Kind::Image:
                canvas.draw_image(*call.image, call.source, call.rect, call.transform, call.color);
                break;
            case DrawCall::Kind::Rect:
                canvas.fill_rect(call.rect, call.transform, call.color);
                break;
            case DrawCall::Kind::StyleBox:
                canvas.draw_style_box(call.box, call.rect, call.transform, call.color);
                break;
            case DrawCall::Kind::Text:
                canvas.draw_text(call.text_style, call.text, call.rect.position, call.transform, call.color);
                break;
            case DrawCall::Kind::PushClip:
                canvas.push_clip(call.rect);
                break;
            case DrawCall::Kind::PopClip:
                canvas.pop_clip();
                break;
        }
    }
}

bool CallRecord::same_as(const CallRecord& other) const {
    const auto mine = calls(), theirs = other.calls();
    // Given both ends of each range, std::equal returns false for records of different length
    // instead of reading past the shorter one.
    return std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end());
}

}  // namespace platform
