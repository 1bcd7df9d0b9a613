#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A place in a text: 1-based line and column (columns count bytes).
struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1;
};

// The line and column of a byte offset in `text`.
TextPosition position_of(std::string_view text, std::size_t offset);

// Where each value of a JSON document starts, by JSON pointer ("/questions/3/answers/0"), so
// that checks on the parsed value can name the line it came from. Its memory grows with the
// number of values, never with the length of the pointers that name them.
class JsonSourceMap final {
public:
    // Maps a valid JSON text; a text that is not valid JSON maps only what came before the fault.
    explicit JsonSourceMap(std::string_view text);

    // Where the value at `pointer` starts; nullopt for a pointer that names no value.
    std::optional<TextPosition> find(const std::string& pointer) const;

    // Where the first fault is (syntax, a number out of range, nesting too deep), and what it
    // is; nullopt for a valid document.
    static std::optional<std::pair<TextPosition, std::string>> syntax_error(std::string_view text);

    // One value: where it starts and, for an array or object, its run in `children_`.
    struct Node {
        std::uint32_t offset = 0;
        std::uint32_t children_begin = 0;
        std::uint32_t children_count = 0;
        bool is_object = false;
    };
    // A member of an array or object; objects name it by a key kept in `keys_`.
    struct Child {
        std::uint32_t node = 0;
        std::uint32_t key_begin = 0;
        std::uint32_t key_length = 0;
    };

private:
    TextPosition position_at(std::uint32_t offset) const;

    std::vector<Node> nodes_;
    std::vector<Child> children_;
    std::string keys_;
    std::vector<std::uint32_t> line_starts_;
};

}  // namespace platform
