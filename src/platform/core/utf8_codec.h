#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::utf8 {

// What a stray, cut, overlong or surrogate sequence decodes to.
inline constexpr char32_t REPLACEMENT = 0xFFFD;

// The code point at `text[at]`, advancing `at` past it; a sequence that is not well-formed
// UTF-8 gives REPLACEMENT and advances by one byte. `at` must be inside `text`.
char32_t next_point(std::string_view text, std::size_t& at);
// Appends the UTF-8 form of `point`; one outside Unicode or a surrogate appends REPLACEMENT.
void append(std::string& out, char32_t point);

}  // namespace platform::utf8
