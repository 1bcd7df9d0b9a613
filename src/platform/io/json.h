#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// The generic record read from and written to JSON; keys keep their file order.
using Json = nlohmann::ordered_json;

// The deepest nesting of arrays and objects a document may have. Real files stay far below;
// the bound keeps every recursive walk and copy of a parsed value short.
inline constexpr std::size_t MAX_JSON_DEPTH = 256;

// Why a text is not one JSON document: the byte offset of the fault and what it is.
struct JsonFault {
    std::size_t offset = 0;
    std::string what;
};

// Parses `text`; anything that is not one valid JSON document (numbers beyond a double and
// nesting beyond MAX_JSON_DEPTH included) gives a null value.
Json parse_json(std::string_view text);

// The first fault that keeps `text` from being one valid JSON document; nullopt when it is one.
std::optional<JsonFault> json_fault(std::string_view text);

// The offset of the first bracket that opens a level beyond MAX_JSON_DEPTH; nullopt when the
// text nests no deeper. Brackets inside strings do not count.
std::optional<std::size_t> json_nesting_fault(std::string_view text);

// Writes `value` compactly (no spaces, no line breaks); invalid UTF-8 is replaced, never thrown.
std::string write_json(const Json& value);
// An object key as one token of a JSON pointer ("~" and "/" escaped), as in "/props/a~1b".
std::string json_pointer_token(std::string_view key);

// Readers that name their default: the value at `key` of an object when it has that type.
std::string json_string(const Json& object, std::string_view key, std::string_view fallback = {});
double json_number(const Json& object, std::string_view key, double fallback);
bool json_bool(const Json& object, std::string_view key, bool fallback);

// A settings object saved by one of two copies that changed it apart: `on_disk` (what the file
// holds now; anything but an object counts as empty) with every member that `ours` holds
// differently from `before` (or that `before` lacks) put over it, and every member of `ours`
// that `on_disk` lacks. What this copy changed wins; what the other changed meanwhile stays.
Json merge_changed_members(const Json& before, const Json& ours, const Json& on_disk);

}  // namespace platform
