#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/io/json.h"

namespace game {

// One question of a question file as the game shows and reads it: the generic record read once,
// tolerantly (a missing or odd value gives its default), into texts for the screen and the
// voice, the level, the theme and id of the debug line, and the answers in file order.
class QuestionRecord final {
public:
    struct Answer {
        // As shown: language marks reduced to their words.
        std::string text;
        // As read aloud: with the language marks, which choose the voice.
        std::string spoken;
        // Only an answer given as a record with "correct": true counts.
        bool correct = false;
        bool operator==(const Answer&) const = default;
    };
    // Shown without a "_theme" and without an "id".
    static constexpr const char* UNKNOWN_THEME = "Unknown";
    static constexpr const char* NO_ID = "N/A";
    // A question is shown with this many answers.
    static constexpr std::size_t SHOWN_ANSWER_COUNT = 3;

    static QuestionRecord read(const platform::Json& question);

    // A question the screen can show: a question text and at least three answers.
    bool showable() const { return !text.empty() && answers.size() >= SHOWN_ANSWER_COUNT; }
    // The whole-number level, `fallback` when the record has no usable one.
    int level_or(int fallback) const { return level_.value_or(fallback); }

    std::string text;
    std::string spoken_text;
    std::vector<Answer> answers;
    std::string theme = UNKNOWN_THEME;
    // A numeric id cut to a whole number ("12" for 12.0).
    std::string id = NO_ID;

private:
    std::optional<int> level_;
};

}  // namespace game
