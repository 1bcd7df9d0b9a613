/*
 * Draws random numbers from one seeded engine; integer() maps its range onto below(), which
 * redraws values that would favour small results.
 */
#include "platform/core/random.h"

namespace platform {

std::uint64_t Random::fresh_seed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// Rejection sampling: unbiased, and the same sequence on every standard library.
std::uint64_t Random::below(std::uint64_t bound) {
    // `limit` is a multiple of `bound`, which must not be zero.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    return draw % bound;
}

int Random::integer(int low, int high) {
    if (high <= low) return low;
    // Widened first, since high - low can overflow int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(below(span)));
}

// The top 53 bits fit a double exactly, so the result stays below 1.
double Random::real() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

}  // namespace platform
