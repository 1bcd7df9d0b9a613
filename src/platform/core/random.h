#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace platform {

// The game's one source of random numbers; seedable so tests replay exactly.
class Random final {
public:
    explicit Random(std::uint64_t seed = 0x5eed) : engine_(seed) {}

    void seed(std::uint64_t seed) { engine_.seed(seed); }
    // A seed from the operating system, for a real game.
    static std::uint64_t fresh_seed();

    // A uniform integer in the closed range [low, high]; low when high < low.
    int integer(int low, int high);
    // A uniform real in [0, 1).
    double real();

    // Shuffles uniformly (Fisher-Yates).
    template <class T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(integer(0, static_cast<int>(i - 1)));
            using std::swap;
            swap(items[i - 1], items[j]);
        }
    }

private:
    std::uint64_t below(std::uint64_t bound);
    std::mt19937_64 engine_;
};

}  // namespace platform
