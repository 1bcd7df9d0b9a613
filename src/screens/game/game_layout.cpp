#include "screens/game/game_layout.h"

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
    const double field_x = (window.x - field.x) / 2.0;
    const double strip_top = window.y - BUTTON_BOTTOM_MARGIN - BUTTON_HEIGHT;
    double field_y = strip_top - GAME_BUTTON_GAP - field.y;

    _ensure_quiz_root();
    const Vec2 quiz_size{window.x, window.x * QUIZ_DESIGN_HEIGHT / QUIZ_DESIGN_WIDTH};
    if (Control* root = quiz_root_.get()) root->set_rect({{0.0, 0.0}, quiz_size});
    if (field_y < quiz_size.y) field_y = quiz_size.y;
    if (Control* area = quiz_area_.get()) area->set_rect({{0.0, 0.0}, quiz_size});
    _apply_quiz_ui_layout();

    if (Control* rect = next_piece_rect_.get()) {
        rect->set_offset(Side::Top, preview_offset_top_ + quiz_size.y);
        rect->set_offset(Side::Bottom, preview_offset_bottom_ + quiz_size.y);
    }
    // The playfield moves before the score label reads the frame overlay, which may ride on it.
    if (playfield) playfield->set_position({field_x, field_y});
    if (Control* label = score_label_.get()) {
        double reference_x = field_x;
        double reference_width = field.x;
        if (const Control* overlay = frame_overlay_.get()) {
            const Rect2 on_screen = overlay->global_rect();
            reference_x = on_screen.position.x;
            reference_width = on_screen.size.x;
        }
        label->set_size(SCORE_LABEL_SIZE);
        label->set_position({reference_x + reference_width - SCORE_LABEL_SIZE.x - SCORE_RIGHT_MARGIN,
                             field_y + SCORE_Y_FACTOR * field.y - SCORE_LABEL_SIZE.y / 2.0});
    }
    if (preview_) preview_->center();
}

}  // namespace game
