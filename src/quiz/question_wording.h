#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// How the text of a question and its answers reads to a child: the words that repeat between
// them, how long a button label is, and when two texts say the same thing. Works on UTF-8;
// broken bytes count as one character each and never join a word.
class QuestionWording final {
public:
    QuestionWording() = delete;

    // Words shorter than this are never taken as a hint ("Rot", "Ei").
    static constexpr std::size_t MIN_STEM_WORD = 4;
    // Two words share a stem when they begin with the same this many letters (or, for a
    // shorter word, when all its letters begin the other one: "Drei" and "Dreieck").
    static constexpr std::size_t STEM_LETTERS = 5;

    // Characters as a reader counts them: "Märchen" has 7.
    static std::size_t length(std::string_view text);
    // The words of `text` that can carry a hint: runs of letters (umlauts and ß included) of
    // at least MIN_STEM_WORD letters, in lower case, without small function words ("eine",
    // "nicht", "über"), in the order they appear.
    static std::vector<std::string> hint_words(std::string_view text);
    // Whether two lower-case words share a stem (see STEM_LETTERS); umlauts are letters of
    // their own, so "Hände" and "Handschuh" do not.
    static bool share_stem(std::string_view a, std::string_view b);
    // The first word of `text` that shares a stem with a word of `question`, and that word of
    // `question`, both in lower case; two empty texts when there is none.
    struct StemPair {
        std::string question_word;
        std::string text_word;
        bool found() const { return !text_word.empty(); }
    };
    static StemPair shared_stem(std::string_view question, std::string_view text);
    // `text` in lower case with punctuation, quotes and spacing reduced to single spaces, so
    // "Wie heißt du?" and „wie heißt du“ compare equal.
    static std::string comparison_key(std::string_view text);
};

}  // namespace game
