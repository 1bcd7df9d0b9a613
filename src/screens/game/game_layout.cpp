#include "screens/game/game_layout.h"

#include <algorithm>

#include "platform/draw/canvas_item.h"
#include "screens/game/next_piece_preview.h"

namespace game {

using platform::Control;
using platform::Rect2;
using platform::Side;
using platform::Vec2;

void GameLayout::start(Control& screen, const Elements& elements, NextPiecePreview* preview) {
    screen_ = &screen;
    playfield_ = elements.playfield;
    quiz_area_ = elements.quiz_area;
    quiz_label_ = elements.quiz_label;
    answer_buttons_.clear();
    for (Control* button : elements.answer_buttons) answer_buttons_.emplace_back(button);
    speaker_button_ = elements.speaker_button;
    next_piece_rect_ = elements.next_piece_rect;
    score_label_ = elements.score_label;
    frame_overlay_ = elements.frame_overlay;
    preview_ = preview;
    _ensure_quiz_root();
    _reparent_quiz_nodes();
    _cache_quiz_ui_layout();
    if (Control* rect = next_piece_rect_.get()) {
        preview_offset_top_ = rect->offset(Side::Top);
        preview_offset_bottom_ = rect->offset(Side::Bottom);
    }
}

void GameLayout::_ensure_quiz_root() {
    Control* screen = screen_.get();
    if (quiz_root_ || !screen) return;
    auto& root = screen->add_child<Control>("QuizRoot");
    root.set_z_index(0);
    root.set_mouse_filter(platform::MouseFilter::Pass);
    root.set_anchors({0.0, 0.0, 1.0, 0.0});
    screen->move_child(root, 0);
    quiz_root_ = &root;
}

void GameLayout::_reparent_quiz_nodes() {
    Control* root = quiz_root_.get();
    if (!root) return;
    // The area first, so the question label is drawn above it.
    for (Control* node : {quiz_area_.get(), quiz_label_.get()}) {
        if (node && node->parent() != root) node->reparent(*root);
    }
}

void GameLayout::_cache_quiz_ui_layout() {
    quiz_ui_base_.clear();
    std::vector<Control*> nodes{quiz_label_.get()};
    for (const auto& button : answer_buttons_) nodes.push_back(button.get());
    nodes.push_back(speaker_button_.get());
    for (Control* node : nodes) {
        if (node) quiz_ui_base_.push_back({node, node->rect()});
    }
}

void GameLayout::_apply_quiz_ui_layout() {
    const Control* area = quiz_area_.get();
    if (quiz_ui_base_.empty() || !area) return;
    const double scale = area->size().x / QUIZ_DESIGN_WIDTH;
    for (const Remembered& r : quiz_ui_base_) {
        if (Control* c = r.control.get()) c->set_rect({r.rect.position * scale, r.rect.size * scale});
        if (r.control.get() == quiz_label_.get()) question_room_ = r.rect.size * scale;
    }
}

void GameLayout::update(Vec2 window) {
    platform::Element* playfield = playfield_.get();
    Vec2 field = DEFAULT_FIELD_SIZE;
    if (playfield) {
        if (const auto* background = dynamic_cast<const Control*>(playfield->find_child("Background"))) {
            field = background->size();
        }
    }
    // How far the frame overlay reaches beyond the field's top and bottom, in field units.
    double frame_top = 0.0;
    double frame_bottom = 0.0;
    if (const Control* overlay = frame_overlay_.get(); overlay && overlay->parent() == playfield) {
        frame_top = std::max(0.0, -overlay->offset(Side::Top));
        frame_bottom = std::max(0.0, overlay->offset(Side::Bottom) - field.y);
    }
    const double strip_top = window.y - BUTTON_BOTTOM_MARGIN - BUTTON_HEIGHT;
    double field_y = strip_top - GAME_BUTTON_GAP - field.y;

    _ensure_quiz_root();
    const Vec2 quiz_size{window.x, window.x * QUIZ_DESIGN_HEIGHT / QUIZ_DESIGN_WIDTH};
    if (Control* root = quiz_root_.get()) root->set_rect({{0.0, 0.0}, quiz_size});
    field_scale_ = 1.0;
    if (field_y < quiz_size.y) field_y = quiz_size.y;
    // The field never reaches into the quiz region; when its frame would then run past the
    // window's bottom, the field shrinks so the frame stands whole between the two.
    if (field_y + field.y + frame_bottom > window.y) {
        const double room = window.y - FRAME_GAP - quiz_size.y - FRAME_GAP;
        field_scale_ = std::clamp(room / (field.y + frame_top + frame_bottom), 0.1, 1.0);
        field_y = quiz_size.y + FRAME_GAP + frame_top * field_scale_;
    }
    const double field_x = (window.x - field.x * field_scale_) / 2.0;
    if (Control* area = quiz_area_.get()) area->set_rect({{0.0, 0.0}, quiz_size});
    _apply_quiz_ui_layout();

    if (Control* rect = next_piece_rect_.get()) {
        rect->set_offset(Side::Top, preview_offset_top_ + quiz_size.y);
        rect->set_offset(Side::Bottom, preview_offset_bottom_ + quiz_size.y);
    }
    // The playfield moves before the score label reads the frame overlay, which may ride on it.
    if (playfield) {
        playfield->set_position({field_x, field_y});
        if (auto* node = dynamic_cast<platform::CanvasItem*>(playfield)) node->set_scale({field_scale_, field_scale_});
    }
    if (Control* label = score_label_.get()) {
        double reference_x = field_x;
        double reference_width = field.x * field_scale_;
        if (const Control* overlay = frame_overlay_.get()) {
            const Rect2 on_screen = overlay->global_rect();
            reference_x = on_screen.position.x;
            reference_width = on_screen.size.x;
        }
        // Beside the frame, never on it: the score stands in the column right of the frame,
        // just above the next-piece panel (or at a quarter of the field without one).
        const double left = reference_x + reference_width + SIDE_GAP;
        const double width = std::max(SCORE_LABEL_SIZE.x / 2.0, window.x - SIDE_GAP - left);
        label->set_size({width, SCORE_LABEL_SIZE.y});
        // Two lines of a large font may need more than the label's height.
        const double height = std::max(SCORE_LABEL_SIZE.y, label->minimum_size().y);
        double top = field_y + SCORE_Y_FACTOR * field.y * field_scale_ - height / 2.0;
        if (const Control* panel = next_piece_rect_.get()) top = panel->offset(Side::Top) - SCORE_PANEL_GAP - height;
        label->set_size({width, height});
        label->set_position({left, top});
    }
    if (preview_) preview_->center();
}

}  // namespace game
