/*
 * Checks the theme checker against small resource trees, some written into a temporary folder and
 * some kept as fixtures. Each test attaches a resource tree to a test loop, lets the checker go
 * through all theme folders and compares the findings and facts of the reports. Probes given to
 * the checker stand in for the audio, skin and screen code, so a test decides what plays, loads or
 * fits. Places matter as much as words: file, line and column are compared with where the fault
 * was put.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/draw/image.h"
#include "platform/io/resource_tree.h"
#include "support/temp_folder.h"
#include "support/test_loop.h"
#include "support/unlistable_folder.h"
#include "themes/theme_checker.h"

using game::CheckFinding;
using game::ThemeChecker;

namespace {

// Decodes only files whose text starts with "GOOD", so a test can make broken pictures.
class MarkerImageLoader final : public platform::ImageLoader {
public:
    platform::ImageRef load(const std::filesystem::path& file) override {
        std::ifstream in(file);
        // The buffer starts as four zero bytes, so a file that is missing or shorter than four
        // bytes cannot match "GOOD".
        std::string head(4, '\0');
        in.read(head.data(), 4);
        if (head != "GOOD") return nullptr;
        auto image = std::make_shared<platform::Image>();
        // The fixed size comes back in the fact "bg.png (8 x 8)".
        image->width = image->height = 8;
        image->rgba.assign(8 * 8 * 4, 255);
        return image;
    }
};

// One question of difficulty 1, which the facts count as "easy 1, medium 0, hard 0".
constexpr const char* kGoodQuestions = R"({"questions": [
{"id": 1, "question": "Wie viele Beine hat ein Hund?", "difficulty": 1,
 "answers": [{"text": "Vier", "correct": true}, {"text": "Zwei", "correct": false}, {"text": "Sechs", "correct": false}]}
]})";

// Builds one temporary tree with a theme full of planted faults, a theme that does not parse, a
// folder without a theme, a hidden folder and a loose file. Tests may add files or set
// question_fits before they call run().
class ThemeCheckerTest : public ::testing::Test {
protected:
    // Every file in "tiere" is either a planted fault with its entry in the expected list below,
    // or a good file that must stay without a finding. A new file here can therefore change the
    // number of findings that test expects.
    void SetUp() override {
        const std::string base = "resources/themes/";
        dir.write(base + "tiere/tiere.json", kGoodQuestions);
        dir.write(base + "tiere/bg.png", "GOOD");
        dir.write(base + "tiere/Block3.png", "broken");
        dir.write(base + "tiere/block1.png", "GOOD");
        dir.write(base + "tiere/music.mp3", "not audio");
        dir.write(base + "tiere/select.mp3", "audio");
        dir.write(base + "tiere/premium_tiere.scene", "{}");
        dir.write(base + "tiere/extra_skin.scene", "{}");
        dir.write(base + "tiere/alt.JSON", "{}");
        dir.write(base + "tiere/more/inner.json", kGoodQuestions);
        dir.write(base + "kaputt/kaputt.json", "{\"questions\": [\n  {\"id\": 1,,}\n]}");
        dir.write(base + "leer/readme.txt", "nothing");
        dir.write(base + ".versteckt/versteckt.json", kGoodQuestions);
        dir.write(base + "lose_datei.json", kGoodQuestions);
        t.loop().attach(std::make_unique<platform::ResourceTree>(dir.path()));
        t.loop().attach<platform::ImageLoader>(std::make_unique<MarkerImageLoader>());
    }

    // Makes a new checker for each call, with probes in a fixed order: does this sound play, what
    // is wrong with this skin, two left empty, and does this question fit. question_fits is read
    // at this moment, so setting it after run() has no effect.
    std::vector<ThemeChecker::FolderReport> run() {
        ThemeChecker checker(t.loop(), {[](const std::filesystem::path& f) { return f.filename() != "music.mp3"; },
                                        [](const std::string& skin) -> std::vector<ThemeChecker::SkinProblem> {
                                            // One skin has a problem and the rest have none. The
                                            // {1} in the text is filled with the value, giving:
                                            // the skin does not load: unknown type "sparkle".
                                            if (!skin.ends_with("premium_tiere.scene")) return {};
                                            return {{CheckFinding::Severity::Error,
                                                     game::CheckText("the skin does not load: {1}",
                                                                     {game::CheckText::value("unknown type \"sparkle\"")})}};
                                        },
                                        {},
                                        {},
                                        question_fits});
        return checker.check_all();
    }

    // Returns a pointer into the given vector, or null for an unknown folder. The reports must
    // therefore be kept in a variable for as long as the pointer is used.
    static const ThemeChecker::FolderReport* folder(const std::vector<ThemeChecker::FolderReport>& reports,
                                                    const std::string& name) {
        auto it = std::find_if(reports.begin(), reports.end(), [&](const auto& r) { return r.folder == name; });
        return it == reports.end() ? nullptr : &*it;
    }

    // Severity and file must match exactly, while the words may stand anywhere in the English
    // message.
    static bool has(const ThemeChecker::FolderReport& r, CheckFinding::Severity severity, const std::string& file,
                    const std::string& words) {
        return std::any_of(r.findings.begin(), r.findings.end(), [&](const CheckFinding& f) {
            return f.severity == severity && f.file == file && f.message.find(words) != std::string::npos;
        });
    }

    // Declared before the loop, so the folder is still there when the loop and its resource tree
    // are destroyed.
    testing_support::TempFolder dir;
    testing_support::TestLoop t;
    // Stands in for the game screen's measuring; unset: lengths are not checked.
    std::function<bool(const std::string&)> question_fits;
};

TEST_F(ThemeCheckerTest, ReportsEveryFolderButHiddenOnes) {
    const auto reports = run();
    // Three are left of what SetUp() writes: the hidden folder is skipped, and lose_datei.json is
    // a file and not a folder.
    EXPECT_EQ(reports.size(), 3u);
    EXPECT_TRUE(folder(reports, "tiere"));
    EXPECT_TRUE(folder(reports, "kaputt"));
    ASSERT_TRUE(folder(reports, "leer"));
    EXPECT_FALSE(folder(reports, ".versteckt"));
    EXPECT_FALSE(folder(reports, "leer")->is_theme);
    EXPECT_TRUE(has(*folder(reports, "leer"), CheckFinding::Severity::Warning, "resources/themes/leer/", "not a theme"));
}

TEST_F(ThemeCheckerTest, FindsBrokenAndMisnamedFilesOfATheme) {
    const auto reports = run();
    const auto* tiere = folder(reports, "tiere");
    ASSERT_TRUE(tiere);
    using S = CheckFinding::Severity;
    const std::string base = "resources/themes/tiere/";
    struct Expected {
        S severity;
        std::string file;
        const char* words;
    };
    // Block3.png is named correctly but does not decode, while block1.png decodes but has a small
    // first letter. The sound and the skin fail through the probes in run(); the other entries are
    // about names and places.
    const Expected expected[] = {
        {S::Error, base + "Block3.png", "does not load"},
        {S::Warning, base + "block1.png", "exactly \"Block1.png\""},
        {S::Error, base + "music.mp3", "does not play"},
        {S::Error, base + "premium_tiere.scene", "unknown type \"sparkle\""},
        {S::Warning, base + "extra_skin.scene", "not used"},
        {S::Warning, base + "alt.JSON", "small letters"},
        {S::Warning, base + "more/", "sub-folders"},
    };
    for (const auto& e : expected) EXPECT_TRUE(has(*tiere, e.severity, e.file, e.words)) << e.file << ": " << e.words;
    // The equal count rules out further findings, so bg.png, select.mp3 and tiere.json are
    // reported as nothing.
    EXPECT_EQ(tiere->findings.size(), std::size(expected));
    // Compares just the beginning of a fact, so text that follows the expected part does not
    // matter.
    const auto fact = [&](const std::string& start) {
        return std::any_of(tiere->facts.begin(), tiere->facts.end(), [&](const game::CheckText& f) {
            return f.in(game::Language::English).starts_with(start);
        });
    };
    EXPECT_TRUE(fact("display name: \"Tiere\""));
    EXPECT_TRUE(fact("question file: resources/themes/tiere/tiere.json"));
    EXPECT_TRUE(fact("questions: 1 (easy 1, medium 0, hard 0)"));
    EXPECT_TRUE(fact("playfield background: bg.png (8 x 8)"));
    EXPECT_TRUE(fact("skin: resources/themes/tiere/premium_tiere.scene"));
    // music.mp3 is listed here as well, although it is also reported as not playing: the fact
    // names the files found.
    EXPECT_TRUE(fact("own sounds: music.mp3, select.mp3"));
}

// Every line the checker writes reads in German too, and every finding says what to do: a
// message written without its catalogue entry would come out in English.
TEST_F(ThemeCheckerTest, EveryFindingAndFactReadsInGermanWithAHint) {
    // Starts with the reports of the temporary tree, whose probes bring findings about sounds and
    // skins, and adds those of three fixture trees checked without probes.
    std::vector<ThemeChecker::FolderReport> reports = run();
    for (const char* fixture : {"checker", "wording", "themes"}) {
        // Each fixture gets a loop of its own, since the checker works on the resource tree
        // attached to the loop it is given.
        testing_support::TestLoop other;
        other.loop().attach(std::make_unique<platform::ResourceTree>(std::filesystem::path(BQ_FIXTURES_DIR) / fixture));
        for (auto& r : ThemeChecker(other.loop(), {}).check_all()) reports.push_back(std::move(r));
    }
    std::size_t findings = 0;
    for (const auto& r : reports) {
        for (const auto& fact : r.facts) EXPECT_TRUE(fact.in_catalogue()) << fact.in(game::Language::English);
        for (const auto& f : r.findings) {
            ++findings;
            EXPECT_TRUE(f.text.in_catalogue()) << f.to_text();
            EXPECT_FALSE(f.text.hint(game::Language::German).empty()) << f.to_text();
            EXPECT_FALSE(f.text.hint(game::Language::English).empty()) << f.to_text();
        }
    }
    // Without this lower limit the loops above would also pass with no findings at all.
    EXPECT_GT(findings, 30u) << "the fixtures hold problems of many kinds";
}

// The checker asks for every question's text as the screen shows it (language marks reduced to
// their words) and warns at the question's place of each one that does not fit.
TEST_F(ThemeCheckerTest, WarnsAtItsPlaceOfEveryQuestionTheScreenCannotShowWhole) {
    dir.write("resources/themes/lang/lang.json", R"({"questions": [
{"id": 1, "question": "Kurz?", "answers": [{"text": "A", "correct": true}, {"text": "B"}, {"text": "C"}]},
{"id": 2, "question": "Was heißt [en:dog] auf Deutsch, und was heißt es in einer sehr langen Frage?",
 "answers": [{"text": "Hund", "correct": true}, {"text": "Katze"}, {"text": "Maus"}]}
]})");
    std::vector<std::string> asked;
    // Has to be set before run(), which copies it into the checker. The limit is 40 bytes: "Kurz?"
    // has 5 and the dog question of the good theme 29, so both fit, while the long question is
    // well above it.
    question_fits = [&](const std::string& text) {
        asked.push_back(text);
        return text.size() < 40;
    };
    const auto reports = run();
    const auto* lang = folder(reports, "lang");
    ASSERT_TRUE(lang);
    // Other findings about this theme are possible and do not matter here, so those about the
    // length are picked out first.
    std::vector<CheckFinding> unfit;
    std::copy_if(lang->findings.begin(), lang->findings.end(), std::back_inserter(unfit),
                 [](const CheckFinding& f) { return f.message.find("does not fit") != std::string::npos; });
    ASSERT_EQ(unfit.size(), 1u);
    const CheckFinding& f = unfit[0];
    EXPECT_EQ(f.severity, CheckFinding::Severity::Warning);
    EXPECT_EQ(f.file, "resources/themes/lang/lang.json");
    EXPECT_EQ(f.line, 3u);
    EXPECT_NE(f.message.find("question 2 (id 2) does not fit above the first answer"), std::string::npos) << f.message;
    // The mark [en:dog] must reach the probe as the plain word dog; measured with its brackets the
    // text would be longer than what the screen shows.
    EXPECT_NE(std::find(asked.begin(), asked.end(), "Was heißt dog auf Deutsch, und was heißt es in einer sehr langen Frage?"),
              asked.end());
    // The good theme's one question is asked too, and fits.
    EXPECT_NE(std::find(asked.begin(), asked.end(), "Wie viele Beine hat ein Hund?"), asked.end());
    EXPECT_FALSE(has(*folder(reports, "tiere"), CheckFinding::Severity::Warning, "resources/themes/tiere/tiere.json", "does not fit"));
}

TEST_F(ThemeCheckerTest, AQuestionFileThatDoesNotParseIsAnErrorWithItsPlace) {
    const auto reports = run();
    const auto* kaputt = folder(reports, "kaputt");
    ASSERT_TRUE(kaputt);
    // The parse error is the single finding: a file that cannot be read gives no further
    // complaints about its questions.
    ASSERT_EQ(kaputt->findings.size(), 1u);
    const auto& f = kaputt->findings[0];
    EXPECT_EQ(f.severity, CheckFinding::Severity::Error);
    EXPECT_EQ(f.file, "resources/themes/kaputt/kaputt.json");
    EXPECT_EQ(f.line, 2u);
    EXPECT_NE(f.message.find("not valid JSON"), std::string::npos);
}

// A folder the theme service finds by the name of its question file, but which has no
// listing, is shown in the theme selector while the question bank never loads it.
TEST(ThemeCheckerDeathTest, AFolderWithoutAListingIsNoHealthyTheme) {
    testing_support::TempFolder dir;
    // A healthy second theme stands beside the one without a listing. Both are written before the
    // folder "zu" is made unlistable.
    dir.write("resources/themes/tiere/tiere.json", kGoodQuestions);
    dir.write("resources/themes/zu/zu.json", R"({"questions": [{"id": 1, "question": "Wer quakt?", "difficulty": 1,
 "answers": [{"text": "Der Frosch", "correct": true}, {"text": "Die Giraffe"}, {"text": "Das Pferd"}]}]})");
    testing_support::UnlistableFolder unlistable(dir.path() / "resources/themes/zu");
    // The block runs in a child process, so dropping root there does not touch the test runner. It
    // is dropped because permissions do not stop root from listing a folder. If that fails, the
    // text written does not match the pattern and the test fails. EXPECT_EXIT compares the child's
    // error output with a regular expression, hence the escaped brackets.
    EXPECT_EXIT(
        {
            if (!testing_support::drop_root()) testing_support::report_and_exit("could not drop root");
            testing_support::TestLoop t;
            t.loop().attach(std::make_unique<platform::ResourceTree>(dir.path()));
            const auto reports = ThemeChecker(t.loop(), {}).check_all();
            std::string seen;
            for (const auto& r : reports) {
                // Narrows the output to the folder "zu" and its fact about questions, so the other
                // theme and other facts cannot change the expected text.
                if (r.folder != "zu") continue;
                seen += std::string("theme=") + (r.is_theme ? "yes" : "no");
                for (const auto& fact : r.facts) {
                    const std::string line = fact.in(game::Language::English);
                    if (line.starts_with("questions:")) seen += " [" + line + "]";
                }
                for (const auto& f : r.findings) seen += " [" + f.to_text() + "]";
            }
            testing_support::report_and_exit(seen);
        },
        testing::ExitedWithCode(0),
        "theme=yes \\[questions: none are ever asked \\(the file holds 1\\)\\] "
        "\\[resources/themes/zu/: error: the folder cannot be listed \\(check its permissions\\): the theme can be "
        "chosen, but none of its questions is ever asked\\]\n");
}

// The fixture holds one question per line: the question with id n is on line n + 1.
class WordingWarnings : public ::testing::Test {
protected:
    // The checker gets no probes, and the tests compare all findings of the fixture, so adding a
    // question there can change the expected total.
    void SetUp() override {
        t.loop().attach(std::make_unique<platform::ResourceTree>(std::filesystem::path(BQ_FIXTURES_DIR) / "wording"));
        reports = ThemeChecker(t.loop(), {}).check_all();
    }

    static std::string line_of(const std::string& folder, std::size_t line) {
        std::ifstream in(std::filesystem::path(BQ_FIXTURES_DIR) / "wording/resources/themes" / folder / (folder + ".json"));
        std::string text;
        for (std::size_t i = 0; i < line && std::getline(in, text); ++i) {
        }
        return text;
    }

    testing_support::TestLoop t;
    std::vector<ThemeChecker::FolderReport> reports;
};

TEST_F(WordingWarnings, EachHintTheCheckerCanSeeIsAWarningAtItsQuestion) {
    // The id serves three purposes: it finds the fixture line, and it is both the number and the
    // id in the message's label, so ids in the fixture have to count up from 1 without gaps.
    struct Case {
        const char* folder;
        std::size_t id;
        const char* anchor;  // the text the warning points at, in the question's line; "" for no warning
        const char* words;
    };
    const Case cases[] = {
        {"raten", 1, "", ""},                                                       // clean
        {"raten", 2, "\"Wie viele Ecken", "the word \"dreieck\" in the question gives away the correct answer \"Drei\""},
        {"raten", 3, "", ""},                                          // a wrong answer shares the word too
        {"raten", 4, "", ""},                                          // "Hände" and "Handschuhe": ä is not a
        {"raten", 5, "", ""},                                          // "eine" in both is grammar
        {"raten", 6, "{\"text\": \"Ein Schmetterling\"", "\"Ein Schmetterling\" is more than half as long again"},
        {"raten", 7, "\"wie viele Beine", "asks the same as question 1 (id 1) in resources/themes/raten/raten.json:2"},
        {"raten", 8, "[{\"text\": \"Sechs\"", "has the same answers as question 1 (id 1) in resources/themes/raten/raten.json:2"},
        {"raten", 9, "{\"text\": \"Er fliegt", "answer \"Er fliegt mit den Vögeln in den Süden\" has 37 characters"},
        {"raten", 10, "", ""},                                         // clean, with four answers
        {"zweit", 1, "\"Welche Farbe", "asks the same as question 10 (id 10) in resources/themes/raten/raten.json:11"},
        {"zweit", 2, "", ""},  // longest, but not by half again
        {"zweit", 3, "", ""},
    };
    using S = CheckFinding::Severity;
    std::size_t expected_warnings = 0;
    for (const Case& c : cases) {
        const auto report = std::find_if(reports.begin(), reports.end(), [&](const auto& r) { return r.folder == c.folder; });
        ASSERT_NE(report, reports.end()) << c.folder;
        const std::string label = "question " + std::to_string(c.id) + " (id " + std::to_string(c.id) + ")";
        // Matches the label at the start of the message. Searching for it anywhere would also
        // catch the warnings of questions 7 and 8, which mention question 1 as the one they
        // repeat.
        std::vector<const CheckFinding*> found;
        for (const auto& f : report->findings) {
            if (f.message.starts_with(label + ":") || f.message.starts_with(label + " ")) found.push_back(&f);
        }
        if (!*c.anchor) {
            // gtest evaluates the streamed text when the check fails, and then found has an entry,
            // so front() is not called on an empty vector.
            EXPECT_TRUE(found.empty()) << c.folder << " " << label << ": " << found.front()->to_text();
            continue;
        }
        ++expected_warnings;
        ASSERT_EQ(found.size(), 1u) << c.folder << " " << label;
        const CheckFinding& f = *found.front();
        const std::string line = line_of(c.folder, c.id + 1);
        EXPECT_EQ(f.severity, S::Warning);
        EXPECT_EQ(f.file, std::string("resources/themes/") + c.folder + "/" + c.folder + ".json");
        EXPECT_EQ(f.line, c.id + 1) << f.to_text();
        // Columns count from 1 and in bytes, as find() counts from 0 in a UTF-8 string. An anchor
        // missing from the line would give npos + 1, which is 0.
        EXPECT_EQ(f.column, line.find(c.anchor) + 1) << f.to_text();
        EXPECT_NE(f.message.find(c.words), std::string::npos) << f.to_text();
    }
    // Besides these, only the share of longest answers of "zweit" (two of its three questions).
    std::size_t total = 0;
    for (const auto& r : reports) total += r.findings.size();
    // Six cases have an anchor, five in "raten" and one in "zweit", so 7 findings are expected in
    // all.
    EXPECT_EQ(total, expected_warnings + 1);
    const auto zweit = std::find_if(reports.begin(), reports.end(), [](const auto& r) { return r.folder == "zweit"; });
    EXPECT_TRUE(std::any_of(zweit->findings.begin(), zweit->findings.end(), [](const CheckFinding& f) {
        return f.line == 1 && f.message.starts_with("the correct answer is the longest button in 66.7 % of the questions");
    }));
}

}  // namespace
