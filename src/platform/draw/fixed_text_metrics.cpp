#include "platform/draw/fixed_text_metrics.h"

#include "platform/draw/utf8.h"

namespace platform {

double FixedTextMetrics::line_width(const TextStyle& style, std::string_view line) {
    const auto points = static_cast<double>(utf8::count(line));
    return points * kAdvance * style.size + 2.0 * style.outline_size;
}

double FixedTextMetrics::line_height(const TextStyle& style) {
    return kLineSpacing * style.size;
}

}  // namespace platform
