#pragma once

#include <array>
#include <vector>

#include "platform/core/element.h"
#include "platform/draw/style_box.h"
#include "platform/ui/control.h"

namespace game {

class NextPiecePreview;

// The game screen's responsive layout. Portrait: the quiz region across the top, scaled with the
// window's width; the playfield below it, centred and never scaled; the next-piece panel and the
// score label placed from them. Landscape (wider than tall): the quiz in a column on the left,
// grown with its texts to use the column's width; the playfield standing the window's full
// height beside it; the side column (indicators, panel, score, bonus, menu) at the right edge.
// Every layout is computed afresh from what was remembered at start and the window's size, so a
// size always gives the same rectangles.
class GameLayout final {
public:
    static constexpr double QUIZ_DESIGN_WIDTH = 1080.0;
    static constexpr double QUIZ_DESIGN_HEIGHT = 640.0;
    static constexpr double BUTTON_BOTTOM_MARGIN = 40.0;
    static constexpr double BUTTON_HEIGHT = 80.0;
    static constexpr double GAME_BUTTON_GAP = 20.0;
    static constexpr platform::Vec2 SCORE_LABEL_SIZE{220.0, 90.0};
    static constexpr double SCORE_RIGHT_MARGIN = -20.0;
    static constexpr double SCORE_Y_FACTOR = 0.25;
    static constexpr platform::Vec2 DEFAULT_FIELD_SIZE{640.0, 1280.0};
    // Kept free between the frame and the window's bottom edge, and under the quiz region.
    static constexpr double FRAME_GAP = 4.0;
    // Between the frame and the labels and panels beside it.
    static constexpr double SIDE_GAP = 8.0;
    // Between the score label and the next-piece panel below it.
    static constexpr double SCORE_PANEL_GAP = 8.0;
    // Landscape: the side column's width and its distance from the window's right edge, as the
    // description places the bonus and menu buttons there.
    static constexpr double SIDE_COLUMN_WIDTH = 184.0;
    static constexpr double SIDE_COLUMN_MARGIN = 8.0;
    // Landscape: between the quiz column and the frame.
    static constexpr double QUIZ_FIELD_GAP = 24.0;
    // Landscape: the quiz never grows beyond this, so the answers stay buttons, not banners.
    static constexpr double LANDSCAPE_QUIZ_MAX_SCALE = 1.9;
    // Landscape: the key badges on the answers grow at most this much, so they stay inside the
    // buttons' margin beside the text.
    static constexpr double BADGE_MAX_SCALE = 1.25;
    // Landscape: the figure and its bubble grow with the quiz up to this, so the bubble still
    // leaves most of the answers in sight.
    static constexpr double FIGURE_MAX_SCALE = 1.4;

    // The elements the layout moves, each optional.
    struct Elements {
        platform::Element* playfield = nullptr;
        platform::Control* quiz_area = nullptr;
        platform::Control* quiz_label = nullptr;
        std::vector<platform::Control*> answer_buttons;
        platform::Control* next_piece_rect = nullptr;
        platform::Control* score_label = nullptr;
        platform::Control* frame_overlay = nullptr;
        // Beside the question; scales with the question and the answers, so it never covers them.
        platform::Control* speaker_button = nullptr;
        // Landscape only: the multiplier and the debug line move with the side column and the
        // quiz; the feedback figure stands below the quiz.
        platform::Control* multiplier_label = nullptr;
        platform::Control* debug_label = nullptr;
        platform::Control* feedback_figure = nullptr;
    };

    // Creates "QuizRoot" first among the screen's children, moves the quiz area and label under
    // it and remembers the quiz elements' rectangles and the panel's offsets.
    void start(platform::Control& screen, const Elements& elements, NextPiecePreview* preview);
    // Lays everything out for a window of `window` units. A playfield whose frame would reach
    // past the window's bottom is scaled down until the frame is whole.
    void update(platform::Vec2 window);
    // Further elements of the side column above the next-piece panel (the difficulty bars, made
    // after the start); they move with it in landscape.
    void follow_side_column(const std::vector<platform::Control*>& items);
    // The playfield's scale from the last layout (1 when it fits).
    double field_scale() const { return field_scale_; }
    // Whether the last layout was the landscape one.
    bool landscape() const { return landscape_; }
    // How much the quiz's texts grew in the last layout: 1 in portrait.
    double text_scale() const { return text_scale_; }
    // How much the figure and its bubble grew in the last layout: 1 in portrait.
    double figure_scale() const { return figure_scale_; }

    platform::Control* quiz_root() const { return quiz_root_.get(); }
    // The room the question label was given by the last layout (its remembered size, scaled);
    // a text taller than this would run under the first answer.
    platform::Vec2 question_room() const { return question_room_; }

private:
    struct Remembered {
        platform::ElementRef<platform::Control> control;
        platform::Rect2 rect;
    };
    void _ensure_quiz_root();
    void _reparent_quiz_nodes();
    void _cache_quiz_ui_layout();
    void _apply_quiz_ui_layout();
    void _apply_quiz_ui_layout(double scale, platform::Vec2 origin);
    // The frame overlay's reach beyond the field, in field units, per side.
    std::array<double, 4> _frame_reach(platform::Vec2 field) const;
    platform::Vec2 _field_size() const;
    void _update_portrait(platform::Vec2 window);
    void _update_landscape(platform::Vec2 window);
    // The playfield at `field_at` with the last scale, and the score label beside its frame,
    // above the next-piece panel.
    void _place_field_and_score(platform::Vec2 window, platform::Vec2 field, platform::Vec2 field_at);
    void _remember_badges(platform::Control& parent);
    void _remember_figure_parts(platform::Element& parent);
    // The speaker's looks as remembered, their corners and margins grown by `scale`.
    void _apply_speaker_looks(double scale);
    // Grows the figure's parts from their remembered measures; 1 puts them back.
    void _apply_figure_parts(double scale);
    // Moves the side column's items by `shift`; the badges of the answers get `badge_scale`.
    void _apply_side_and_looks(platform::Vec2 shift, double badge_scale);

    platform::ElementRef<platform::Control> screen_;
    platform::ElementRef<platform::Control> quiz_root_;
    platform::ElementRef<> playfield_;
    platform::ElementRef<platform::Control> quiz_area_;
    platform::ElementRef<platform::Control> quiz_label_;
    std::vector<platform::ElementRef<platform::Control>> answer_buttons_;
    platform::ElementRef<platform::Control> speaker_button_;
    platform::ElementRef<platform::Control> next_piece_rect_;
    platform::ElementRef<platform::Control> score_label_;
    platform::ElementRef<platform::Control> frame_overlay_;
    NextPiecePreview* preview_ = nullptr;
    std::vector<Remembered> quiz_ui_base_;
    // Rectangles in the parent, as at start: the side column's items, the debug line and the
    // feedback figure.
    std::vector<Remembered> side_base_;
    Remembered debug_base_;
    Remembered figure_base_;
    // The figure's parts as at start: controls by their offsets, pictures by position and scale.
    struct FigurePart {
        platform::ElementRef<> element;
        std::array<double, 4> offsets{};
        platform::Vec2 position;
        platform::Vec2 scale{1.0, 1.0};
    };
    std::vector<FigurePart> figure_parts_;
    double figure_scale_ = 1.0;
    // What grows inside the answers and the speaker in landscape: the badges' offsets and font
    // sizes, the speaker's corners and margins.
    struct Badge {
        platform::ElementRef<platform::Control> control;
        std::array<double, 4> offsets{};
        int font_size = 0;
    };
    std::vector<Badge> badges_;
    std::array<platform::StyleBox, 4> speaker_styles_{};
    double preview_offset_left_ = 0.0;
    double preview_offset_top_ = 0.0;
    double preview_offset_right_ = 0.0;
    double preview_offset_bottom_ = 0.0;
    platform::Vec2 question_room_;
    double field_scale_ = 1.0;
    double text_scale_ = 1.0;
    bool landscape_ = false;
};

}  // namespace game
