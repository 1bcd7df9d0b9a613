// The JSON source map and fault finder of the theme checker and scene loader: they must agree
// with the parser, and every value of a valid document must have its place.

#include <string>

#include "fuzz_support.h"
#include "platform/io/json.h"
#include "platform/io/json_source_map.h"

namespace {

// Visits at most `budget` values, so a huge document costs no more than a small one.
void check_places(const platform::Json& value, const std::string& pointer, const platform::JsonSourceMap& map,
                  int& budget) {
    if (--budget < 0) return;
    FUZZ_CHECK(map.find(pointer).has_value());
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end() && budget > 0; ++it) {
            check_places(it.value(), pointer + "/" + platform::json_pointer_token(it.key()), map, budget);
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size() && budget > 0; ++i) {
            check_places(value[i], pointer + "/" + std::to_string(i), map, budget);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const platform::JsonSourceMap map(text);
    const auto fault = platform::JsonSourceMap::syntax_error(text);
    const platform::Json parsed = platform::parse_json(text);
    if (fault) {
        FUZZ_CHECK(parsed.is_null());
        FUZZ_CHECK(fault->first.line >= 1 && fault->first.column >= 1);
        (void)map.find("/questions/0");
        return 0;
    }
    int budget = 2000;
    check_places(parsed, "", map, budget);
    return 0;
}
