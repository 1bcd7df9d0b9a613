/*
 * Builds the one-line form of a finding, taking the severity word from the same catalogue as the
 * message.
 */
#include "quiz/check_finding.h"

namespace game {

std::string CheckFinding::to_text(Language language) const {
    std::string out = file;
    // A column is written only after a line, so a single number always means the line.
    if (line > 0) {
        out += ':' + std::to_string(line);
        if (column > 0) out += ':' + std::to_string(column);
    }
    out += ": " + CheckText(severity == Severity::Error ? "error" : "warning").in(language) + ": ";
    out += text.in(language);
    return out;
}

}  // namespace game
