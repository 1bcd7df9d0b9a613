#include "quiz/question_file.h"

#include "platform/io/whole_file.h"
#include "platform/io/resource_tree.h"

namespace game {

namespace {
constexpr std::string_view kJsonEnding = ".json";

bool ends_with_json(std::string_view name) { return name.ends_with(kJsonEnding); }

// Whether `text` is the JSON document `null`: the only valid text that parses to what
// parse_json also gives for invalid text. Like the parser, it allows a byte-order mark first.
bool is_null_document(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    constexpr std::string_view kSpace = " \t\n\r";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return false;
    const auto last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1) == "null";
}
}  // namespace

QuestionFile::Search QuestionFile::search_listing(const platform::ResourceTree& tree, std::string_view folder_path) {
    const auto entries = tree.list(folder_path);
    if (!entries) return {};
    Search search{true, {}, {}};
    for (const auto& entry : *entries) {
        if (entry.is_folder || !ends_with_json(entry.name)) continue;
        std::string path = std::string(folder_path) + entry.name;
        // A pipe or device named like a question file is none: it must not hide the real one.
        if (!tree.exists(path)) {
            const auto file = tree.resolve(path);
            search.passed_over.emplace_back(path, file ? platform::why_unreadable(*file) : "lies outside the tree");
            continue;
        }
        search.path = std::move(path);
        return search;
    }
    return search;
}

std::string QuestionFile::first_existing(const platform::ResourceTree& tree, std::string_view folder_path,
                                         const std::vector<std::string>& names) {
    for (const auto& name : names) {
        std::string path = std::string(folder_path) + name;
        if (tree.file_exists(path)) return path;
    }
    return {};
}

std::optional<platform::Json> QuestionFile::read(const platform::ResourceTree& tree, std::string_view path) {
    if (path.empty() || !tree.file_exists(path)) return std::nullopt;
    const auto text = tree.read_text(path);
    if (!text) return std::nullopt;
    platform::Json document = platform::parse_json(*text);
    // parse_json gives null for text that is not one JSON document, and for the document null.
    if (document.is_null() && !is_null_document(*text)) return std::nullopt;
    return document;
}

const platform::Json* QuestionFile::question_list(const platform::Json& document) {
    if (!document.is_object()) return nullptr;
    const auto it = document.find("questions");
    if (it == document.end() || !it->is_array()) return nullptr;
    return &*it;
}

double QuestionFile::difficulty(const platform::Json& question) {
    return platform::json_number(question, "difficulty", 1.0);
}

std::string QuestionFile::folder_name(std::string_view folder_path) {
    while (folder_path.ends_with('/')) folder_path.remove_suffix(1);
    const auto slash = folder_path.rfind('/');
    return std::string(slash == std::string_view::npos ? folder_path : folder_path.substr(slash + 1));
}

}  // namespace game
