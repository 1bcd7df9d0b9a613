#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// The generic record read from and written to JSON; keys keep their file order.
using Json = nlohmann::ordered_json;

// Parses `text`; anything that is not one valid JSON document gives a null value.
Json parse_json(std::string_view text);

// Writes `value` compactly (no spaces, no line breaks); invalid UTF-8 is replaced, never thrown.
std::string write_json(const Json& value);

// Readers that name their default: the value at `key` of an object when it has that type.
std::string json_string(const Json& object, std::string_view key, std::string_view fallback = {});
double json_number(const Json& object, std::string_view key, double fallback);
bool json_bool(const Json& object, std::string_view key, bool fallback);

}  // namespace platform
