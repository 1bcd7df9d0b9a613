/*
 * Runs game::QuestionManager on the fixture bank or on small trees built in a temporary folder,
 * and checks which themes it finds, which questions it lets through, in what order it hands them
 * out and what it stores. Most tests follow one path: write quiz_settings.cfg into a user folder,
 * start a Bank on it, then read the service's state or the saved file. The settings have to be on
 * disk before the Bank is built, because the service reads them while starting. Tests of restarts
 * build a second Bank on the same user folder after the first is gone. Tests that need a folder
 * without a listing run the service in a child process that has dropped root, and compare the text
 * it prints. The last group names a learner and checks how recorded answers change the order of
 * questions.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/io/json.h"
#include "platform/io/settings_file.h"
#include "quiz/question_file.h"
#include "quiz/question_manager.h"
#include "support/service_env.h"
#include "support/temp_folder.h"
#include "support/unlistable_folder.h"

namespace {

namespace fs = std::filesystem;
using game::QuestionManager;
using platform::Json;
using testing_support::ServiceEnv;
using testing_support::TempFolder;

// The root of the fixture tree, not its themes folder: the service looks below it for
// resources/themes/, the prefix used by the paths in these tests.
const fs::path kBank = fs::path(BQ_FIXTURES_DIR) / "bank";

// The text form of each question's "id", as a set: which questions a filter let through.
std::set<std::string> ids_of(const std::vector<const Json*>& questions) {
    // A set drops the order and any duplicate, so a comparison with it shows which questions came
    // but not how often. Where that matters, the tests also check a count.
    std::set<std::string> ids;
    for (const Json* q : questions) {
        // dump() keeps the JSON type visible: the number 1 becomes 1 and the string t4 becomes
        // "t4" with its quotes. A numeric id and a string id with the same characters therefore
        // stay apart, and expected sets must write string ids with escaped quotes.
        ids.insert(q->at("id").dump());
    }
    return ids;
}

// Every question the fixture bank yields: 1, 2, 3 and "t4" from tiere, 10 and 11 from gaming, 20
// from TierWelt, 30 from welt_wissen and 97 from mixed_entries. The size, nine, is also used as
// the length of one full pass, so a question added to the fixtures has to be added here.
const std::set<std::string> kAllIds = {"1", "2", "3", "\"t4\"", "10", "11", "20", "30", "97"};

// A question service started in its own loop on a resource tree and a user folder.
struct Bank {
    // Building the Bank starts the service, including the scan of the themes and the reading of
    // the settings. Files that should influence the start must exist before this runs. The seed is
    // fixed by default, so shuffles repeat from run to run.
    Bank(const fs::path& resources, const fs::path& user, std::uint64_t seed = 1234) : env(resources, user, seed) {
        service = &env.root().add_child<QuestionManager>();
    }
    // Declared before the pointer because the constructor body needs a finished env to add the
    // service to its root.
    ServiceEnv env;
    // Points to the child created under env's root and does not own it, so it must not be used
    // after the Bank has gone out of scope.
    QuestionManager* service;
};

// Each line passed in has to bring its own newline, since nothing is added between or after them.
std::string quiz_settings(const std::string& lines) { return "[Settings]\n" + lines; }

TEST(QuestionBank, ScanTakesListedFoldersWithAQuestionFileOnly) {
    TempFolder user;
    Bank bank(kBank, user.path());
    const auto& found = bank.service->available_themes();
    // Folders arrive in whatever order the file system lists them, so the names are compared as a
    // set. That would hide a folder reported twice, which is why the size is compared separately
    // afterwards.
    const std::set<std::string> themes(found.begin(), found.end());
    EXPECT_EQ(themes, (std::set<std::string>{"tiere", "gaming", "TierWelt", "welt_wissen", "broken", "toplevel_array",
                                             "no_questions", "questions_object", "mixed_entries"}))
        << "hidden folders, files of the base folder, question files in sub-folders, .JSON endings and folders "
           "named like a question file never make a theme; unreadable or empty files still list their folder";
    EXPECT_EQ(found.size(), themes.size()) << "each folder once";
    EXPECT_EQ(bank.service->get_available_themes(), found);
}

TEST(QuestionBank, QuestionsAreDeepCopiesOfTheFileRecordsWithTheirFolderAdded) {
    TempFolder user;
    Bank bank(kBank, user.path());
    const auto& all = bank.service->all_themes_questions();
    EXPECT_EQ(all.size(), kAllIds.size()) << "broken files, wrong shapes and entries that are no object add nothing";
    EXPECT_EQ(bank.service->get_all_themes_question_count(), all.size());

    // Reads the file a second time, apart from the service, so the expected records come from the
    // source and not from a list kept by hand.
    const auto file = game::QuestionFile::read(bank.env.resources(), "resources/themes/tiere/tiere.json");
    ASSERT_TRUE(file);
    std::vector<Json> from_tiere;
    for (const Json& q : all) {
        // Picked out by _theme while keeping the order of the loaded list, so that index i below
        // can be matched with entry i of the file's "questions".
        if (q.at("_theme") == "tiere") from_tiere.push_back(q);
    }
    // Has to stop the test on a mismatch: the code below indexes entries 0 and 1 directly.
    ASSERT_EQ(from_tiere.size(), 4u);
    for (std::size_t i = 0; i < from_tiere.size(); ++i) {
        Json expected = file->at("questions").at(i);
        // Assignment covers both situations: a record without _theme gains the field, and one that
        // brings its own value has it overwritten with the folder name.
        expected["_theme"] = "tiere";
        EXPECT_EQ(from_tiere[i], expected) << "file order, every field kept, _theme replaced or added";
    }
    EXPECT_EQ(from_tiere[1].at("hint").at("tags"), Json({"wasser", "groß"}));
    const auto key_order = [](const Json& q) {
        std::vector<std::string> keys;
        for (const auto& item : q.items()) keys.push_back(item.key());
        return keys;
    };
    // Shows that fields keep the order of the file and _theme goes to the end. Sorted keys would
    // begin with _theme and answers instead.
    EXPECT_EQ(key_order(from_tiere[0]), (std::vector<std::string>{"id", "question", "difficulty", "answers", "_theme"}));
    for (const Json& q : all) {
        const std::string theme = q.at("_theme");
        // Ids are of mixed types; comparing the string id "t4" with a number is simply false, so
        // the loop needs no type check first. The theme recorded is the folder name as written,
        // TierWelt, and not the key form "tier welt" that the settings may use.
        if (q.at("id") == 20) {
            EXPECT_EQ(theme, "TierWelt");
        }
        if (q.at("id") == 30) {
            EXPECT_EQ(theme, "welt_wissen");
        }
        if (q.at("id") == 97) {
            EXPECT_EQ(theme, "mixed_entries");
        }
    }
}

// One stored selection and the questions it should let through, run against the fixture bank.
struct FilterCase {
    // Becomes the end of the test's name, so it must be unique within the suite and consist of
    // letters and digits without spaces.
    const char* name;
    std::string settings;  // lines of section "Settings"
    // Ids in the text form that ids_of gives, so a string id carries its quotes.
    std::set<std::string> expected;
};

class QuestionFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(QuestionFilter, KeepsTheQuestionsOfTheActiveThemesAndLevels) {
    const FilterCase& c = GetParam();
    TempFolder user;
    // Written before the Bank exists, since the selection under test is the one the service picks
    // up at its start, not one set later by a call.
    user.write("quiz_settings.cfg", quiz_settings(c.settings));
    Bank bank(kBank, user.path());
    EXPECT_EQ(ids_of(bank.service->filtered_all_themes()), c.expected);
    // The set above cannot show a question let through twice; the count can.
    EXPECT_EQ(bank.service->get_question_count(), c.expected.size());
}

// How the level cases work: gaming holds question 10 at level 2 and question 11 at level 5. With
// [1,2] only 10 matches. With three entries the level test is skipped, so 11 passes too, and
// [1,1,1] does the same because the number of entries decides, not their values. With [3] nothing
// in gaming matches, and an empty result is replaced by all nine questions. "Tiere" ends the same
// way, since it matches neither a folder name nor a key. A theme key is the folder name in lower
// case with its words separated by spaces: TierWelt gives "tier welt", welt_wissen gives "welt
// wissen".
INSTANTIATE_TEST_SUITE_P(
    Settings, QuestionFilter,
    testing::Values(
        FilterCase{"OneThemeAllLevels", "active_themes=[\"tiere\"]\n", {"1", "2", "3", "\"t4\""}},
        FilterCase{"MissingLevelCountsAsEasy", "active_themes=[\"tiere\"]\nactive_difficulties=[1]\n", {"1", "\"t4\""}},
        FilterCase{"HardOnly", "active_themes=[\"tiere\"]\nactive_difficulties=[3]\n", {"3"}},
        FilterCase{"LevelsCompareAsNumbers", "active_themes=[\"gaming\"]\nactive_difficulties=[2]\n", {"10"}},
        FilterCase{"OddLevelNeedsAllThree", "active_themes=[\"gaming\"]\nactive_difficulties=[1,2]\n", {"10"}},
        FilterCase{"OddLevelPassesWithAllThree", "active_themes=[\"gaming\"]\nactive_difficulties=[2,3,1]\n",
                   {"10", "11"}},
        FilterCase{"ThreeEntriesMeanAllLevels", "active_themes=[\"gaming\"]\nactive_difficulties=[1,1,1]\n",
                   {"10", "11"}},
        FilterCase{"NothingKeptFallsBackToEverything", "active_themes=[\"gaming\"]\nactive_difficulties=[3]\n", kAllIds},
        // The options window never allows no level: a stored set without any it knows is all three.
        FilterCase{"EmptyLevelListReadsAsAllThree", "active_themes=[\"tiere\"]\nactive_difficulties=[]\n",
                   {"1", "2", "3", "\"t4\""}},
        FilterCase{"UnknownLevelsReadAsAllThree", "active_themes=[\"tiere\"]\nactive_difficulties=[0,7,\"x\"]\n",
                   {"1", "2", "3", "\"t4\""}},
        FilterCase{"UnknownKeyIsIgnored", "active_themes=[\"weltall\",\"tiere\"]\nactive_difficulties=[2]\n", {"2"}},
        FilterCase{"KeyOfACapitalisedFolder", "active_themes=[\"tier welt\"]\n", {"20"}},
        FilterCase{"KeyOfAnUnderscoredFolder", "active_themes=[\"welt wissen\"]\n", {"30"}},
        FilterCase{"FolderNameItselfStillMatches", "active_themes=[\"TierWelt\",\"welt_wissen\"]\n", {"20", "30"}},
        FilterCase{"ThemeTestIsCaseSensitive", "active_themes=[\"Tiere\"]\n", kAllIds}),
    [](const testing::TestParamInfo<FilterCase>& p) { return std::string(p.param.name); });

TEST(QuestionBank, AStoredSetWithoutAKnownLevelTurnsAllThreeOn) {
    // Three ways to hold no usable level: an empty list, numbers outside 1 to 3, and text that is
    // no number.
    for (const char* stored : {"[]", "[0,7]", "[\"leicht\"]"}) {
        TempFolder user;
        user.write("quiz_settings.cfg", quiz_settings("active_difficulties=" + std::string(stored) + "\n"));
        Bank bank(kBank, user.path());
        EXPECT_EQ(bank.service->active_difficulties(), (std::vector<int>{1, 2, 3})) << stored;
        for (int level = 1; level <= 3; ++level) EXPECT_TRUE(bank.service->is_difficulty_active(level)) << stored;
    }
}

TEST(QuestionBank, StartWithoutSettingsActivatesTheFirstTheme) {
    TempFolder user;
    Bank bank(kBank, user.path());
    ASSERT_FALSE(bank.service->available_themes().empty());
    // Compared with front() and not with a fixed name, because which folder is listed first
    // depends on the file system.
    EXPECT_EQ(bank.service->active_themes(), std::vector<std::string>{bank.service->available_themes().front()});
    EXPECT_EQ(bank.service->active_difficulties(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(bank.service->show_correct_answer());
    EXPECT_FALSE(bank.service->read_questions_aloud()) << "off until the player turns it on";
    EXPECT_FALSE(bank.service->large_answer_text()) << "the answers keep their table's sizes";
    EXPECT_DOUBLE_EQ(bank.service->mode_bonus(), 0.0);
    // With an empty path the next check would look for the file in the working directory and could
    // pass without proving anything.
    EXPECT_FALSE(user.path().empty());
    EXPECT_FALSE(fs::exists(user.path() / "quiz_settings.cfg")) << "starting writes no settings";
}

TEST(QuestionBank, EachPassHandsOutEveryFilteredQuestionOnceAndSignalsIt) {
    TempFolder user;
    user.write("quiz_settings.cfg", quiz_settings("active_themes=[\"tiere\"]\n"));
    Bank bank(kBank, user.path());
    std::vector<const Json*> signalled;
    // Stores addresses, not copies, so that the later comparison can tell the stored record from
    // an equal copy of it.
    bank.service->question_loaded.connect([&](const Json& q) { signalled.push_back(&q); });

    std::vector<const Json*> first_pass, second_pass;
    // tiere has four questions, so four requests are exactly one pass. Four distinct ids from four
    // requests leave no room for a repeat, and the next four requests must start a new pass by
    // themselves.
    for (int i = 0; i < 4; ++i) first_pass.push_back(&bank.service->get_next_question());
    for (int i = 0; i < 4; ++i) second_pass.push_back(&bank.service->get_next_question());
    EXPECT_EQ(ids_of(first_pass), (std::set<std::string>{"1", "2", "3", "\"t4\""}));
    EXPECT_EQ(ids_of(second_pass), ids_of(first_pass));
    std::vector<const Json*> handed_out = first_pass;
    handed_out.insert(handed_out.end(), second_pass.begin(), second_pass.end());
    // Pointers are compared here, in order: one signal per request, in the sequence of the
    // requests.
    EXPECT_EQ(signalled, handed_out) << "the signal carries the stored record that is returned";
    for (const Json* q : handed_out) {
        EXPECT_TRUE(std::any_of(bank.service->all_themes_questions().begin(), bank.service->all_themes_questions().end(),
                                [&](const Json& stored) { return &stored == q; }))
            << "records are handed out, not copies";
    }
}

// A pass is the loaded questions in an order the seed alone decides: told by each question's
// place among the loaded ones, which does not depend on the order the folders are listed in.
TEST(QuestionBank, PassOrderFollowsTheSeededRandomSource) {
    // Builds a fresh user folder and a fresh service for each call, so that two calls share
    // nothing but the fixtures and, if equal, the seed.
    auto order = [](std::uint64_t seed) {
        TempFolder user;
        // An empty theme list lets all themes through, so a pass covers the nine loaded questions.
        user.write("quiz_settings.cfg", quiz_settings("active_themes=[]\n"));
        Bank bank(kBank, user.path(), seed);
        const auto& loaded = bank.service->all_themes_questions();
        std::vector<std::size_t> places;
        for (std::size_t i = 0; i < kAllIds.size(); ++i) {
            const Json& q = bank.service->get_next_question();
            // Finds the question by its address, which works because the service returns a
            // reference into this same list.
            const auto found = std::find_if(loaded.begin(), loaded.end(), [&](const Json& l) { return &l == &q; });
            // EXPECT and not ASSERT, because the lambda returns a value and gtest's ASSERT macros
            // only work in functions that return void.
            EXPECT_NE(found, loaded.end());
            places.push_back(static_cast<std::size_t>(found - loaded.begin()));
        }
        return places;
    };
    const std::vector<std::size_t> seven = order(7);
    std::vector<std::size_t> sorted = seven;
    std::sort(sorted.begin(), sorted.end());
    // After sorting, a question handed out twice would stand next to itself. Nine different places
    // among nine loaded questions mean that each one came.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "each question once in a pass";
    EXPECT_EQ(seven, order(7));
    // Nine questions have 362880 possible orders, and both seeds are constants, so the result does
    // not vary between runs. If the way of shuffling changes and these two seeds happen to agree,
    // another seed is needed, not a weaker check.
    EXPECT_NE(seven, order(8)) << "nine questions in the same order under two seeds would mean no shuffle";
}

// Each switch of the options window saves itself: the file holds it at once, and a restart reads it.
TEST(QuestionBank, EveryOptionIsSavedByItsOwnSetter) {
    // Pairs a settings key with its setter and getter as member pointers, so one loop body covers
    // every switch. A new switch of the same shape needs just one more row here.
    struct Case {
        const char* key;
        void (QuestionManager::*set)(bool);
        bool (QuestionManager::*get)() const;
    } cases[] = {{"show_correct_answer", &QuestionManager::set_show_correct_answer, &QuestionManager::show_correct_answer},
                 {"read_questions_aloud", &QuestionManager::set_read_questions_aloud, &QuestionManager::read_questions_aloud},
                 {"repeat_wrong_questions", &QuestionManager::set_repeat_wrong_questions,
                  &QuestionManager::repeat_wrong_questions},
                 {"large_answer_text", &QuestionManager::set_large_answer_text, &QuestionManager::large_answer_text}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TempFolder user;
        // Lives outside the block because the value chosen with the first service is compared
        // again after that service is gone.
        bool changed = false;
        {
            Bank bank(kBank, user.path());
            // Flips whatever the default is, since the switches do not all start the same:
            // repeat_wrong_questions starts on, the others off. Setting a fixed value could store
            // the default and prove nothing.
            changed = !(bank.service->*c.get)();
            (bank.service->*c.set)(changed);
            // Loaded while the first service is still running, so the file must come from the
            // setter itself and not from something done at shutdown.
            const auto saved = platform::SettingsFile::load(bank.env.user_folder(), "quiz_settings.cfg");
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->get_value("Settings", c.key), Json(changed));
        }
        // The first Bank has ended with its block, so this one gets the value from the file alone.
        Bank again(kBank, user.path());
        EXPECT_EQ((again.service->*c.get)(), changed);
    }
}

// A pipe named like a question file, listed before the real one, is passed over.
TEST(QuestionBank, APipeNamedLikeAQuestionFileDoesNotHideTheRealOne) {
    TempFolder tree;
    TempFolder user;
    tree.write("resources/themes/tiere/tiere.json",
               R"({"questions": [{"id": 1, "question": "Wer bellt?", "answers": [{"text": "Hund", "correct": true}, "Katze", "Maus"]}]})");
    const fs::path folder = tree.path() / "resources/themes/tiere";
    // Pipes until one is listed before the real file, whatever order the file system lists in.
    auto pipe_listed_first = [&] {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".json") return entry.path().filename() != "tiere.json";
        }
        return false;
    };
    // Adds a.json, b.json and so on up to p.json, at most sixteen pipes, and stops as soon as one
    // comes before tiere.json. Opening a pipe for reading normally blocks until a writer appears,
    // so a service that took one for a question file could hang here.
    for (char name = 'a'; name <= 'p' && !pipe_listed_first(); ++name) {
        ASSERT_EQ(::mkfifo((folder / (std::string(1, name) + ".json")).c_str(), 0644), 0);
    }
    // If no pipe ended up in front, the situation was never set up; the test then fails instead of
    // passing on a plain folder.
    ASSERT_TRUE(pipe_listed_first());
    user.write("quiz_settings.cfg", quiz_settings("active_themes=[\"tiere\"]\n"));
    Bank bank(tree.path(), user.path());
    EXPECT_EQ(bank.service->available_themes(), std::vector<std::string>{"tiere"});
    EXPECT_EQ(bank.service->get_question_count(), 1u);
    // value() gives 0 when the field is absent, so an empty record shows up as a failed comparison
    // and not as an exception.
    EXPECT_EQ(bank.service->get_next_question().value("id", 0), 1);
}

TEST(QuestionBank, FilterPassesRestartTheQueue) {
    TempFolder user;
    user.write("quiz_settings.cfg", quiz_settings("active_themes=[\"tiere\"]\n"));
    Bank bank(kBank, user.path());
    // Two of the four tiere questions are used up, which leaves the queue in the middle of a pass;
    // from the start position a restart could not be seen.
    bank.service->get_next_question();
    bank.service->get_next_question();
    EXPECT_EQ(bank.service->_shuffle_all_position(), 2u);
    bank.service->set_active_themes({"tiere"});
    EXPECT_EQ(bank.service->_shuffle_all_position(), 0u) << "the same selection still starts a new pass";
    // A copy, so sorting it leaves the order inside the service alone. Sorted, it must be 0 to 3:
    // each of the four filtered questions queued once, in any order.
    auto indices = bank.service->_shuffled_all_indices();
    std::sort(indices.begin(), indices.end());
    EXPECT_EQ(indices, (std::vector<std::size_t>{0, 1, 2, 3}));
    bank.service->get_next_question();
    // Unlike set_active_themes, this is called without a new selection; it also has to bring the
    // position back from 1 to 0.
    bank.service->reset_index();
    EXPECT_EQ(bank.service->_shuffle_all_position(), 0u);
}

TEST(QuestionBank, ASingleQuestionComesEveryTime) {
    TempFolder user;
    user.write("quiz_settings.cfg", quiz_settings("active_themes=[\"tiere\"]\nactive_difficulties=[3]\n"));
    Bank bank(kBank, user.path());
    // Question 3 is the only hard one in tiere, so each pass has length one and every request has
    // to begin a new pass.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bank.service->get_next_question().at("id"), 3);
}

TEST(QuestionBank, NoQuestionsLogsOnEveryRequestAndGivesAnEmptyRecord) {
    struct TreeCase {
        const char* name;
        bool make_themes_folder;
        // A question file lying directly in the themes folder, or nullptr for none. It belongs to
        // no theme folder, so its question must not be found.
        const char* extra_file;
    };
    for (const TreeCase c : {TreeCase{"missing resources/themes/", false, nullptr},
                             TreeCase{"empty resources/themes/", true, nullptr},
                             TreeCase{"only a loose file", true, "resources/themes/loose.json"}}) {
        TempFolder resources, user;
        if (c.make_themes_folder) fs::create_directories(resources.path() / "resources/themes");
        if (c.extra_file) resources.write(c.extra_file, R"({"questions":[{"id":1}]})");
        Bank bank(resources.path(), user.path());
        EXPECT_TRUE(bank.service->has_started()) << c.name;
        EXPECT_TRUE(bank.service->available_themes().empty()) << c.name;
        EXPECT_TRUE(bank.service->active_themes().empty()) << c.name;
        EXPECT_EQ(bank.service->get_next_question(), Json::object()) << c.name;
        EXPECT_EQ(bank.service->get_next_question(), Json::object()) << c.name;
        // Exactly two messages for two requests: the start itself reports no error, and the second
        // request is not silenced because the first was already logged.
        EXPECT_EQ(bank.env.logged().errors(), (std::vector<std::string>(2, "Keine Fragen aus aktiven Themes gefunden.")))
            << c.name;
    }
}

TEST(QuestionBank, SubFoldersWithoutAQuestionFileGiveNoThemeEvenThroughTheKnownNames) {
    TempFolder user;
    // With no theme among the listed folders the service goes on to its known theme names; these
    // must not turn a folder without a question file into a theme either.
    Bank bank(fs::path(BQ_FIXTURES_DIR) / "no_theme_folders", user.path());
    EXPECT_TRUE(bank.service->available_themes().empty());
    EXPECT_EQ(bank.service->get_question_count(), 0u);
}

TEST(QuestionBank, OfTwoQuestionFilesInAFolderOnlyTheFirstListedIsRead) {
    TempFolder resources, user;
    // The two files hold different numbers of questions, so the total tells which was read: 2 for
    // a.json, 1 for b.json, and 3 if both were taken.
    resources.write("resources/themes/zwei/a.json", R"({"questions":[{"id":1},{"id":2}]})");
    resources.write("resources/themes/zwei/b.json", R"({"questions":[{"id":3}]})");
    Bank bank(resources.path(), user.path());
    // Either file may be listed first. The test asks the service's own search which one it finds
    // and derives the expected count from that.
    const std::string found = bank.service->_find_json_in_folder("resources/themes/zwei/");
    ASSERT_TRUE(found == "resources/themes/zwei/a.json" || found == "resources/themes/zwei/b.json") << found;
    EXPECT_EQ(bank.service->get_all_themes_question_count(), found.ends_with("a.json") ? 2u : 1u);
}

// A stored list of levels, the level that is toggled, and the list that should result.
struct ToggleCase {
    const char* name;
    std::string stored_levels;  // "" for no settings file
    int level;
    // Order counts: a level switched on goes to the end, so [3] with 1 toggled gives {3, 1} and
    // not {1, 3}.
    std::vector<int> expected;
    // Whether the toggle should reach the disk. It is false where the last remaining level is
    // toggled, because that changes nothing.
    bool writes;
};

class ToggleDifficulty : public testing::TestWithParam<ToggleCase> {};

TEST_P(ToggleDifficulty, ChangesTheLevelsAndSavesUnlessNothingChanged) {
    const ToggleCase& c = GetParam();
    TempFolder user;
    if (!c.stored_levels.empty()) user.write("quiz_settings.cfg", quiz_settings("active_difficulties=" + c.stored_levels + "\n"));
    // Taken before the service starts, so that a write during the start would be noticed as well.
    // Without a file the value is a placeholder and is not used, since the branch for that case
    // checks that no file exists.
    const auto before = fs::exists(user.path() / "quiz_settings.cfg")
                            ? fs::last_write_time(user.path() / "quiz_settings.cfg")
                            : fs::file_time_type{};
    Bank bank(kBank, user.path());
    bank.service->toggle_difficulty(c.level);
    EXPECT_EQ(bank.service->active_difficulties(), c.expected);
    for (int level = 1; level <= 3; ++level) {
        const bool active = std::find(c.expected.begin(), c.expected.end(), level) != c.expected.end();
        // Checks levels outside the expected list too, so a level that wrongly stays active is
        // caught.
        EXPECT_EQ(bank.service->is_difficulty_active(level), active) << level;
    }
    const auto file = platform::SettingsFile::load(bank.env.user_folder(), "quiz_settings.cfg");
    if (c.writes) {
        ASSERT_TRUE(file);
        // Compares arrays, so the stored order has to match the order in memory.
        EXPECT_EQ(file->get_value("Settings", "active_difficulties"), Json(c.expected));
    } else if (c.stored_levels.empty()) {
        EXPECT_FALSE(file) << "no file is written";
    } else {
        EXPECT_EQ(fs::last_write_time(user.path() / "quiz_settings.cfg"), before) << "the file stays untouched";
    }
}

// "[2]" with 2 toggled stays as it is because at least one entry must remain. "[1,1]" has two
// entries, so one may go and {1} is written. "[]" is read as all three levels, so toggling 2 gives
// {1, 3}, the same as without a settings file.
INSTANTIATE_TEST_SUITE_P(
    Levels, ToggleDifficulty,
    testing::Values(ToggleCase{"RemovesAnActiveLevel", "", 2, {1, 3}, true},
                    ToggleCase{"AppendsAtTheEnd", "[3]", 1, {3, 1}, true},
                    ToggleCase{"KeepsTheLastLevel", "[2]", 2, {2}, false},
                    ToggleCase{"FromAnEmptyListThatReadsAsAllThree", "[]", 2, {1, 3}, true},
                    ToggleCase{"RemovesOneOfARepeatedLevel", "[1,1]", 1, {1}, true}),
    [](const testing::TestParamInfo<ToggleCase>& p) { return std::string(p.param.name); });

TEST(QuestionBank, SetActiveThemesSetsTheModeBonusFiltersAndSaves) {
    TempFolder user;
    Bank bank(kBank, user.path());
    struct Step {
        std::vector<std::string> themes;
        double bonus;
        std::size_t count;
    };
    // The steps run on one service, so the bonus must also fall from 0.2 back to 0. It depends on
    // the number of names given: "weltall" has no folder here, yet with "tiere" it makes two and
    // earns 0.2, while only tiere's four questions count. The last step adds 4 from tiere, 2 from
    // gaming and 1 from TierWelt, which makes 7.
    for (const Step& s : {Step{{"tiere", "weltall"}, 0.2, 4}, Step{{"gaming"}, 0.0, 2}, Step{{}, 0.0, kAllIds.size()},
                          Step{{"tiere", "gaming", "tier welt"}, 0.2, 7}}) {
        bank.service->set_active_themes(s.themes);
        EXPECT_DOUBLE_EQ(bank.service->mode_bonus(), s.bonus);
        EXPECT_EQ(bank.service->get_question_count(), s.count);
        const auto file = platform::SettingsFile::load(bank.env.user_folder(), "quiz_settings.cfg");
        ASSERT_TRUE(file);
        // The list is stored as given, including the name that matches no folder.
        EXPECT_EQ(file->get_value("Settings", "active_themes"), Json(s.themes));
    }
    // All three levels were active, so these two calls leave [1]. The result then contains the
    // easy questions of every theme, among them "t4", which has no level of its own and counts as
    // easy.
    bank.service->toggle_difficulty(2);
    bank.service->toggle_difficulty(3);
    bank.service->set_active_themes({});
    EXPECT_EQ(ids_of(bank.service->filtered_all_themes()), (std::set<std::string>{"1", "\"t4\"", "20", "97"}))
        << "no active theme lets every theme through";
}

TEST(QuestionBank, SettingsRoundTripThroughARestart) {
    TempFolder user;
    {
        Bank bank(kBank, user.path());
        // Two themes give this service a bonus; the restarted one must be back at 0 although the
        // same two themes are active again.
        bank.service->set_active_themes({"gaming", "tier welt"});
        // Starts from all three levels, so this switches level 1 off and leaves {2, 3}.
        bank.service->toggle_difficulty(1);
        bank.service->set_show_correct_answer(true);
        bank.service->set_read_questions_aloud(true);
        bank.service->set_large_answer_text(true);
        bank.service->_save_settings();
    }
    const auto text = platform::UserDataFolder(user.path()).read_text("quiz_settings.cfg");
    ASSERT_TRUE(text);
    platform::SettingsFile file;
    ASSERT_TRUE(file.parse(*text));
    EXPECT_EQ(file.sections(), std::vector<std::string>{"Settings"});
    // All six keys are present, including repeat_wrong_questions, which was never set here: a save
    // writes the whole state and not just what changed.
    EXPECT_EQ(file.keys("Settings"),
              (std::vector<std::string>{"active_themes", "active_difficulties", "show_correct_answer",
                                        "read_questions_aloud", "repeat_wrong_questions", "large_answer_text"}));

    Bank restarted(kBank, user.path());
    EXPECT_EQ(restarted.service->active_themes(), (std::vector<std::string>{"gaming", "tier welt"}));
    EXPECT_EQ(restarted.service->active_difficulties(), (std::vector<int>{2, 3}));
    EXPECT_TRUE(restarted.service->show_correct_answer());
    EXPECT_TRUE(restarted.service->read_questions_aloud());
    EXPECT_TRUE(restarted.service->large_answer_text());
    EXPECT_DOUBLE_EQ(restarted.service->mode_bonus(), 0.0) << "the mode bonus is not stored";
    EXPECT_EQ(ids_of(restarted.service->filtered_all_themes()), (std::set<std::string>{"10"}))
        << "gaming at levels 2 and 3 (5 is not among them), and TierWelt has only level 1";
}

// The raw text of a damaged or odd settings file and the state the service should start with.
struct BrokenSettingsCase {
    const char* name;
    std::string text;
    std::vector<std::string> themes;  // {"<first>"} stands for the first available theme
    std::vector<int> levels;
    bool show_correct;
};

class BrokenQuizSettings : public testing::TestWithParam<BrokenSettingsCase> {};

TEST_P(BrokenQuizSettings, LeaveTheServiceRunningWithTheDocumentedValues) {
    const BrokenSettingsCase& c = GetParam();
    TempFolder user;
    user.write("quiz_settings.cfg", c.text);
    Bank bank(kBank, user.path());
    std::vector<std::string> themes = c.themes;
    // The first theme is known only once the service has listed the folders, so the placeholder is
    // resolved here. No stored name can be meant by it, as it is replaced just when it is the only
    // entry.
    if (themes == std::vector<std::string>{"<first>"}) themes = {bank.service->available_themes().front()};
    EXPECT_EQ(bank.service->active_themes(), themes);
    EXPECT_EQ(bank.service->active_difficulties(), c.levels);
    EXPECT_EQ(bank.service->show_correct_answer(), c.show_correct);
    EXPECT_FALSE(bank.service->read_questions_aloud()) << "reading aloud stays off";
    EXPECT_FALSE(bank.service->large_answer_text()) << "large text stays off";
    // Holds whichever folder is listed first. That may be one whose file is broken or empty, but a
    // filter that keeps nothing falls back to all questions.
    EXPECT_FALSE(bank.service->get_next_question().empty());
}

// Values of the wrong type are replaced by the defaults key by key: a theme list stored as plain
// text counts as none. Inside a list, elements are converted instead: 7 becomes "7", 2.9 is cut to
// 2 and "x" becomes 0. The 0 stays because 2 and 3 are known levels; only a list without any known
// level is replaced by all three. In the last case the unclosed list costs just its own line, and
// show_correct_answer after it is still read.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenQuizSettings,
    testing::Values(
        BrokenSettingsCase{"Empty", "", {"<first>"}, {1, 2, 3}, false},
        BrokenSettingsCase{"NotASettingsFile", "\x01\x02 kaputt {{{", {"<first>"}, {1, 2, 3}, false},
        BrokenSettingsCase{"OtherSection", "[settings]\nactive_themes=[\"gaming\"]\n", {"<first>"}, {1, 2, 3}, false},
        BrokenSettingsCase{"WrongTypes",
                           "[Settings]\nactive_themes=\"tiere\"\nactive_difficulties=2\nshow_correct_answer=\"ja\"\n"
                           "read_questions_aloud=1\nlarge_answer_text=\"ja\"\n",
                           {"<first>"},
                           {1, 2, 3},
                           false},
        BrokenSettingsCase{"ListElementsTakeTheirTextAndIntegerForms",
                           "[Settings]\nactive_themes=[\"tiere\",7]\nactive_difficulties=[2.9,\"x\",3]\n",
                           {"tiere", "7"},
                           {2, 0, 3},
                           false},
        BrokenSettingsCase{"DamagedLinesAreSkipped",
                           "[Settings]\nactive_themes=[\"gaming\"\nshow_correct_answer=true\n",
                           {"<first>"},
                           {1, 2, 3},
                           true}),
    [](const testing::TestParamInfo<BrokenSettingsCase>& p) { return std::string(p.param.name); });

TEST(QuestionBank, AFailedSettingsWriteLeavesTheOldFileWhole) {
    TempFolder user;
    const std::string old = quiz_settings("active_themes=[\"gaming\"]\n");
    // Valid contents that differ from what the calls below would save, so even a partial overwrite
    // would change the comparison.
    user.write("quiz_settings.cfg", old);
    // A folder where the temporary file would go makes every write fail.
    fs::create_directories(user.path() / platform::UserDataFolder::temp_name_for("quiz_settings.cfg"));
    Bank bank(kBank, user.path());
    bank.service->set_active_themes({"tiere"});
    bank.service->toggle_difficulty(3);
    EXPECT_EQ(platform::UserDataFolder(user.path()).read_text("quiz_settings.cfg"), old);
    EXPECT_EQ(bank.service->active_themes(), std::vector<std::string>{"tiere"}) << "the service carries on";
    // The changes still apply in memory: tiere has four questions, and with level 3 off question 3
    // drops out, which leaves three.
    EXPECT_EQ(bank.service->get_question_count(), 3u);
}

TEST(QuestionBank, LoadThemeFromPathRecordsTheFolderOfAReadableFile) {
    TempFolder user;
    Bank bank(kBank, user.path());
    // The value before any load; starting the service and scanning the themes does not change it.
    EXPECT_EQ(bank.service->current_theme(), "allgemein");
    struct PathCase {
        const char* path;
        bool loads;
        // The cases run in order on one service, and a failed load keeps the theme before it. Each
        // value therefore depends on the rows above, so reordering them changes what is expected.
        const char* theme_after;
    };
    // toplevel_array loads although it adds no question, because success here means only that the
    // file parses. broken fails because it does not parse, and the empty path fails without
    // clearing the theme.
    for (const PathCase c : {PathCase{"resources/themes/gaming/gaming.json", true, "gaming"},
                             PathCase{"resources/themes/missing/missing.json", false, "gaming"},
                             PathCase{"resources/themes/broken/broken.json", false, "gaming"},
                             PathCase{"resources/themes/nested/readme.txt", false, "gaming"},
                             PathCase{"resources/themes/welt_wissen/fragen.json", true, "welt_wissen"},
                             PathCase{"resources/themes/toplevel_array/questions.json", true, "toplevel_array"},
                             PathCase{"", false, "toplevel_array"}}) {
        EXPECT_EQ(bank.service->load_theme_from_path(c.path), c.loads) << c.path;
        EXPECT_EQ(bank.service->current_theme(), c.theme_after) << c.path;
    }
    // These loads set the current theme but leave the questions gathered at the start as they
    // were.
    EXPECT_EQ(bank.service->get_all_themes_question_count(), kAllIds.size()) << "no question changes";
}

// parse_json gives null both for text that is no JSON and for the document null itself; only
// the first is a file that does not parse.
TEST(QuestionBank, TheDocumentNullParsesButHoldsNoQuestions) {
    TempFolder resources, user;
    struct NullCase {
        const char* folder;
        const char* text;
        bool parses;
    };
    // White space and a byte order mark around null are accepted, and the quoted "null" is a valid
    // string document. A cut-off word, two documents in one file, an empty file and one with only
    // white space do not parse.
    const NullCase cases[] = {
        {"plain", "null", true},        {"spaced", " \r\n\tnull\n ", true}, {"marked", "\xEF\xBB\xBFnull\n", true},
        {"cut", "nul", false},          {"twice", "null null", false},    {"empty", "", false},
        {"quoted", "\"null\"", true},   {"spaces", "  \n ", false},
    };
    for (const NullCase& c : cases) resources.write(fs::path("resources/themes") / c.folder / "q.json", c.text);
    // One real question, so the expected total is 1 and a bank that loaded nothing at all would
    // not pass.
    resources.write("resources/themes/tiere/tiere.json", R"({"questions":[{"id":1}]})");
    Bank bank(resources.path(), user.path());
    for (const NullCase& c : cases) {
        EXPECT_EQ(bank.service->load_theme_from_path(std::string("resources/themes/") + c.folder + "/q.json"), c.parses)
            << c.folder;
    }
    EXPECT_EQ(bank.service->get_all_themes_question_count(), 1u) << "none of them holds a question";
}

TEST(QuestionBank, LoadThemeFindsTheFileOrLogsTheFolder) {
    TempFolder user;
    Bank bank(kBank, user.path());
    EXPECT_TRUE(bank.service->load_theme("welt_wissen"));
    EXPECT_EQ(bank.service->current_theme(), "welt_wissen");
    EXPECT_FALSE(bank.service->load_theme("upper"));
    // Logs nothing: the search did find a file, and the error list checked below holds only the
    // message for the folder upper.
    EXPECT_FALSE(bank.service->load_theme("broken")) << "found but does not parse";
    EXPECT_EQ(bank.env.logged().errors(), std::vector<std::string>{"Keine JSON-Datei gefunden in: resources/themes/upper/"});
}

// A folder name, the files placed in it, and the one that the search by candidate names should
// pick.
struct CandidateCase {
    const char* folder;
    std::vector<const char*> files;
    const char* expected;  // file name found, "" for none
};

class CandidateNames : public testing::TestWithParam<CandidateCase> {};

TEST_P(CandidateNames, AreTriedInTheQuestionBanksOrder) {
    const CandidateCase& c = GetParam();
    TempFolder resources, user;
    // The content does not matter for this search, which goes by file name; an empty object is
    // enough.
    for (const char* f : c.files) resources.write(fs::path("resources/themes") / c.folder / f, "{}");
    Bank bank(resources.path(), user.path());
    // An empty expected name stands for "not found" and must stay an empty string, not become the
    // path of the folder.
    const std::string expected = *c.expected ? std::string("resources/themes/") + c.folder + "/" + c.expected : "";
    EXPECT_EQ(bank.service->_try_load_theme_json(c.folder), expected);
}

// The order shown by the cases: the folder name itself, then its words capitalised with spaces
// (tier_welt gives "Tier Welt"), then all upper case, then all lower case. The ending must be
// lower-case .json. The cases need a file system that tells upper from lower case; elsewhere
// TIERE.JSON would answer to tiere.json.
INSTANTIATE_TEST_SUITE_P(
    Files, CandidateNames,
    testing::Values(CandidateCase{"tier_welt", {"tier_welt.json", "Tier Welt.json", "TIER_WELT.json"}, "tier_welt.json"},
                    CandidateCase{"tier_welt", {"Tier Welt.json", "TIER_WELT.json"}, "Tier Welt.json"},
                    CandidateCase{"TierWelt", {"TIERWELT.json", "tierwelt.json"}, "TIERWELT.json"},
                    CandidateCase{"TierWelt", {"tierwelt.json"}, "tierwelt.json"},
                    CandidateCase{"tiere", {"TIERE.JSON", "Tiere.Json"}, ""},
                    CandidateCase{"tiere", {"other.json"}, ""}));

// What a child process reports of the bank it started: the themes found and the questions read.
std::string themes_and_count(const Bank& bank) {
    std::string seen = "themes=";
    // Each name is followed by a comma, the last one too, so one theme reads "themes=tiere," and
    // the expected patterns have to include it.
    for (const auto& t : bank.service->available_themes()) seen += t + ",";
    return seen + " questions=" + std::to_string(bank.service->get_all_themes_question_count());
}

// In a folder without a listing only the candidate names can find the file; the question bank
// is the only reader that tries the upper-case folder name.
TEST(QuestionBankDeathTest, KnownNamesFindTheUpperCaseFileOfAnUnlistableFolder) {
    // The DeathTest ending makes gtest run this suite before the ordinary ones, ahead of tests
    // that might start threads, which matters because the check forks a child process.
    TempFolder resources, user;
    resources.write("resources/themes/tiere/TIERE.json",
                    R"({"questions":[{"id":1,"question":"Wer bellt?","answers":["Hund","Katze","Maus"]}]})");
    // Stays in scope until the child has finished, so the folder cannot be listed while the
    // service scans it.
    testing_support::UnlistableFolder unlistable(resources.path() / "resources/themes/tiere");
    // The child cannot change the parent's variables, so its findings travel as text on standard
    // error and are matched against a pattern. Root may list a folder whatever its permission bits
    // say, hence the drop; if that fails, the other text does not match and the test fails. The
    // empty brackets show that the listing search found nothing, so the question can only have
    // come through a candidate name.
    EXPECT_EXIT(
        {
            if (!testing_support::drop_root()) testing_support::report_and_exit("could not drop root");
            Bank bank(resources.path(), user.path());
            std::string seen = themes_and_count(bank);
            seen += " json_in_folder=[" + bank.service->_find_json_in_folder("resources/themes/tiere/") + "]";
            testing_support::report_and_exit(seen);
        },
        testing::ExitedWithCode(0), "themes=tiere, questions=1 json_in_folder=\\[\\]");
}

TEST(QuestionBankDeathTest, AnUnlistableBaseFolderFallsBackToTheKnownNames) {
    TempFolder resources, user;
    resources.write("resources/themes/gaming/gaming.json", R"({"questions":[{"id":1},{"id":2}]})");
    // A valid theme that is not among the known names. It has to stay out of the result, which
    // shows that the fallback tries a fixed set of names and does not discover folders.
    resources.write("resources/themes/weltall/weltall.json", R"({"questions":[{"id":3}]})");
    testing_support::UnlistableFolder unlistable(resources.path() / "resources/themes");
    // The pattern leaves no room for weltall: "questions" follows directly after "gaming,", and
    // the total is 2 and not 3.
    EXPECT_EXIT(
        {
            if (!testing_support::drop_root()) testing_support::report_and_exit("could not drop root");
            Bank bank(resources.path(), user.path());
            std::string seen = themes_and_count(bank);
            testing_support::report_and_exit(seen);
        },
        testing::ExitedWithCode(0), "themes=gaming, questions=2");
}

// A fractional level is no level: it passes the filter only while all three are active.
TEST(QuestionBank, AFractionalLevelPassesOnlyWithAllThreeLevels) {
    TempFolder resources;
    // Questions 1 and 3 both count as level 2, since 2.0 equals 2, while 2.5 is not cut to 2 the
    // way a fraction in the stored settings is. No theme is stored in this test, so the only
    // folder, being the first, is the active one.
    resources.write("resources/themes/zahlen/zahlen.json",
                    R"({"questions":[{"id":1,"difficulty":2},{"id":2,"difficulty":2.5},{"id":3,"difficulty":2.0},)"
                    R"({"id":4,"difficulty":1}]})");
    struct Case {
        const char* levels;
        std::set<std::string> expected;
    };
    for (const Case& c : {Case{"[2]", {"1", "3"}}, Case{"[2,3]", {"1", "3"}}, Case{"[1,2]", {"1", "3", "4"}},
                          Case{"[3,2,1]", {"1", "2", "3", "4"}}}) {
        TempFolder user;
        user.write("quiz_settings.cfg", quiz_settings(std::string("active_difficulties=") + c.levels + "\n"));
        Bank bank(resources.path(), user.path());
        EXPECT_EQ(ids_of(bank.service->filtered_all_themes()), c.expected) << c.levels;
    }
}

// The scan of the listed folders uses the listing search alone: a listed folder without a
// listing of its own is no theme, even when a candidate name would find its file, as long as
// another folder is a theme.
TEST(QuestionBankDeathTest, TheScanOfListedFoldersTriesNoCandidateNames) {
    TempFolder resources, user;
    resources.write("resources/themes/gaming/gaming.json", R"({"questions":[{"id":1}]})");
    resources.write("resources/themes/tiere/tiere.json", R"({"questions":[{"id":2},{"id":3}]})");
    testing_support::UnlistableFolder unlistable(resources.path() / "resources/themes/tiere");
    // Had the scan tried candidate names for tiere, the total would be 1 + 2 = 3. The candidate
    // part of the text shows that the file was within reach by name all along, so its absence
    // comes from the scan and not from permissions.
    EXPECT_EXIT(
        {
            if (!testing_support::drop_root()) testing_support::report_and_exit("could not drop root");
            Bank bank(resources.path(), user.path());
            std::string seen = themes_and_count(bank);
            seen += " candidate=[" + bank.service->_try_load_theme_json("tiere") + "]";
            testing_support::report_and_exit(seen);
        },
        testing::ExitedWithCode(0), "themes=gaming, questions=1 candidate=\\[resources/themes/tiere/tiere.json\\]");
}

}  // namespace

namespace {

// The ids of the next `count` questions, each answered rightly or wrongly as `right` says.
std::vector<std::string> answer_questions(QuestionManager& bank, int count, const std::function<bool(int)>& right) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) {
        const Json& q = bank.get_next_question();
        // Taken from the record before the answer is recorded, so the list follows the order in
        // which questions were handed out.
        ids.push_back(q.at("id").dump());
        // Recorded before the next question is requested, because a named player's wrong answer is
        // meant to influence the questions that follow.
        bank.record_answer(q, right(i));
    }
    return ids;
}

TEST(QuestionBankLearning, WithoutANamedPlayerTheOrderIsTheShuffledPassesOfBefore) {
    auto order = [](bool named_before) {
        TempFolder user;
        user.write("quiz_settings.cfg", quiz_settings("active_themes=[]\n"));
        Bank bank(kBank, user.path(), 99);
        if (named_before) {
            bank.service->set_learner("Mia");
            // An empty name means nobody is playing; from here on the service must behave as if no
            // name had ever been set.
            bank.service->set_learner("");
        }
        bank.service->begin_game();
        // Thirty questions are three full passes of nine and three questions of a fourth, so the
        // comparison also covers the reshuffles between passes. Every third answer is wrong, which
        // would bring questions back early if a player were named.
        const auto ids = answer_questions(*bank.service, 30, [](int i) { return i % 3 != 0; });
        EXPECT_FALSE(bank.service->learning_memory().find("Mia")) << "nothing is remembered for nobody";
        EXPECT_FALSE(fs::exists(user.path() / "learning_memory.json"));
        return ids;
    };
    TempFolder user;
    user.write("quiz_settings.cfg", quiz_settings("active_themes=[]\n"));
    // The reference: same seed and settings, but no learner, no begin_game and no recorded
    // answers. Equal sequences show that none of these calls shifts the random source when nobody
    // is named.
    Bank plain(kBank, user.path(), 99);
    std::vector<std::string> shuffled;
    for (int i = 0; i < 30; ++i) shuffled.push_back(plain.service->get_next_question().at("id").dump());
    EXPECT_EQ(order(false), shuffled);
    EXPECT_EQ(order(true), shuffled);
}

TEST(QuestionBankLearning, ANamedPlayersWrongAnswerComesBackAndIsRememberedAcrossARestart) {
    TempFolder user;
    user.write("quiz_settings.cfg", quiz_settings("active_themes=[]\n"));
    {
        Bank bank(kBank, user.path(), 3);
        EXPECT_TRUE(bank.service->repeat_wrong_questions()) << "on by default";
        bank.service->set_learner("Mia");
        bank.service->begin_game();
        // Only the first answer is wrong, so only that question has a reason to return early.
        const auto ids = answer_questions(*bank.service, 20, [](int i) { return i != 0; });
        const auto again = std::find(ids.begin() + 1, ids.end(), ids[0]);
        ASSERT_NE(again, ids.end());
        // Counts the questions strictly between the two showings: a return at index 4 gives 4 - 0
        // - 1 = 3, one at index 7 gives 6. In plain passes of nine questions the first could not
        // return before index 9, so the upper limit of 6 can only be met by the learning order.
        const auto between = again - ids.begin() - 1;
        EXPECT_GE(between, 3);
        EXPECT_LE(between, 6);
        bank.service->record_game(420);
    }
    Bank restarted(kBank, user.path(), 3);
    const game::PlayerMemory* mia = restarted.service->learning_memory().find("Mia");
    ASSERT_NE(mia, nullptr);
    // One turn per recorded answer, twenty in all, read back from the disk by a new service.
    EXPECT_EQ(mia->turn, 20);
    ASSERT_EQ(mia->games.size(), 1u);
    EXPECT_EQ(mia->games[0].points, 420);
}

TEST(QuestionBankLearning, TheOptionIsSavedAndSwitchesTheMemorysOrderOff) {
    TempFolder user;
    user.write("quiz_settings.cfg", quiz_settings("active_themes=[]\n"));
    {
        Bank bank(kBank, user.path(), 5);
        bank.service->set_repeat_wrong_questions(false);
        bank.service->_save_settings();
    }
    Bank bank(kBank, user.path(), 5);
    EXPECT_FALSE(bank.service->repeat_wrong_questions());
    bank.service->set_learner("Mia");
    // In the plain passes every question comes once in each nine, wrong or not.
    const auto ids = answer_questions(*bank.service, 9, [](int) { return false; });
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()), kAllIds);
    EXPECT_EQ(bank.service->learning_memory().find("Mia")->turn, 9) << "the answers are still remembered";
}

}  // namespace
