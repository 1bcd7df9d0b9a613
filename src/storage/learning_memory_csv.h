#pragma once

#include <string>
#include <string_view>

namespace game {

class LearningMemory;

// The whole learning memory as a table for a spreadsheet: one row per player and question,
// separated by semicolons (what spreadsheets in German open directly), UTF-8 with a byte order
// mark so umlauts show. A cell that a spreadsheet would take for a formula is written as text.
class LearningMemoryCsv final {
public:
    LearningMemoryCsv() = delete;

    // The file the export writes into the user data folder.
    static constexpr std::string_view FILE_NAME = "lernstand.csv";

    static std::string to_csv(const LearningMemory& memory);
    // One cell, quoted when it holds a separator, a quote or a line break.
    static std::string cell(std::string_view text);
};

}  // namespace game
