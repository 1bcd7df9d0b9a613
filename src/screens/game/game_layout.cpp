/*
 * Records the places, offsets, font sizes and styles of the game screen's elements once, then
 * derives a portrait or landscape arrangement from those records and the window's size. Because
 * the records are not changed by a layout, turning the window back and forth adds up no error.
 * start has to run before update, while the elements still stand where the scene description put
 * them. Both arrangements settle the playfield's scale first, then place quiz, side column and
 * next-piece panel, and finish with the score label, which reads the results of the earlier steps.
 */
#include "screens/game/game_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/canvas_item.h"
#include "platform/ui/button.h"
#include "platform/ui/text_control.h"
#include "playfield/tetris_game.h"
#include "screens/game/next_piece_preview.h"

namespace game {

using platform::Control;
using platform::Rect2;
using platform::Side;
using platform::Vec2;

// Takes the references first and the measurements after them. The lists are cleared before they
// are filled, so a second start replaces the records instead of doubling them.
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
    // The root has to exist before nodes can move under it, and the question label's rectangle is
    // read after the move, so it is remembered relative to the parent in which it will later be
    // set.
    _ensure_quiz_root();
    _reparent_quiz_nodes();
    _cache_quiz_ui_layout();
    if (Control* rect = next_piece_rect_.get()) {
        preview_offset_left_ = rect->offset(Side::Left);
        preview_offset_top_ = rect->offset(Side::Top);
        preview_offset_right_ = rect->offset(Side::Right);
        preview_offset_bottom_ = rect->offset(Side::Bottom);
    }
    side_base_.clear();
    follow_side_column({elements.multiplier_label});
    // A missing element leaves an empty record, whose null reference makes the layouts pass it
    // over.
    debug_base_ = elements.debug_label ? Remembered{elements.debug_label, elements.debug_label->rect()} : Remembered{};
    figure_base_ = elements.feedback_figure ? Remembered{elements.feedback_figure, elements.feedback_figure->rect()} : Remembered{};
    figure_parts_.clear();
    if (elements.feedback_figure) _remember_figure_parts(*elements.feedback_figure);
    badges_.clear();
    for (const auto& button : answer_buttons_) {
        if (Control* b = button.get()) _remember_badges(*b);
    }
    // The four looks are copied unscaled here; _apply_speaker_looks multiplies these copies, not
    // the styles the button wears at the time.
    if (auto* speaker = dynamic_cast<platform::Button*>(speaker_button_.get())) {
        for (std::size_t look = 0; look < 4; ++look) speaker_styles_[look] = speaker->style(static_cast<platform::Button::Look>(look));
    }
}

// Walks the whole tree below the figure, parents before their children. Controls are recorded by
// their four offsets, other elements by position and scale, and _apply_figure_parts makes the same
// distinction when it writes them back.
void GameLayout::_remember_figure_parts(platform::Element& parent) {
    for (std::size_t i = 0; i < parent.child_count(); ++i) {
        platform::Element& child = parent.child(i);
        FigurePart part;
        part.element = &child;
        if (auto* c = dynamic_cast<Control*>(&child)) {
            part.offsets = {c->offset(Side::Left), c->offset(Side::Top), c->offset(Side::Right), c->offset(Side::Bottom)};
        } else {
            part.position = child.position();
            part.scale = child.scale();
        }
        figure_parts_.push_back(part);
        _remember_figure_parts(child);
    }
}

// Multiplies the remembered measures, never the current ones, so a layout at 1.4 followed by one
// at 1 ends exactly at the start values. Parts that no longer exist are passed over.
void GameLayout::_apply_figure_parts(double scale) {
    figure_scale_ = scale;
    for (const FigurePart& part : figure_parts_) {
        platform::Element* e = part.element.get();
        if (!e) continue;
        if (auto* c = dynamic_cast<Control*>(e)) {
            c->set_offsets({part.offsets[0] * scale, part.offsets[1] * scale, part.offsets[2] * scale, part.offsets[3] * scale});
        } else {
            e->set_position(part.position * scale);
            e->set_scale(part.scale * scale);
        }
    }
}

// Records the controls below an answer button at any depth. A child that is not a control is
// skipped together with all below it. Font size 0 marks a control without text, which later gets
// new offsets but no new font size.
void GameLayout::_remember_badges(Control& parent) {
    for (std::size_t i = 0; i < parent.child_count(); ++i) {
        auto* c = dynamic_cast<Control*>(&parent.child(i));
        if (!c) continue;
        const auto* text = dynamic_cast<const platform::TextControl*>(c);
        badges_.push_back({c,
                           {c->offset(Side::Left), c->offset(Side::Top), c->offset(Side::Right), c->offset(Side::Bottom)},
                           text ? text->text_style().size : 0});
        _remember_badges(*c);
    }
}

// Does nothing once the root exists, so start and every update can call it. Child index 0 puts the
// root behind its siblings in drawing order.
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

// The quiz area is left out on purpose: both layouts set its rectangle directly, while the nodes
// listed here are scaled from their remembered places.
void GameLayout::_cache_quiz_ui_layout() {
    quiz_ui_base_.clear();
    std::vector<Control*> nodes{quiz_label_.get()};
    for (const auto& button : answer_buttons_) nodes.push_back(button.get());
    nodes.push_back(speaker_button_.get());
    for (Control* node : nodes) {
        if (node) quiz_ui_base_.push_back({node, node->rect()});
    }
}

// Appends to the records, with the rectangle each item has at this moment. Items must therefore
// still stand at their portrait place when they are handed over, and they move with the next
// update, not with this call.
void GameLayout::follow_side_column(const std::vector<Control*>& items) {
    for (Control* item : items) {
        if (item) side_base_.push_back({item, item->rect()});
    }
}

void GameLayout::_apply_quiz_ui_layout() {
    const Control* area = quiz_area_.get();
    if (!area) return;
    // The scale comes from the area's current width, so the caller has to size the area first. A
    // width of 540 gives 540 / 1080 = 0.5.
    _apply_quiz_ui_layout(area->size().x / QUIZ_DESIGN_WIDTH, {0.0, 0.0});
}

void GameLayout::_apply_quiz_ui_layout(double scale, Vec2 origin) {
    for (const Remembered& r : quiz_ui_base_) {
        if (Control* c = r.control.get()) c->set_rect({origin + r.rect.position * scale, r.rect.size * scale});
        // The label's scaled size is kept as the room for the question text, even if the label
        // itself later becomes smaller or larger to fit.
        if (r.control.get() == quiz_label_.get()) question_room_ = r.rect.size * scale;
    }
}

// The field's size is that of the background control inside the playfield, unscaled. Without a
// playfield or such a control the default of 640 by 1280 is used.
Vec2 GameLayout::_field_size() const {
    if (const platform::Element* playfield = playfield_.get()) {
        if (const auto* background = dynamic_cast<const Control*>(playfield->find_child(TetrisGame::BACKGROUND))) {
            return background->size();
        }
    }
    return DEFAULT_FIELD_SIZE;
}

// Counts the overlay only while it is a child of the playfield, since its offsets are then in
// field units. For a field 640 wide, a left offset of -20 and a right offset of 670 give reaches
// of 20 and 30; an edge that lies inside the field gives 0.
std::array<double, 4> GameLayout::_frame_reach(Vec2 field) const {
    std::array<double, 4> reach{};
    if (const Control* overlay = frame_overlay_.get(); overlay && overlay->parent() == playfield_.get()) {
        reach[0] = std::max(0.0, -overlay->offset(Side::Left));
        reach[1] = std::max(0.0, -overlay->offset(Side::Top));
        reach[2] = std::max(0.0, overlay->offset(Side::Right) - field.x);
        reach[3] = std::max(0.0, overlay->offset(Side::Bottom) - field.y);
    }
    return reach;
}

// A square window counts as portrait. The preview is centred last, because both layouts move the
// panel it stands in.
void GameLayout::update(Vec2 window) {
    _ensure_quiz_root();
    landscape_ = window.x > window.y;
    if (landscape_) {
        _update_landscape(window);
    } else {
        _update_portrait(window);
    }
    if (preview_) preview_->center();
}

// Shared by both layouts; portrait passes no shift and a scale of 1, which restores the remembered
// state. For the next-piece panel it sets left and right only, since the layouts set top and
// bottom themselves from different reference heights.
void GameLayout::_apply_side_and_looks(Vec2 shift, double badge_scale) {
    for (const Remembered& r : side_base_) {
        if (Control* c = r.control.get()) c->set_rect({r.rect.position + shift, r.rect.size});
    }
    if (Control* rect = next_piece_rect_.get()) {
        rect->set_offset(Side::Left, preview_offset_left_ + shift.x);
        rect->set_offset(Side::Right, preview_offset_right_ + shift.x);
    }
    for (const Badge& b : badges_) {
        Control* c = b.control.get();
        if (!c) continue;
        c->set_offsets({b.offsets[0] * badge_scale, b.offsets[1] * badge_scale, b.offsets[2] * badge_scale,
                        b.offsets[3] * badge_scale});
        if (auto* text = dynamic_cast<platform::TextControl*>(c); text && b.font_size > 0) {
            // lround rounds halves away from zero: a size of 18 at 1.25 is 22.5 and becomes 23.
            text->set_font_size(static_cast<int>(std::lround(b.font_size * badge_scale)));
        }
    }
}

void GameLayout::_apply_speaker_looks(double scale) {
    auto* button = dynamic_cast<platform::Button*>(speaker_button_.get());
    if (!button) return;
    // The speaker stays round: its corners and margins grow with it.
    for (std::size_t look = 0; look < speaker_styles_.size(); ++look) {
        platform::StyleBox box = speaker_styles_[look];
        box.corner_radius *= scale;
        for (double& margin : box.content_margin) margin *= scale;
        button->set_style(static_cast<platform::Button::Look>(look), box);
    }
}

// With a window of 1080 by 1920, a field of 640 by 1280 and a frame reaching 20 above and below,
// the quiz is 640 high. The field would start at 500, is pushed down to 640, and its frame then
// passes the bottom. The room is 1920 - 4 - 640 - 4 = 1272, the scale 1272 / 1320, about 0.964,
// and the frame ends 4 above the window's edge.
void GameLayout::_update_portrait(Vec2 window) {
    const Vec2 field = _field_size();
    const std::array<double, 4> reach = _frame_reach(field);
    const double frame_top = reach[1];
    const double frame_bottom = reach[3];
    const double strip_top = window.y - BUTTON_BOTTOM_MARGIN - BUTTON_HEIGHT;
    // First choice: the field ends a gap above the strip kept for buttons. In a low window this
    // can lie inside the quiz region or even be negative; the check below corrects it.
    double field_y = strip_top - GAME_BUTTON_GAP - field.y;

    const Vec2 quiz_size{window.x, window.x * QUIZ_DESIGN_HEIGHT / QUIZ_DESIGN_WIDTH};
    if (Control* root = quiz_root_.get()) root->set_rect({{0.0, 0.0}, quiz_size});
    field_scale_ = 1.0;
    text_scale_ = 1.0;
    if (field_y < quiz_size.y) field_y = quiz_size.y;
    // The field never reaches into the quiz region; when its frame would then run past the
    // window's bottom, the field shrinks so the frame stands whole between the two.
    if (field_y + field.y + frame_bottom > window.y) {
        const double room = window.y - FRAME_GAP - quiz_size.y - FRAME_GAP;
        field_scale_ = std::clamp(room / (field.y + frame_top + frame_bottom), 0.1, 1.0);
        field_y = quiz_size.y + FRAME_GAP + frame_top * field_scale_;
    }
    // Uses the scaled width, so it has to follow the decision about the scale.
    const double field_x = (window.x - field.x * field_scale_) / 2.0;
    if (Control* area = quiz_area_.get()) area->set_rect({{0.0, 0.0}, quiz_size});
    _apply_quiz_ui_layout();
    // What a landscape layout moved goes back to the description's places.
    _apply_side_and_looks({0.0, 0.0}, 1.0);
    _apply_speaker_looks(1.0);
    for (const Remembered* r : {&debug_base_, &figure_base_}) {
        if (Control* c = r->control.get()) c->set_rect(r->rect);
    }
    _apply_figure_parts(1.0);

    if (Control* rect = next_piece_rect_.get()) {
        // The panel's remembered top and bottom count from the lower edge of the quiz, whose
        // height depends on the window's width.
        rect->set_offset(Side::Top, preview_offset_top_ + quiz_size.y);
        rect->set_offset(Side::Bottom, preview_offset_bottom_ + quiz_size.y);
    }
    _place_field_and_score(window, field, {field_x, field_y});
}

// With a window of 1920 by 1080, a field of 640 by 1280 and no frame or figure, side_left is 1728
// and room 1700. tallest is 1072 / 1280 = 0.8375 and widest 620 / 640, about 0.97, so the field
// takes 0.8375. Its left edge is then 1728 - 4 - 536 = 1188, which leaves a quiz column of 1164
// and a quiz scale of about 1.08.
void GameLayout::_update_landscape(Vec2 window) {
    const Vec2 field = _field_size();
    const std::array<double, 4> reach = _frame_reach(field);
    const Vec2 frame{field.x + reach[0] + reach[2], field.y + reach[1] + reach[3]};
    const double side_left = window.x - SIDE_COLUMN_MARGIN - SIDE_COLUMN_WIDTH;
    // The quiz comes first: the field keeps its own size and grows up to the window's height
    // only with the room the quiz leaves at its largest; it shrinks only where the quiz would
    // otherwise lose its design width.
    const double room = side_left - FRAME_GAP - QUIZ_FIELD_GAP;
    const double tallest = (window.y - 2.0 * FRAME_GAP) / frame.y;
    const double widest = (room - QUIZ_DESIGN_WIDTH) / frame.x;
    const double beside_largest_quiz = (room - QUIZ_DESIGN_WIDTH * LANDSCAPE_QUIZ_MAX_SCALE) / frame.x;
    // beside_largest_quiz is raised to at least 1, so a large quiz alone never shrinks the field;
    // tallest and widest can. The floor of 0.1 keeps the scale positive when a tiny window makes
    // them zero or negative.
    field_scale_ = std::max(0.1, std::min({tallest, widest, std::max(1.0, beside_largest_quiz)}));
    const double frame_left = side_left - FRAME_GAP - frame.x * field_scale_;
    const double frame_top = (window.y - frame.y * field_scale_) / 2.0;
    const Vec2 field_at{frame_left + reach[0] * field_scale_, frame_top + reach[1] * field_scale_};

    // The quiz fills the column left of the frame: as wide as it allows, with room below it for
    // the figure whose bubble answers.
    const double column = std::max(1.0, frame_left - QUIZ_FIELD_GAP);
    const Control* figure = figure_base_.control.get();
    const double widest_quiz = std::min(column / QUIZ_DESIGN_WIDTH, LANDSCAPE_QUIZ_MAX_SCALE);
    const double figure_scale = std::clamp(widest_quiz, 1.0, FIGURE_MAX_SCALE);
    const double figure_height = figure ? figure_base_.rect.size.y * figure_scale : 0.0;
    // The figure's height is taken off before the quiz is fitted to the window's height, so the
    // quiz may end up smaller than the column's width would allow.
    const double scale = std::max(0.1, std::min(widest_quiz, (window.y - figure_height) / QUIZ_DESIGN_HEIGHT));
    text_scale_ = scale;
    const Vec2 quiz_size = Vec2{QUIZ_DESIGN_WIDTH, QUIZ_DESIGN_HEIGHT} * scale;
    // Quiz and figure are centred together as one block. If they are taller than the window, the
    // block starts at the top edge instead of above it.
    const Vec2 origin{(column - quiz_size.x) / 2.0, std::max(0.0, (window.y - quiz_size.y - figure_height) / 2.0)};
    if (Control* root = quiz_root_.get()) root->set_rect({{0.0, 0.0}, {column, window.y}});
    if (Control* area = quiz_area_.get()) area->set_rect({{0.0, 0.0}, {column, window.y}});
    _apply_quiz_ui_layout(scale, origin);

    // In the design the side column starts at 1080 - 8 - 184 = 888, just as its heights count from
    // the quiz's 640. The shift carries that corner to side_left and the field's top: with
    // side_left 1728 and the field at 4 it is 840 and -636.
    const Vec2 shift{side_left - (QUIZ_DESIGN_WIDTH - SIDE_COLUMN_MARGIN - SIDE_COLUMN_WIDTH), field_at.y - QUIZ_DESIGN_HEIGHT};
    _apply_side_and_looks(shift, std::min(scale, BADGE_MAX_SCALE));
    _apply_figure_parts(figure_scale);
    _apply_speaker_looks(scale);
    if (Control* debug = debug_base_.control.get()) {
        // The debug line follows the quiz's scaled place but keeps its own size.
        debug->set_rect({origin + debug_base_.rect.position * scale, debug_base_.rect.size});
    }
    if (Control* c = figure_base_.control.get()) {
        c->set_rect({{origin.x, origin.y + quiz_size.y}, figure_base_.rect.size * figure_scale});
    }
    if (Control* rect = next_piece_rect_.get()) {
        // Here the panel's remembered offsets count from the top of the field, where portrait
        // counts from the bottom of the quiz.
        rect->set_offset(Side::Top, preview_offset_top_ + field_at.y);
        rect->set_offset(Side::Bottom, preview_offset_bottom_ + field_at.y);
    }
    _place_field_and_score(window, field, field_at);
}

// Comes last in both layouts: it needs field_scale_ and the panel's new top offset.
void GameLayout::_place_field_and_score(Vec2 window, Vec2 field, Vec2 field_at) {
    // The playfield moves before the score label reads the frame overlay, which may ride on it.
    if (platform::Element* playfield = playfield_.get()) {
        playfield->set_position(field_at);
        if (auto* node = dynamic_cast<platform::CanvasItem*>(playfield)) node->set_scale({field_scale_, field_scale_});
    }
    Control* label = score_label_.get();
    if (!label) return;
    double reference_x = field_at.x;
    double reference_width = field.x * field_scale_;
    if (const Control* overlay = frame_overlay_.get()) {
        const Rect2 on_screen = overlay->global_rect();
        reference_x = on_screen.position.x;
        reference_width = on_screen.size.x;
    }
    // Beside the frame, never on it: the score stands in the column right of the frame,
    // just above the next-piece panel (or at a quarter of the field without one).
    const double left = reference_x + reference_width + SIDE_GAP;
    // The label keeps at least half its design width, 110, even if it then runs past the window's
    // edge.
    const double width = std::max(SCORE_LABEL_SIZE.x / 2.0, window.x - SIDE_GAP - left);
    // The width is set before the minimum size is asked for, so the height is measured on the
    // label at the width it will have.
    label->set_size({width, SCORE_LABEL_SIZE.y});
    // Two lines of a large font may need more than the label's height.
    const double height = std::max(SCORE_LABEL_SIZE.y, label->minimum_size().y);
    double top = field_at.y + SCORE_Y_FACTOR * field.y * field_scale_ - height / 2.0;
    // A taller label grows upwards and keeps its distance to the panel: a panel top of 700 and a
    // height of 90 give 700 - 8 - 90 = 602.
    if (const Control* panel = next_piece_rect_.get()) top = panel->offset(Side::Top) - SCORE_PANEL_GAP - height;
    label->set_size({width, height});
    label->set_position({left, top});
}

}  // namespace game
