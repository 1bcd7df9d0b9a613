// A question file as the theme checker reads it: every finding, in both languages and with
// its hint, names a place inside the text, and a text that is no JSON gets exactly one.

#include <string>

#include "fuzz_support.h"
#include "platform/io/json.h"
#include "quiz/question_file_checker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = game::QuestionFileChecker::check("fuzz.json", text);
    std::size_t lines = 1;
    for (const char c : text) lines += c == '\n';
    for (const auto& f : result.findings) {
        FUZZ_CHECK(f.line <= lines);
        FUZZ_CHECK(!f.to_text(game::Language::German).empty());
        (void)f.text.hint(game::Language::English);
    }
    if (!result.parsed) FUZZ_CHECK(result.findings.size() == 1);
    return 0;
}
