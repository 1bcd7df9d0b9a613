#pragma once

#include <cstddef>
#include <string>

#include "quiz/check_text.h"

namespace game {

// One problem found by the theme checker, with the file and (where known) line it is in.
struct CheckFinding {
    enum class Severity { Warning, Error };

    CheckFinding(Severity how_bad, std::string in_file, std::size_t at_line, std::size_t at_column, CheckText what)
        : severity(how_bad), file(std::move(in_file)), line(at_line), column(at_column),
          message(what.in(Language::English)), text(std::move(what)) {}

    Severity severity = Severity::Error;
    std::string file;
    std::size_t line = 0;  // 0: the file as a whole
    std::size_t column = 0;
    std::string message;  // in English
    CheckText text;       // in either language, with its hint

    // "resources/themes/tiere/tiere.json:12:5: error: …"
    std::string to_text() const { return to_text(Language::English); }
    // The same in `language` ("…: Fehler: …").
    std::string to_text(Language language) const;
};

}  // namespace game
