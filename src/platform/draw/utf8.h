#pragma once

#include <cstddef>
#include <string_view>

namespace platform::utf8 {

// Byte length of the code point that starts at `text[at]`; a stray or cut byte counts as one,
// so broken text still advances and never splits inside a sequence it can read.
std::size_t point_length(std::string_view text, std::size_t at);
// Number of code points in `text`.
std::size_t count(std::string_view text);

}  // namespace platform::utf8
