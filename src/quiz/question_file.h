#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/io/json.h"

namespace platform {
class ResourceTree;
}

namespace game {

// Finding and reading a theme folder's question file; each reader combines these its own way.
class QuestionFile final {
public:
    QuestionFile() = delete;

    // What the listing search of a folder found.
    struct Search {
        bool folder_opened = false;  // false: the folder has no listing
        std::string path;            // folder path and file name; empty when nothing was found
        // Entries ending in ".json" passed over on the way because they are no readable file
        // (a pipe, a device, a loop of links, too large), with why, for the log and the checker.
        std::vector<std::pair<std::string, std::string>> passed_over;
    };

    // The first resource of the listing (a regular file of readable size, not a folder, pipe or
    // device) whose name ends exactly in ".json"; what is passed over is named in the result.
    static Search search_listing(const platform::ResourceTree& tree, std::string_view folder_path);
    // The folder path followed by the first of `names` that is a plain file; "" when none is.
    static std::string first_existing(const platform::ResourceTree& tree, std::string_view folder_path,
                                      const std::vector<std::string>& names);
    // The parsed file; nullopt when it is missing, unreadable or no JSON document (the document
    // null is one, and holds no questions).
    static std::optional<platform::Json> read(const platform::ResourceTree& tree, std::string_view path);
    // The "questions" list of a parsed file, or nullptr when the file has none.
    static const platform::Json* question_list(const platform::Json& document);
    // The level of a question for filtering and counting: its "difficulty", 1 when missing.
    static double difficulty(const platform::Json& question);
    // The last part of a folder path ("resources/themes/tiere/" → "tiere").
    static std::string folder_name(std::string_view folder_path);
};

}  // namespace game
