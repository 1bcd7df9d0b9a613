#include "quiz/question_wording.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "platform/core/utf8_codec.h"

namespace game {

namespace {

constexpr char32_t kBroken = platform::utf8::REPLACEMENT;
using platform::utf8::next_point;

void append_point(std::string& out, char32_t p) { platform::utf8::append(out, p); }

// Letters of the Latin scripts: what German, English and the names in fairy tales are written in.
bool is_letter(char32_t p) {
    if ((p >= 'a' && p <= 'z') || (p >= 'A' && p <= 'Z')) return true;
    if (p >= 0xC0 && p <= 0x24F) return p != 0xD7 && p != 0xF7;
    return p >= 0x1E00 && p <= 0x1EFF;
}

// Lower case of the Latin letters; "ẞ" becomes "ß", umlauts keep their dots.
char32_t folded(char32_t p) {
    if (p >= 'A' && p <= 'Z') return p + 0x20;
    if (p >= 0xC0 && p <= 0xDE && p != 0xD7) return p + 0x20;
    if (p == 0x178) return 0xFF;
    if (p == 0x1E9E) return 0xDF;
    const bool even_upper = (p >= 0x100 && p <= 0x137) || (p >= 0x14A && p <= 0x177) ||
                            (p >= 0x1E00 && p <= 0x1E95) || (p >= 0x1EA0 && p <= 0x1EFF);
    if (even_upper && p % 2 == 0) return p + 1;
    const bool odd_upper = (p >= 0x139 && p <= 0x148) || (p >= 0x179 && p <= 0x17E);
    if (odd_upper && p % 2 == 1) return p + 1;
    return p;
}

// What a reader skips when comparing two texts: spacing, punctuation, quotes, dashes, and
// bytes that are no text at all.
bool is_separator(char32_t p) {
    if (p < 0x80) return !((p >= '0' && p <= '9') || (p >= 'a' && p <= 'z') || (p >= 'A' && p <= 'Z'));
    return (p >= 0x80 && p <= 0xBF) || p == 0xD7 || p == 0xF7 || (p >= 0x2000 && p <= 0x206F) ||
           (p >= 0x3000 && p <= 0x303F) || p == kBroken;
}

// Words that every kind of sentence uses, so a question and an answer share them by grammar,
// not by giving anything away. Only words of MIN_STEM_WORD letters or more matter here.
constexpr std::string_view kFunctionWords[] = {
    "eine",    "einen",  "einem",   "einer",   "eines",   "keine",   "keinen",  "keinem",  "keiner",  "keines",
    "dein",    "deine",  "deinen",  "deinem",  "deiner",  "deines",  "sein",    "seine",   "seinen",  "seinem",
    "seiner",  "seines", "ihre",    "ihren",   "ihrem",   "ihrer",   "ihres",   "unser",   "unsere",  "unseren",
    "unserem", "unserer", "euer",   "eure",    "euren",   "eurem",   "eurer",   "mein",    "meine",   "meinen",
    "meinem",  "meiner", "diese",   "dieser",  "diesem",  "diesen",  "dieses",  "jede",    "jeder",   "jedem",
    "jeden",   "jedes",  "alle",    "allen",   "aller",   "alles",   "viel",    "viele",   "vielen",  "vieler",
    "manche",  "manchen", "mancher", "welche", "welcher", "welchem", "welchen", "welches", "etwas",   "nichts",
    "sich",    "dich",   "mich",    "euch",    "ihnen",   "nicht",   "auch",    "oder",    "aber",    "dass",
    "wenn",    "weil",   "denn",    "doch",    "noch",    "schon",   "immer",   "ganz",    "sehr",    "dann",
    "also",    "mehr",   "damit",   "bevor",   "nachdem", "während", "wieder",  "beim",    "über",    "unter",
    "nach",    "durch",  "gegen",   "ohne",    "zwischen", "hinter", "neben",   "seit",    "statt",   "wird",
    "werden",  "wurde",  "haben",   "habe",    "hast",    "sind",    "bist",    "kann",    "können",  "muss",
    "müssen",  "darf",   "dürfen",  "soll",    "sollen",  "will",    "wollen",  "gibt",    "warum",   "wann",
    "womit",   "wohin",  "woher",   "worauf",  "woraus",  "wozu",    "wieso",   "weshalb", "woran",   "worin",
    "wovon",   "what",   "your",    "this",    "that",    "with",    "have",
};

bool is_function_word(std::string_view word) {
    return std::find(std::begin(kFunctionWords), std::end(kFunctionWords), word) != std::end(kFunctionWords);
}

}  // namespace

std::size_t QuestionWording::length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) next_point(text, at);
    return count;
}

std::vector<std::string> QuestionWording::hint_words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    std::size_t letters = 0;
    auto finish = [&] {
        if (letters >= MIN_STEM_WORD && !is_function_word(word)) words.push_back(word);
        word.clear();
        letters = 0;
    };
    for (std::size_t at = 0; at < text.size();) {
        const char32_t p = next_point(text, at);
        if (is_letter(p)) {
            append_point(word, folded(p));
            ++letters;
        } else {
            finish();
        }
    }
    finish();
    return words;
}

bool QuestionWording::share_stem(std::string_view a, std::string_view b) {
    // Compare letter by letter (not byte by byte), so "ä" and "a" differ at the same place.
    std::size_t ia = 0, ib = 0, same = 0;
    while (ia < a.size() && ib < b.size() && same < STEM_LETTERS) {
        if (next_point(a, ia) != next_point(b, ib)) return false;
        ++same;
    }
    return same >= MIN_STEM_WORD;
}

namespace {

// The first `letters` letters of a word, and how many it has (up to `letters`).
std::pair<std::string_view, std::size_t> prefix(std::string_view word, std::size_t letters) {
    std::size_t at = 0, count = 0;
    while (at < word.size() && count < letters) {
        next_point(word, at);
        ++count;
    }
    return {word.substr(0, at), count};
}

}  // namespace

QuestionWording::StemPair QuestionWording::shared_stem(std::string_view question, std::string_view text) {
    // The same test as share_stem, by lookup instead of comparing every pair of words, so that
    // long texts cost no more than reading them: a word of five letters or more matches one with
    // the same first five letters, or a four-letter word equal to its first four; a four-letter
    // word matches an equal one, or a longer one that begins with it.
    const auto asked = hint_words(question);
    std::unordered_map<std::string_view, const std::string*> first_five, first_four_of_long, four_letter;
    for (const auto& word : asked) {
        const auto [five, letters] = prefix(word, STEM_LETTERS);
        if (letters >= STEM_LETTERS) {
            first_five.emplace(five, &word);
            first_four_of_long.emplace(prefix(word, MIN_STEM_WORD).first, &word);
        } else {
            four_letter.emplace(five, &word);
        }
    }
    auto found = [](const auto& map, std::string_view key) -> const std::string* {
        const auto it = map.find(key);
        return it == map.end() ? nullptr : it->second;
    };
    for (const auto& word : hint_words(text)) {
        const auto [five, letters] = prefix(word, STEM_LETTERS);
        const std::string* match = nullptr;
        if (letters >= STEM_LETTERS) {
            match = found(first_five, five);
            if (!match) match = found(four_letter, prefix(word, MIN_STEM_WORD).first);
        } else {
            match = found(four_letter, five);
            if (!match) match = found(first_four_of_long, five);
        }
        if (match) return {*match, word};
    }
    return {};
}

std::string QuestionWording::comparison_key(std::string_view text) {
    std::string key;
    bool gap = false;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t p = next_point(text, at);
        if (is_separator(p)) {
            gap = !key.empty();
            continue;
        }
        if (gap) key += ' ';
        gap = false;
        append_point(key, folded(p));
    }
    return key;
}

}  // namespace game
