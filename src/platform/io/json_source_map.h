#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

// A place in a text: 1-based line and column (columns count bytes).
struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1;
};

// The line and column of a byte offset in `text`.
TextPosition position_of(std::string_view text, std::size_t offset);

// Where each value of a JSON document starts, by JSON pointer ("/questions/3/answers/0"), so
// that checks on the parsed value can name the line it came from.
class JsonSourceMap final {
public:
    // Maps a valid JSON text; a text that is not valid JSON maps only what came before the fault.
    explicit JsonSourceMap(std::string_view text);

    // Where the value at `pointer` starts; nullopt for a pointer that names no value.
    std::optional<TextPosition> find(const std::string& pointer) const;

    // Where the first syntax error is, and what it is; nullopt for a valid document.
    static std::optional<std::pair<TextPosition, std::string>> syntax_error(std::string_view text);

private:
    std::unordered_map<std::string, TextPosition> starts_;
};

}  // namespace platform
