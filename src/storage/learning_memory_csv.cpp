#include "storage/learning_memory_csv.h"

#include <ctime>

#include "storage/learning_memory.h"

namespace game {

namespace {

std::string date_of(long long seconds) {
    if (seconds <= 0) return {};
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    char text[32];
    return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) ? std::string(text) : std::string();
}

}  // namespace

std::string LearningMemoryCsv::cell(std::string_view text) {
    std::string value(text);
    // A leading = + - @ (or a tab or return before one) makes a spreadsheet run the cell as a
    // formula; a question file is outside input, so such a cell is kept as text.
    if (!value.empty() && std::string_view("=+-@\t\r").find(value.front()) != std::string_view::npos) {
        value.insert(value.begin(), '\'');
    }
    if (value.find_first_of(";\"\n\r") == std::string::npos) return value;
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string LearningMemoryCsv::to_csv(const LearningMemory& memory) {
    std::string out = "\xEF\xBB\xBF";
    out += "Spieler;Thema;Frage;Fach;Gefragt;Richtig;Falsch;Gleich richtig;Zuletzt\r\n";
    for (const auto& [name, player] : memory.players()) {
        for (const auto& [key, q] : player.questions) {
            const std::string theme = key.substr(0, key.find('/'));
            out += cell(name) + ";" + cell(theme) + ";" + cell(q.text) + ";" + std::to_string(q.box) + ";" +
                   std::to_string(q.asked) + ";" + std::to_string(q.right) + ";" + std::to_string(q.wrong) + ";" +
                   (q.first_right ? "ja" : "nein") + ";" + date_of(q.last_time) + "\r\n";
        }
    }
    return out;
}

}  // namespace game
