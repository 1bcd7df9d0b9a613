#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/element.h"
#include "platform/core/math.h"
#include "platform/draw/viewport.h"
#include "platform/ui/label.h"
#include "screens/game/game_layout.h"
#include "screens/game/question_text_fit.h"

namespace platform {
class MainLoop;
}

namespace game {

// Tells a content author's tools whether a question stands whole above the first answer even
// at the question label's smallest font. It measures as the game screen does: the question
// label of the screen's own description, placed by GameLayout for the window size, shrunk by
// QuestionTextFit with the loop's text metrics. The speaker button is taken as shown (the game
// with a voice), which leaves the question its narrowest room.
class QuestionFitCheck final {
public:
    // Builds the game screen's description (plain elements, no behaviours) into `loop`, which
    // holds the ResourceTree and the TextMetrics to measure with; nullptr when the description
    // does not build or lacks the question label or the quiz area.
    static std::unique_ptr<QuestionFitCheck> open(platform::MainLoop& loop,
                                                  platform::Vec2 window = platform::Viewport::kDesignSize);
    ~QuestionFitCheck();
    QuestionFitCheck(const QuestionFitCheck&) = delete;
    QuestionFitCheck& operator=(const QuestionFitCheck&) = delete;

    // Whether `shown_text` (the question as the screen shows it) fits at some size the label
    // may take, the floor included.
    bool fits(std::string_view shown_text);
    // The size the label would show `shown_text` at.
    int font_size_for(std::string_view shown_text);
    // The room above the first answer at the window size given.
    platform::Vec2 room() const { return room_; }
    // The question label's font, so a tool can tell when it is missing and measuring means little.
    std::string font() const;

private:
    QuestionFitCheck() = default;

    platform::ElementRef<platform::Control> screen_;
    platform::ElementRef<platform::Label> label_;
    GameLayout layout_;
    QuestionTextFit fit_;
    platform::Vec2 room_;
};

}  // namespace game
