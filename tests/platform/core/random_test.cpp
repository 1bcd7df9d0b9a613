#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "platform/core/random.h"

namespace {

TEST(Random, TheSameSeedReplaysTheSameSequence) {
    platform::Random a(42), b(42), c(43);
    std::vector<int> va, vb, vc;
    for (int i = 0; i < 20; ++i) {
        va.push_back(a.integer(0, 1000));
        vb.push_back(b.integer(0, 1000));
        vc.push_back(c.integer(0, 1000));
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
}

// The numbers a seed gives are part of the game: a seeded game deals the same pieces and
// questions with every compiler and standard library (the browser build uses libc++, the
// desktop build libstdc++), so the source uses no standard distribution.
TEST(Random, ASeedGivesTheSameNumbersOnEveryStandardLibrary) {
    platform::Random r(20240611);
    std::vector<int> small, wide;
    for (int i = 0; i < 12; ++i) small.push_back(r.integer(1, 7));
    for (int i = 0; i < 6; ++i) wide.push_back(r.integer(-1000000, 1000000));
    std::vector<int> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    r.shuffle(order);
    EXPECT_EQ(small, (std::vector<int>{6, 2, 7, 7, 1, 2, 3, 2, 2, 2, 7, 4}));
    EXPECT_EQ(wide, (std::vector<int>{907835, -960717, -734364, -592151, -623589, -969521}));
    EXPECT_EQ(order, (std::vector<int>{0, 3, 9, 7, 4, 6, 2, 1, 5, 8}));
    EXPECT_DOUBLE_EQ(r.real(), 0.29762419090489267);
}

TEST(Random, IntegersCoverTheClosedRangeUniformly) {
    platform::Random r(7);
    std::array<int, 7> counts{};
    for (int i = 0; i < 70000; ++i) {
        const int v = r.integer(1, 7);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 7);
        ++counts[static_cast<std::size_t>(v - 1)];
    }
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);
    EXPECT_EQ(r.integer(5, 5), 5);
    EXPECT_EQ(r.integer(5, 2), 5);
}

TEST(Random, ShuffleIsAPermutationAndEveryOrderAppears) {
    platform::Random r(9);
    std::array<int, 6> first_position_counts{};
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> v{0, 1, 2};
        r.shuffle(v);
        std::vector<int> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2}));
        // index of the permutation among the six
        const int index = v[0] * 2 + (v[1] > v[2] ? 1 : 0);
        ++first_position_counts[static_cast<std::size_t>(index)];
    }
    for (int c : first_position_counts) EXPECT_NEAR(c, 1000, 150);
}

}  // namespace
