#pragma once

#include <array>
#include <cstddef>

namespace platform {

// One rung of a size ladder: texts of up to `up_to` characters get `size`.
struct SizeStep {
    std::size_t up_to;
    int size;
};

// A ladder of sizes by text length, the rungs in rising order: the size of the first rung that
// holds `length`, `beyond` past the last one.
template <std::size_t N>
constexpr int size_for_length(std::size_t length, const std::array<SizeStep, N>& ladder, int beyond) {
    for (const SizeStep& step : ladder) {
        if (length <= step.up_to) return step.size;
    }
    return beyond;
}

}  // namespace platform
