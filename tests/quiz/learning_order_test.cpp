/*
 * Simulates games with seeded random numbers to check the order in which LearningOrder asks
 * questions. Each round goes through pick(), then PlayerMemory::record_answer(), then answered().
 * PlayerMemory holds what lasts from one game to the next, while LearningOrder holds the wrong
 * answers waiting to return in the current game. The tests then measure the distance between two
 * asks of the same question, or count how often each box is drawn.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "quiz/learning_order.h"
#include "storage/learning_memory.h"

namespace {

using game::LearningOrder;
using game::PlayerMemory;

std::vector<std::string> keys(int count) {
    std::vector<std::string> k;
    for (int i = 0; i < count; ++i) k.push_back("tiere/id:" + std::to_string(i));
    return k;
}

// One asked question: its key and whether the answer was right.
struct Asked {
    std::string key;
    bool right;
};

// Plays `count` questions, answering wrongly with the given chance, as the game screen does.
std::vector<Asked> play(LearningOrder& order, PlayerMemory& memory, const std::vector<std::string>& active, int count,
                        platform::Random& random, double wrong_chance) {
    std::vector<Asked> asked;
    for (int i = 0; i < count; ++i) {
        // pick() returns an index into active, not a key.
        const std::string& key = active[order.pick(active, memory, random)];
        // With real() from 0 up to but not including 1, a chance of 0.0 makes every answer right
        // and 1.0 every answer wrong.
        const bool right = random.real() >= wrong_chance;
        // Read before record_answer(), so that answered() gets the turn at which the question was
        // asked, whatever recording does to memory.turn.
        const long long turn = memory.turn;
        memory.record_answer(key, "Frage", right, 0);
        order.answered(key, right, turn, random);
        asked.push_back({key, right});
    }
    return asked;
}

// For each ask after the first: how many other questions came between it and the one before.
struct Gap {
    std::size_t between;
    bool previous_right;
};
std::vector<Gap> gaps(const std::vector<Asked>& asked) {
    std::vector<Gap> found;
    std::map<std::string, std::size_t> last;
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const auto it = last.find(asked[i].key);
        // Asks at positions 4 and 8 have 8 - 4 - 1 = 3 others between them. The entry in last is
        // read here before the line below overwrites it.
        if (it != last.end()) found.push_back({i - it->second - 1, asked[it->second].right});
        last[asked[i].key] = i;
    }
    return found;
}

class SeededGame : public testing::TestWithParam<int> {};

TEST_P(SeededGame, AWrongAnswerComesBackAfterThreeToSixOthersAndNothingElseWithinTwenty) {
    const int active_count = GetParam();
    platform::Random random(static_cast<std::uint64_t>(active_count) * 7919u);
    LearningOrder order;
    PlayerMemory memory;
    const auto asked = play(order, memory, keys(active_count), 300, random, 0.3);
    // With fewer than twenty active questions the full distance can't be kept, so it drops to
    // their number: with 12, at least 11 others come in between.
    const std::size_t distance = std::min<std::size_t>(20, static_cast<std::size_t>(active_count));
    int returns = 0;
    for (const Gap& g : gaps(asked)) {
        if (!g.previous_right) {
            ++returns;
            EXPECT_GE(g.between, 3u);
            EXPECT_LE(g.between, 6u);
        } else {
            EXPECT_GE(g.between + 1, distance) << "a question answered rightly waits its turn";
        }
    }
    // Keeps the loop from passing with nothing to check: 300 answers at a chance of 0.3 give about
    // 90 wrong ones.
    EXPECT_GT(returns, 50) << "the game had wrong answers to bring back";
}

INSTANTIATE_TEST_SUITE_P(ActiveQuestions, SeededGame, testing::Values(12, 20, 60));

TEST(LearningOrder, ANewGameGoesOnWhereTheLastOneStopped) {
    platform::Random random(42);
    PlayerMemory memory;
    const auto active = keys(50);
    LearningOrder first;
    const auto game1 = play(first, memory, active, 37, random, 0.0);
    // The next game starts with a fresh order, as after a restart of the program.
    LearningOrder second;
    // The same memory is passed on, and 37 + 30 = 67 asks of 50 questions force at least 17
    // repeats, so there are gaps to check, among them those across the restart.
    const auto game2 = play(second, memory, active, 30, random, 0.0);
    std::vector<Asked> both = game1;
    both.insert(both.end(), game2.begin(), game2.end());
    for (const Gap& g : gaps(both)) EXPECT_GE(g.between, 19u) << "no question of the last game's end comes first again";
}

TEST(LearningOrder, ANewGameDoesNotBringBackTheLastGamesWrongAnswersAtOnce) {
    platform::Random random(5);
    PlayerMemory memory;
    const auto active = keys(40);
    LearningOrder order;
    play(order, memory, active, 10, random, 1.0);
    EXPECT_FALSE(order.returns().empty());
    order.begin_game();
    EXPECT_TRUE(order.returns().empty());
}

TEST(LearningOrder, LowerBoxesComeMoreOftenThanMastered) {
    platform::Random random(9);
    PlayerMemory memory;
    const auto active = keys(200);
    // Even keys are in box 1, odd keys mastered (box 5); all asked long ago.
    for (std::size_t i = 0; i < active.size(); ++i) {
        auto& q = memory.questions[active[i]];
        q.asked = 1;
        q.box = i % 2 == 0 ? 1 : 5;
        q.last_turn = 0;
    }
    // Puts the last ask of every question 1000 turns back, far beyond the distance of twenty, so
    // that only the boxes make a difference.
    memory.turn = 1000;
    LearningOrder order;
    int low = 0;
    int mastered = 0;
    for (int i = 0; i < 2000; ++i) {
        // Nothing is recorded between the picks, so boxes and turns stay as set up. The index has
        // the same parity as the key, which tells the box.
        const std::size_t pick = order.pick(active, memory, random);
        (pick % 2 == 0 ? low : mastered) += 1;
    }
    // At sixteen to one, 2000 picks split into about 1882 and 118; asking for a factor of eight
    // leaves wide room for chance.
    EXPECT_GT(low, mastered * 8) << "box 1 weighs sixteen times box 5";
    EXPECT_GT(mastered, 0) << "mastered questions still come, rarely";
}

// With one active question no distance can be kept, after a right or a wrong answer; pick() must
// still return a valid index.
TEST(LearningOrder, ASingleQuestionIsAskedEveryTime) {
    platform::Random random(1);
    PlayerMemory memory;
    LearningOrder order;
    const auto asked = play(order, memory, keys(1), 10, random, 0.5);
    EXPECT_EQ(asked.size(), 10u);
}

}  // namespace
