#pragma once

#include <vector>

#include "platform/core/element.h"
#include "platform/ui/control.h"

namespace game {

class NextPiecePreview;

// The game screen's responsive layout: the quiz region across the top, scaled with the window's
// width; the playfield below it, centred and never scaled; the next-piece panel and the score
// label placed from them. Every layout is computed afresh from what was remembered at start and
// the window's size, so a size always gives the same rectangles.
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
    };

    // Creates "QuizRoot" first among the screen's children, moves the quiz area and label under
    // it and remembers the quiz elements' rectangles and the panel's offsets.
    void start(platform::Control& screen, const Elements& elements, NextPiecePreview* preview);
    // Lays everything out for a window of `window` units. A playfield whose frame would reach
    // past the window's bottom is scaled down until the frame is whole.
    void update(platform::Vec2 window);
    // The playfield's scale from the last layout (1 when it fits).
    double field_scale() const { return field_scale_; }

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
    double preview_offset_top_ = 0.0;
    double preview_offset_bottom_ = 0.0;
    platform::Vec2 question_room_;
    double field_scale_ = 1.0;
};

}  // namespace game
