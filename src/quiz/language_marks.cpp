/*
 * Finds language marks for three uses: the text as shown, the stretches to read aloud and the
 * brackets that begin no mark. All three functions walk the bytes, ask read_mark at each "[", jump
 * to the end of a mark and otherwise move on by one byte, so they agree on what a mark is.
 * language_runs adds a second pass that attaches stretches without words to their neighbours.
 */
#include "quiz/language_marks.h"

#include <algorithm>

namespace game {

namespace {

bool is_small_letter(char c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A mark starting at `at` (a "["): its language, its words and where it ends.
struct Mark {
    // Both views point into the text given to read_mark and must not outlive it.
    std::string_view language;
    std::string_view words;
    std::size_t end = 0;  // one past the "]"
};

// Writes `mark` only on success. In "[en-us:apple]" the letters end at 3, the region at 6 and the
// words at 12, which gives "en-us", "apple" and end 13.
bool read_mark(std::string_view text, std::size_t at, Mark& mark) {
    std::size_t i = at + 1;
    const std::size_t code_start = i;
    while (i < text.size() && is_small_letter(text[i])) ++i;
    const std::size_t letters = i - code_start;
    if (letters < 2 || letters > 3) return false;
    if (i < text.size() && text[i] == '-') {
        const std::size_t region_start = ++i;
        while (i < text.size() && (is_small_letter(text[i]) || is_digit(text[i]))) ++i;
        const std::size_t region = i - region_start;
        if (region < 2 || region > 8) return false;
    }
    if (i >= text.size() || text[i] != ':') return false;
    const std::size_t code_end = i++;
    const std::size_t words_start = i;
    while (i < text.size() && text[i] != ']' && text[i] != '[') ++i;
    // An inner "[" also stops the scan, so "[en:a [fr:b]" fails at its first bracket and the
    // caller then finds the inner mark.
    if (i >= text.size() || text[i] != ']') return false;
    const std::string_view words = text.substr(words_start, i - words_start);
    if (words.find_first_not_of(" \t") == std::string_view::npos) return false;
    mark = {text.substr(code_start, code_end - code_start), words, i + 1};
    return true;
}

// Whether a stretch holds anything to say: a letter or digit, counting every character beyond
// ASCII except the quotation marks, dashes and dots that German texts use.
bool has_words(std::string_view text) {
    static constexpr std::string_view kPunctuation[] = {"„", "“", "”", "‚", "‘", "’", "«", "»", "…", "–", "—", "\xc2\xa0"};
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            // Setting bit 0x20 turns ASCII capitals into small letters, so one test covers both
            // cases.
            if (is_small_letter(static_cast<char>(c | 0x20)) || is_digit(static_cast<char>(c))) return true;
            ++i;
            continue;
        }
        const auto known = std::find_if(std::begin(kPunctuation), std::end(kPunctuation),
                                        [&](std::string_view p) { return text.substr(i, p.size()) == p; });
        if (known == std::end(kPunctuation)) return true;
        // Steps over the whole character; its remaining bytes would otherwise match nothing in the
        // list and count as words.
        i += known->size();
    }
    return false;
}

void append_run(std::vector<LanguageRun>& runs, std::string_view language, std::string_view text) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().language == language) {
        runs.back().text.append(text);
    } else {
        runs.push_back({std::string(language), std::string(text)});
    }
}

}  // namespace

std::string without_language_marks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        Mark mark;
        if (text[i] == '[' && read_mark(text, i, mark)) {
            out.append(mark.words);
            i = mark.end;
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::vector<LanguageRun> language_runs(std::string_view text, std::string_view language) {
    std::vector<LanguageRun> runs;
    std::size_t plain_start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        Mark mark;
        if (text[i] == '[' && read_mark(text, i, mark)) {
            append_run(runs, language, text.substr(plain_start, i - plain_start));
            append_run(runs, mark.language, mark.words);
            // The next plain stretch begins right behind the mark; the call after the loop takes
            // what follows the last one.
            i = plain_start = mark.end;
        } else {
            ++i;
        }
    }
    append_run(runs, language, text.substr(plain_start));
    // Punctuation alone is nothing to say, but it shapes how the words before it sound (a
    // question rises), so it goes with them.
    std::vector<LanguageRun> spoken;
    // Holds punctuation that comes before the first words, such as an opening quotation mark,
    // until a stretch can take it. If none comes, it is dropped and the result is empty.
    std::string leading;
    for (LanguageRun& run : runs) {
        if (!has_words(run.text)) {
            if (spoken.empty()) {
                leading += run.text;
            } else {
                spoken.back().text += run.text;
            }
            continue;
        }
        run.text.insert(0, leading);
        leading.clear();
        // Joining is needed again here: with "de" as the language, "[en:apple], [en:pear]" gives
        // three runs, the comma goes to "apple", and the two English ones now meet as "apple,
        // pear".
        if (!spoken.empty() && spoken.back().language == run.language) {
            spoken.back().text += run.text;
        } else {
            spoken.push_back(std::move(run));
        }
    }
    return spoken;
}

std::vector<std::size_t> stray_language_brackets(std::string_view text) {
    std::vector<std::size_t> stray;
    std::size_t i = 0;
    while (i < text.size()) {
        Mark mark;
        if (text[i] != '[') {
            ++i;
        } else if (read_mark(text, i, mark)) {
            i = mark.end;
        } else {
            // Only the bracket itself is passed, so in "[[en:apple]]" offset 0 is stray and the
            // mark at 1 is still recognised.
            stray.push_back(i++);
        }
    }
    return stray;
}

}  // namespace game
