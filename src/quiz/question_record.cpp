/*
 * Turns one JSON question into a QuestionRecord, tolerating odd input. Small helpers look up a
 * member, form the screen and voice texts, and read an answer, the level and the id.
 * QuestionRecord::read combines them and keeps a default where a member is missing, so a record
 * comes back even for a value that is no object.
 */
#include "quiz/question_record.h"

#include <algorithm>
#include <cmath>

#include "quiz/language_marks.h"

namespace game {

using platform::Json;

namespace {

// How a value is written on screen: texts with their language marks reduced to the marked
// words, anything else as JSON.
std::string text_form(const Json& value) {
    if (value.is_string()) return without_language_marks(value.get<std::string>());
    if (value.is_null()) return {};
    // The replace handler turns broken UTF-8 into a replacement character, where the default one
    // would throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// What the voice reads for a value: texts with their language marks.
std::string spoken_form(const Json& value) { return value.is_string() ? value.get<std::string>() : text_form(value); }

const Json* member(const Json& record, const char* key) {
    if (!record.is_object()) return nullptr;
    const auto it = record.find(key);
    return it == record.end() ? nullptr : &*it;
}

// A plain entry is taken whole as the text and is never correct; an object without "text" leaves
// both texts empty.
QuestionRecord::Answer read_answer(const Json& entry) {
    QuestionRecord::Answer answer;
    const Json* text = entry.is_object() ? member(entry, "text") : &entry;
    if (text) {
        answer.text = text_form(*text);
        answer.spoken = spoken_form(*text);
    }
    answer.correct = entry.is_object() && platform::json_bool(entry, "correct", false);
    return answer;
}

std::optional<int> read_level(const Json& question) {
    const Json* level = member(question, "difficulty");
    if (!level || !level->is_number()) return std::nullopt;
    const double value = level->get<double>();
    if (!std::isfinite(value)) return std::nullopt;
    // Clamped before the cast, since converting an out-of-range double to int is undefined; 2.9
    // gives 2.
    return static_cast<int>(std::clamp(std::trunc(value), -1000.0, 1000.0));
}

std::string read_id(const Json& question) {
    const Json* id = member(question, "id");
    if (!id) return QuestionRecord::NO_ID;
    if (id->is_number_integer()) return id->dump();
    if (id->is_number()) {
        const double value = id->get<double>();
        // The bound lies below the long long maximum of about 9.22e18, which keeps the cast
        // defined; larger values are written as JSON.
        if (std::isfinite(value) && std::fabs(value) < 9.0e18) {
            return std::to_string(static_cast<long long>(std::trunc(value)));
        }
    }
    return text_form(*id);
}

}  // namespace

QuestionRecord QuestionRecord::read(const Json& question) {
    QuestionRecord record;
    if (const Json* text = member(question, "question")) {
        record.text = text_form(*text);
        record.spoken_text = spoken_form(*text);
    }
    if (const Json* answers = member(question, "answers"); answers && answers->is_array()) {
        for (const Json& entry : *answers) record.answers.push_back(read_answer(entry));
    }
    record.theme = platform::json_string(question, "_theme", UNKNOWN_THEME);
    record.id = read_id(question);
    record.level_ = read_level(question);
    return record;
}

}  // namespace game
