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
