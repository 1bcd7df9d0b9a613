// Which answers a question shows, in which order, and which button is the correct one.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "quiz/answer_choice.h"

namespace {

using game::AnswerChoice;
using Answer = game::QuestionRecord::Answer;

// Answers named by their text; a "*" marks a correct one ("*B").
std::vector<Answer> answers(const std::vector<std::string>& texts) {
    std::vector<Answer> out;
    for (const std::string& t : texts) {
        const bool correct = t.starts_with('*');
        out.push_back({correct ? t.substr(1) : t, correct ? t.substr(1) : t, correct});
    }
    return out;
}

std::string order_of(const AnswerChoice& choice) {
    std::string order;
    for (const Answer& a : choice.shown()) order += a.text;
    return order;
}

// Over many seeded draws: the shown answers come from the question, the first correct answer in
// file order is always shown when there is one, and the correct button is the first correct
// answer among the shown.
TEST(AnswerChoice, ShowsThreeAnswersWithTheFirstCorrectOneOnItsButton) {
    struct Case {
        const char* name;
        std::vector<std::string> answers;
        const char* always_shown;  // "" when none is certain
    } cases[] = {
        {"three, the correct first", {"*A", "B", "C"}, "A"},
        {"three, the correct last", {"A", "B", "*C"}, "C"},
        {"five, the correct fourth", {"A", "B", "C", "*D", "E"}, "D"},
        {"two correct among three", {"*A", "B", "*C"}, "A"},
        {"two correct among five", {"A", "*B", "C", "*D", "E"}, "B"},
        {"none correct", {"A", "B", "C", "D"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Answer> given = answers(c.answers);
        platform::Random random(7);
        for (int draw = 0; draw < 200; ++draw) {
            const AnswerChoice choice = AnswerChoice::choose(given, random);
            ASSERT_EQ(choice.shown().size(), 3u);
            for (const Answer& a : choice.shown()) {
                EXPECT_EQ(std::count(choice.shown().begin(), choice.shown().end(), a), 1) << order_of(choice);
                EXPECT_NE(std::find(given.begin(), given.end(), a), given.end());
            }
            const auto first_correct = std::find_if(choice.shown().begin(), choice.shown().end(),
                                                    [](const Answer& a) { return a.correct; });
            const int expected = first_correct == choice.shown().end()
                                     ? -1
                                     : static_cast<int>(first_correct - choice.shown().begin());
            ASSERT_EQ(choice.correct_index(), expected) << order_of(choice);
            if (*c.always_shown) {
                ASSERT_GE(choice.correct_index(), 0) << order_of(choice);
                EXPECT_NE(order_of(choice).find(c.always_shown), std::string::npos) << order_of(choice);
            }
        }
    }
}

// The shipped files often put the correct answer first: the shuffle must move it to every
// button, and show every order of three answers about equally often.
TEST(AnswerChoice, EveryOrderIsAboutEquallyLikely) {
    const std::vector<Answer> given = answers({"*A", "B", "C"});
    platform::Random random(2024);
    std::map<std::string, int> orders;
    std::map<int, int> correct_on_button;
    constexpr int draws = 6000;
    for (int draw = 0; draw < draws; ++draw) {
        const AnswerChoice choice = AnswerChoice::choose(given, random);
        ++orders[order_of(choice)];
        ++correct_on_button[choice.correct_index()];
    }
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) {
        EXPECT_GT(count, draws / 6 * 8 / 10) << order;
        EXPECT_LT(count, draws / 6 * 12 / 10) << order;
    }
    for (int button = 0; button < 3; ++button) EXPECT_GT(correct_on_button[button], draws / 3 * 8 / 10) << button;
}

// With more answers than buttons, every wrong answer gets its turn on a button.
TEST(AnswerChoice, WrongAnswersBeyondTheThirdAreShownInTurn) {
    const std::vector<Answer> given = answers({"*A", "B", "C", "D", "E"});
    platform::Random random(99);
    std::map<std::string, int> shown;
    for (int draw = 0; draw < 600; ++draw) {
        const AnswerChoice choice = AnswerChoice::choose(given, random);
        for (const Answer& a : choice.shown()) ++shown[a.text];
    }
    EXPECT_EQ(shown["A"], 600);
    for (const char* wrong : {"B", "C", "D", "E"}) {
        // Two of four wrong answers are shown each time: about 300 each.
        EXPECT_GT(shown[wrong], 240) << wrong;
        EXPECT_LT(shown[wrong], 360) << wrong;
    }
}

TEST(AnswerChoice, FewerThanThreeAnswersShowNothing) {
    platform::Random random(1);
    for (const auto& texts : {std::vector<std::string>{}, {"*A"}, {"*A", "B"}}) {
        const AnswerChoice choice = AnswerChoice::choose(answers(texts), random);
        EXPECT_TRUE(choice.shown().empty());
        EXPECT_EQ(choice.correct_index(), -1);
    }
}

// The same seed gives the same game: a replayed test sees the same buttons.
TEST(AnswerChoice, ASeedReplaysTheSameOrders) {
    const std::vector<Answer> given = answers({"*A", "B", "C", "D"});
    platform::Random first(5), second(5);
    for (int draw = 0; draw < 20; ++draw) {
        EXPECT_EQ(order_of(AnswerChoice::choose(given, first)), order_of(AnswerChoice::choose(given, second)));
    }
}

}  // namespace
