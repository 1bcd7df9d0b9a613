/*
 * Exercises the learning record kept for each player: questions moving through five boxes, the
 * list of past games, the file "learning_memory.json" and the CSV table made from it.
 * record_answer and record_game change a PlayerMemory in memory only; save_player then brings the
 * named player into the file, and a fresh load shows what arrived there. Players are compared
 * through to_json. Two LearningMemory objects on one folder play two running copies of the
 * program, which must not lose each other's players.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/json.h"
#include "platform/io/user_data_folder.h"
#include "storage/learning_memory.h"
#include "storage/learning_memory_csv.h"
#include "support/temp_folder.h"

namespace {

using game::LearningMemory;
using game::LearningMemoryCsv;
using game::PlayerMemory;
using testing_support::TempFolder;

// first_right tells about the very first answer only, so it stays true for "rrrrw" and false for
// "wrr".
struct BoxCase {
    const char* what;
    const char* answers;  // r = right, w = wrong, in order
    int box;
    bool first_right;
};

class LeitnerBox : public testing::TestWithParam<BoxCase> {};

TEST_P(LeitnerBox, RightMovesUpOneWrongGoesBackToTheFirst) {
    const BoxCase& c = GetParam();
    PlayerMemory memory;
    const std::string answers = c.answers;
    // The key is the same each time, so all answers go into one question record.
    for (char a : answers) memory.record_answer("tiere/id:1", "Wie viele Beine hat ein Hund?", a == 'r', 100);
    const auto& q = memory.questions.at("tiere/id:1");
    EXPECT_EQ(q.box, c.box);
    EXPECT_EQ(q.first_right, c.first_right);
    EXPECT_EQ(q.asked, static_cast<long long>(answers.size()));
    EXPECT_EQ(q.right + q.wrong, q.asked);
    // Turns count from 0 and an answer gets the number that was current before it was counted:
    // after "rrrr" last_turn is 3 and turn is 4.
    EXPECT_EQ(q.last_turn, static_cast<long long>(answers.size()) - 1);
    EXPECT_EQ(memory.turn, static_cast<long long>(answers.size()));
}

// A first right answer leads from box 1 to 2, and four of them reach 5, where further ones change
// nothing. One wrong answer leads back to 1 from any height, so "wrr" goes 1, 2, 3.
INSTANTIATE_TEST_SUITE_P(Answers, LeitnerBox,
                         testing::Values(BoxCase{"FirstRight", "r", 2, true}, BoxCase{"FirstWrong", "w", 1, false},
                                         BoxCase{"FourRightMastered", "rrrr", 5, true},
                                         BoxCase{"MasteredStaysAtFive", "rrrrrr", 5, true},
                                         BoxCase{"WrongAfterMasteredStartsOver", "rrrrw", 1, true},
                                         BoxCase{"WrongThenRight", "wrr", 3, false}),
                         [](const testing::TestParamInfo<BoxCase>& p) { return std::string(p.param.what); });

TEST(LearningMemory, KeepsOnlyTheLastGames) {
    PlayerMemory memory;
    // Points are ten times the game's number, so 100 at the front means games 0 to 9 were dropped,
    // and 5090 at the back is game 509.
    for (long long i = 0; i < 510; ++i) memory.record_game(i, i * 10);
    ASSERT_EQ(memory.games.size(), PlayerMemory::MAX_GAMES);
    EXPECT_EQ(memory.games.front().points, 100);
    EXPECT_EQ(memory.games.back().points, 5090);
}

TEST(LearningMemory, ReadsBackWhatItSaved) {
    TempFolder dir;
    const platform::UserDataFolder folder(dir.path());
    LearningMemory memory;
    PlayerMemory& mia = memory.player("Mia");
    mia.record_answer("tiere/id:1", "Hund?", false, 1000);
    // The semicolon and quotes in the text and the other form of key have to survive the way
    // through the file too.
    mia.record_answer("tiere/text:00ff", "Katze; \"Maus\"?", true, 2000);
    mia.record_game(3000, 420);
    ASSERT_TRUE(memory.save_player(&folder, "Mia"));

    const LearningMemory read = LearningMemory::load(&folder);
    const PlayerMemory* again = read.find("mia");
    ASSERT_NE(again, nullptr) << "players are found ignoring case";
    EXPECT_EQ(LearningMemory::to_json(*again), LearningMemory::to_json(mia));
}

TEST(LearningMemory, SavingOnePlayerKeepsWhatAnotherCopySavedForOthers) {
    TempFolder dir;
    const platform::UserDataFolder folder(dir.path());
    LearningMemory first;
    LearningMemory second;
    first.player("Mia").record_answer("tiere/id:1", "Hund?", true, 1);
    second.player("Tom").record_answer("tiere/id:2", "Pferd?", false, 2);
    ASSERT_TRUE(first.save_player(&folder, "Mia"));
    // The second object never loaded the file and does not know the player saved just before, so
    // its save has to take that part over from the file.
    ASSERT_TRUE(second.save_player(&folder, "Tom"));
    const LearningMemory read = LearningMemory::load(&folder);
    EXPECT_NE(read.find("Mia"), nullptr);
    EXPECT_NE(read.find("Tom"), nullptr);

    // Removal works on the object and the file at once, ignores case, and must spare a player this
    // object has never seen.
    ASSERT_TRUE(first.remove_player(&folder, "MIA"));
    EXPECT_EQ(first.find("Mia"), nullptr);
    const LearningMemory after = LearningMemory::load(&folder);
    EXPECT_EQ(after.find("Mia"), nullptr);
    EXPECT_NE(after.find("Tom"), nullptr) << "removing one player forgets nobody else";
}

// A save after each answer: while the file is as this copy left it, the other players' part is
// taken from that write; once another copy (or an old file with more than players in it) has
// written, it is read afresh. Either way every player's part comes back whole.
class SavesAfterEachAnswer : public testing::TestWithParam<const char*> {};

TEST_P(SavesAfterEachAnswer, KeepEveryPlayerWhoeverWroteBetween) {
    TempFolder dir;
    dir.write("learning_memory.json", GetParam());
    const bool later_version = std::string(GetParam()).find("from_a_later_version") != std::string::npos;
    const platform::UserDataFolder folder(dir.path());
    // Only the first object starts from the file; the second begins empty and still has to keep
    // the player stored there.
    LearningMemory first = LearningMemory::load(&folder);
    LearningMemory second;
    PlayerMemory& mia = first.player("Mia");
    PlayerMemory& tom = second.player("Tom");
    for (int answer = 0; answer < 6; ++answer) {
        const std::string key = "tiere/id:" + std::to_string(answer);
        mia.record_answer(key, "Hund?", answer % 2 == 0, answer);
        ASSERT_TRUE(first.save_player(&folder, "Mia"));
        // The second copy writes after the first in rounds 2 and 4. So the first copy's saves in
        // rounds 3 and 5 meet a file someone else changed, while those in rounds 1, 2 and 4 find
        // it as they left it.
        if (answer == 2 || answer == 4) {
            tom.record_answer(key, "Pferd?", true, answer);
            ASSERT_TRUE(second.save_player(&folder, "Tom"));
        }
        const LearningMemory read = LearningMemory::load(&folder);
        SCOPED_TRACE(answer);
        ASSERT_NE(read.find("Mia"), nullptr);
        EXPECT_EQ(LearningMemory::to_json(*read.find("Mia")), LearningMemory::to_json(mia));
        // This player comes from the starting file and is never touched by either copy, so her
        // turn must stay 4 throughout.
        ASSERT_NE(read.find("Lena"), nullptr);
        EXPECT_EQ(read.find("Lena")->turn, 4);
        if (answer >= 2) {
            ASSERT_NE(read.find("Tom"), nullptr);
            EXPECT_EQ(LearningMemory::to_json(*read.find("Tom")), LearningMemory::to_json(tom));
        }
        // The file is parsed directly because unknown members and the order of players have to be
        // checked in the stored JSON itself.
        const platform::Json file = platform::parse_json(*folder.read_text("learning_memory.json"));
        if (later_version) {
            EXPECT_EQ(file.value("from_a_later_version", platform::Json()), platform::Json::array({1}))
                << "what the program does not know of stays in the file";
        }
        EXPECT_EQ(file["players"].begin().key(), answer == 2 || answer == 4 ? "Tom" : "Mia")
            << "the player saved last comes first";
    }
}

// The parameter is a JSON text and unfit as a test name, so the name is chosen by its position in
// the list.
INSTANTIATE_TEST_SUITE_P(Files, SavesAfterEachAnswer,
                         testing::Values(R"({"players":{"Lena":{"turn":4}}})",
                                         R"({"players":{"Lena":{"turn":4}},"from_a_later_version":[1]})"),
                         [](const testing::TestParamInfo<const char*>& file) {
                             return file.index == 0 ? std::string("PlayersOnly") : std::string("WithMoreThanPlayers");
                         });

TEST(LearningMemory, DamagedFileIsKeptAsideAndTheMemoryStartsEmpty) {
    // The four texts are a cut-off object, valid JSON that is no object, bytes that are not UTF-8,
    // and a broken literal.
    for (const char* damaged : {"{\"players\":{\"Mia\":{\"turn\":3", "[1,2,3]", "\xff\xfe", "nul"}) {
        TempFolder dir;
        dir.write("learning_memory.json", damaged);
        const platform::UserDataFolder folder(dir.path());
        LearningMemory memory = LearningMemory::load(&folder);
        EXPECT_TRUE(memory.players().empty()) << damaged;
        // The copy must exist right after loading, before any save could write over the damaged
        // text.
        EXPECT_EQ(folder.read_text("learning_memory.json.bak"), damaged);
        memory.player("Mia").record_answer("tiere/id:1", "Hund?", true, 1);
        ASSERT_TRUE(memory.save_player(&folder, "Mia"));
        EXPECT_NE(LearningMemory::load(&folder).find("Mia"), nullptr) << "a fresh file replaces the damaged one";
        EXPECT_EQ(folder.read_text("learning_memory.json.bak"), damaged) << "and the damaged one stays kept";
    }
}

TEST(LearningMemory, ValuesOutOfRangeAreClampedAndWrongKindsSkipped) {
    // Record 1 has values that are too large, record 2 values that are too small or of the wrong
    // kind. Record 3 and the one with an empty key are dropped, which leaves two questions. Of the
    // games, only the two pairs of numbers remain.
    const platform::Json stored = platform::parse_json(R"({
        "turn": 10,
        "questions": {
          "a/id:1": {"box": 99, "asked": 5, "right": 9, "wrong": 9, "last_turn": 1e300},
          "a/id:2": {"box": -4, "asked": -1, "last_turn": 3.7, "text": 12},
          "a/id:3": "no record",
          "": {"box": 2}
        },
        "games": [[1, 50], [2], "x", [3, -8]]
      })");
    const PlayerMemory memory = LearningMemory::from_json(stored);
    ASSERT_EQ(memory.questions.size(), 2u);
    const auto& one = memory.questions.at("a/id:1");
    EXPECT_EQ(one.box, 5);
    EXPECT_EQ(one.right, 5) << "never more right answers than questions asked";
    // Wrong answers may only fill what right ones leave of those asked: 5 - 5 = 0.
    EXPECT_EQ(one.wrong, 0);
    // The limit is turn - 1, here 10 - 1 = 9, as the turn count is already one past the last
    // answer.
    EXPECT_EQ(one.last_turn, 9) << "never later than the player's own count";
    const auto& two = memory.questions.at("a/id:2");
    EXPECT_EQ(two.box, 1);
    EXPECT_EQ(two.asked, 0);
    EXPECT_EQ(two.last_turn, 3);
    EXPECT_EQ(two.text, "");
    ASSERT_EQ(memory.games.size(), 2u);
    EXPECT_EQ(memory.games[1].points, 0);

    // Without a "turn" the count is 0, so the same limit gives 0 - 1 = -1.
    const PlayerMemory fresh = LearningMemory::from_json(platform::parse_json(R"({"questions": {"a/id:1": {"last_turn": 9}}})"));
    EXPECT_EQ(fresh.questions.at("a/id:1").last_turn, -1) << "a player who answered nothing yet answered nothing lately";
}

TEST(LearningMemoryCsv, OneRowPerPlayerAndQuestionThatASpreadsheetOpens) {
    LearningMemory memory;
    memory.player("Mia").record_answer("tiere/id:1", "Was frisst; ein \"Hase\"?", true, 0);
    memory.player("Mia").record_answer("gaming/id:7", "=1+1", false, 0);
    memory.player("Tom").record_answer("tiere/id:1", "Was frisst; ein \"Hase\"?", false, 0);
    const std::string csv = LearningMemoryCsv::to_csv(memory);
    // The byte order mark lets a spreadsheet recognize UTF-8. A field with the separator or quotes
    // in it is quoted and its inner quotes are doubled, and a text starting with "=" gets an
    // apostrophe so that it is not run as a formula. The last column stays empty because the
    // answers were recorded with time 0.
    EXPECT_EQ(csv,
              "\xEF\xBB\xBF"
              "Spieler;Thema;Frage;Fach;Gefragt;Richtig;Falsch;Gleich richtig;Zuletzt\r\n"
              "Mia;gaming;'=1+1;1;1;0;1;nein;\r\n"
              "Mia;tiere;\"Was frisst; ein \"\"Hase\"\"?\";2;1;1;0;ja;\r\n"
              "Tom;tiere;\"Was frisst; ein \"\"Hase\"\"?\";1;1;0;1;nein;\r\n");
}

}  // namespace

namespace {

TEST(LearningMemory, APlayerSavedIntoAFileOfTooManyPlayersStillComesBack) {
    std::string text = R"({"players":{)";
    // Writes 50 players more than the limit straight into the text, with a comma before each one
    // but the first.
    for (std::size_t i = 0; i < game::LearningMemory::MAX_PLAYERS + 50; ++i) {
        text += (i ? "," : "") + std::string("\"P") + std::to_string(i) + "\":{\"turn\":1}";
    }
    text += "}}";
    TempFolder dir;
    dir.write("learning_memory.json", text);
    const platform::UserDataFolder folder(dir.path());
    LearningMemory memory = LearningMemory::load(&folder);
    EXPECT_EQ(memory.players().size(), game::LearningMemory::MAX_PLAYERS);
    memory.player("Mia").record_answer("tiere/id:1", "Hund?", true, 1);
    ASSERT_TRUE(memory.save_player(&folder, "Mia"));
    // Loading stops at the limit, so the new player comes back only if the save put her where the
    // load still reaches, at the front of the file.
    EXPECT_NE(LearningMemory::load(&folder).find("Mia"), nullptr);
}

}  // namespace
