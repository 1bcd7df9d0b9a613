// A teacher's theme picked as one file, as "Eigenes Thema laden" takes it: checked by the
// theme checker, then an own theme folder the services offer, or refused in German with
// nothing left behind. Archives are made at test time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "quiz/question_manager.h"
#include "quiz/theme_folders.h"
#include "support/service_env.h"
#include "support/temp_folder.h"
#include "support/zip_builder.h"
#include "themes/png_header_loader.h"
#include "themes/own_theme_import.h"
#include "themes/theme_manager.h"

namespace {

namespace fs = std::filesystem;
using game::OwnThemeImport;
using testing_support::TempFolder;
using testing_support::ZipBuilder;

// Two questions with one correct answer each, which the checker accepts. The first test later
// counts exactly these 2 questions in the question service, so adding one here changes that number
// too.
const std::string kGoodQuestions = R"({"questions": [
  {"id": 1, "difficulty": 1, "question": "Welcher Planet ist unser Zuhause?",
   "answers": [{"text": "Die Erde", "correct": true}, {"text": "Der Mars", "correct": false}, {"text": "Der Saturn", "correct": false}]},
  {"id": 2, "difficulty": 2, "question": "Welcher Planet hat große Ringe?",
   "answers": [{"text": "Der Mars", "correct": false}, {"text": "Der Saturn", "correct": true}, {"text": "Die Venus", "correct": false}]}
]})";

// The second question has no correct answer: an error of the checker.
const std::string kBrokenQuestions = R"({"questions": [
  {"id": 1, "difficulty": 1, "question": "Welcher Planet ist unser Zuhause?",
   "answers": [{"text": "Die Erde", "correct": true}, {"text": "Der Mars", "correct": false}, {"text": "Der Saturn", "correct": false}]},
  {"id": 2, "difficulty": 2, "question": "Welcher Planet hat große Ringe?",
   "answers": [{"text": "Der Mars", "correct": false}, {"text": "Der Saturn", "correct": false}, {"text": "Die Venus", "correct": false}]}
]})";

// Gives each test an empty temporary user folder and an importer that installs into its "themes"
// sub-folder. Members are built in the order they are declared and destroyed in reverse: user and
// images stand before importer because it is built from the folder's path and a pointer to the
// image loader.
class OwnThemeImportTest : public ::testing::Test {
protected:
    fs::path own() const { return user.path() / "themes"; }
    // Lists whatever lies in the own themes folder, hidden names included, so a half-finished
    // folder left by a refused import would show. A missing folder counts as empty, since
    // directory_iterator would throw on it, and the names are sorted because the iteration order
    // is unspecified.
    std::vector<std::string> own_folders() const {
        std::vector<std::string> names;
        if (!fs::exists(own())) return names;
        for (const auto& entry : fs::directory_iterator(own())) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder user;
    themes_test::PngHeaderLoader images;
    // The second probe is left empty; the three bytes "ID3" get through as music.mp3 in the first
    // test.
    OwnThemeImport importer{BQ_DATA_DIR, user.path() / "themes", OwnThemeImport::Probes{&images, {}}};
};

// Takes one theme through import, a first scan by the services, removal and a second import, while
// the callback records what the importer announces at each change.
TEST_F(OwnThemeImportTest, AZippedThemeFolderBecomesAnOwnThemeTheServicesOffer) {
    std::vector<std::pair<std::string, bool>> told;
    importer.on_changed([&](const std::string& folder, bool present) { told.emplace_back(folder, present); });
    // Besides the theme's two files the archive holds system clutter, which is dropped silently,
    // and a sub-folder "alt", which is dropped with a note.
    const std::string archive = ZipBuilder()
                                    .add("planeten/planeten.json", kGoodQuestions)
                                    .add("planeten/music.mp3", "ID3", ZipBuilder::Method::Stored)
                                    .add("__MACOSX/planeten/._planeten.json", "resource fork")
                                    .add("planeten/.DS_Store", "finder")
                                    .add("planeten/alt/alt.json", "{}")
                                    .bytes();
    const auto outcome = importer.import("Planeten-Thema.zip", archive);
    ASSERT_TRUE(outcome.installed) << (outcome.errors.empty() ? "" : outcome.errors.front());
    // The name comes from the folder inside the archive, not from "Planeten-Thema.zip".
    EXPECT_EQ(outcome.folder, "planeten");
    EXPECT_FALSE(outcome.replaced);
    EXPECT_EQ(own_folders(), std::vector<std::string>{"planeten"});
    EXPECT_TRUE(fs::exists(own() / "planeten" / "planeten.json"));
    EXPECT_TRUE(fs::exists(own() / "planeten" / "music.mp3"));
    EXPECT_FALSE(fs::exists(own() / "planeten" / ".DS_Store"));
    EXPECT_FALSE(fs::exists(own() / "planeten" / "alt"));
    // One note for three left-out entries: the sub-folder is mentioned, the clutter is not. The
    // assertion also guards the access to notes[0] below.
    ASSERT_EQ(outcome.notes.size(), 1u);
    EXPECT_NE(outcome.notes[0].find("„alt“"), std::string::npos) << outcome.notes[0];
    EXPECT_EQ(told, (std::vector<std::pair<std::string, bool>>{{"planeten", true}}));

    // The running services take it in without a restart, and let it go again.
    TempFolder data_user;
    testing_support::ServiceEnv env(BQ_DATA_DIR, data_user.path());
    // The own folder has to be mounted before the services are added, so that their first scan
    // already counts the imported theme.
    env.tree().mount(game::ThemeFolders::OWN_PATH, own());
    auto& questions = env.root().add_child<game::QuestionManager>();
    auto& themes = env.root().add_child<game::ThemeManager>();
    // This count includes "planeten", which is why removing it gives shipped - 1 and importing it
    // again gives shipped.
    const std::size_t shipped = themes.get_all_themes().size();
    ASSERT_TRUE(importer.remove("planeten"));
    // The importer changes the folders on disk and knows neither service, so both have to be told
    // to scan again.
    themes.rescan_themes();
    questions.rescan_themes();
    EXPECT_EQ(themes.get_all_themes().size(), shipped - 1);
    EXPECT_EQ(told.back(), (std::pair<std::string, bool>{"planeten", false}));
    ASSERT_TRUE(importer.import("planeten.zip", archive).installed);
    themes.rescan_themes("user/themes/planeten/");
    questions.rescan_themes();
    ASSERT_EQ(themes.get_all_themes().size(), shipped);
    // The own theme comes last in the list, and its display name is the folder name with a capital
    // letter.
    EXPECT_EQ(themes.get_all_themes().back()->theme_name, "Planeten");
    questions.set_active_themes({"planeten"});
    EXPECT_EQ(questions.get_question_count(), 2u);
}

// The file name without its extension names both the folder and the question file in it:
// "Sterne.json" becomes Sterne/Sterne.json.
TEST_F(OwnThemeImportTest, AQuestionFileAloneIsAThemeNamedAfterIt) {
    const auto outcome = importer.import("Sterne.json", kGoodQuestions);
    ASSERT_TRUE(outcome.installed);
    EXPECT_EQ(outcome.folder, "Sterne");
    EXPECT_TRUE(fs::exists(own() / "Sterne" / "Sterne.json"));
    // Loaded again it replaces the first.
    EXPECT_TRUE(importer.import("Sterne.json", kGoodQuestions).replaced);
    EXPECT_EQ(own_folders(), std::vector<std::string>{"Sterne"});
}

// With no folder inside the archive, "Mond.zip" gives the name "Mond". The outcome carries that
// name even though the import is refused: the one byte of bg.png is too short for the 24-byte
// header the image loader reads.
TEST_F(OwnThemeImportTest, ArchiveFilesAtTheTopMakeAFolderNamedAfterTheArchive) {
    const auto outcome = importer.import("Mond.zip", ZipBuilder().add("fragen.json", kGoodQuestions).add("bg.png", "x").bytes());
    EXPECT_EQ(outcome.folder, "Mond");
    // The picture does not decode: the checker's error in German, with its hint; nothing stays.
    EXPECT_FALSE(outcome.installed);
    EXPECT_TRUE(own_folders().empty());
}

// An error reads as one text: the file's place, "Fehler:" with the problem, then a new line with
// "Tipp:". The file is searched for as a part of the text, so whatever path stands before it does
// not matter.
TEST_F(OwnThemeImportTest, WhatTheCheckerFindsComesBackInGermanAndNothingIsKept) {
    const auto outcome = importer.import("planeten.zip", ZipBuilder().add("planeten/planeten.json", kBrokenQuestions).bytes());
    EXPECT_FALSE(outcome.installed);
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_NE(outcome.errors[0].find("planeten/planeten.json:"), std::string::npos) << outcome.errors[0];
    EXPECT_NE(outcome.errors[0].find("Fehler: Frage 2 (id 2) hat keine richtige Antwort"), std::string::npos) << outcome.errors[0];
    EXPECT_NE(outcome.errors[0].find("\nTipp: "), std::string::npos);
    EXPECT_TRUE(own_folders().empty());
}

TEST_F(OwnThemeImportTest, FilesThatAreNoThemeAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        std::string name;
        std::string bytes;
        std::string says;
    };
    // Each case fails for a different reason. "../../evil.json" unpacked in a folder below
    // "themes" would land directly in the user folder, where the last check looks for it. The cut
    // at 60 bytes keeps the 30-byte ZIP entry header, the 8-character name and 22 bytes of data,
    // but loses the directory at the archive's end.
    const Case cases[] = {
        {"a picture", "katze.png", "\x89PNG", "weder eine Fragedatei"},
        {"a path out of the folder", "böse.zip", ZipBuilder().add("../../evil.json", kGoodQuestions).bytes(), "hinaus"},
        {"a damaged archive", "kaputt.zip", ZipBuilder().add("a/a.json", kGoodQuestions).bytes().substr(0, 60), "kein ZIP-Archiv"},
        {"an archive without a question file", "bilder.zip", ZipBuilder().add("bilder/bg.png", "x").bytes(), "keine Fragedatei"},
        {"a question file with a straight quote inside", "q.json", R"({"questions": [{"question": "Was heißt "Hund"?"}]})",
         "Anführungszeichen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto outcome = importer.import(c.name, c.bytes);
        EXPECT_FALSE(outcome.installed);
        ASSERT_FALSE(outcome.errors.empty());
        EXPECT_NE(outcome.errors[0].find(c.says), std::string::npos) << outcome.errors[0];
    }
    // The cases share one user folder, so a single look after the loop finds what any of them left
    // behind.
    EXPECT_TRUE(own_folders().empty());
    EXPECT_FALSE(fs::exists(user.path() / "evil.json"));
}

TEST_F(OwnThemeImportTest, RemovesOnlyAnOwnThemeFolder) {
    ASSERT_TRUE(importer.import("Sterne.json", kGoodQuestions).installed);
    user.write("keep.txt", "bleibt");
    // The first four names lead to the user folder or to the themes folder itself, so deleting by
    // them would take far more than one theme; keep.txt would be lost with "..". The others are an
    // unknown name and one with a leading dot.
    for (const char* name : {"..", ".", "", "../themes", "gibtsnicht", ".neu-Sterne"}) EXPECT_FALSE(importer.remove(name)) << name;
    EXPECT_TRUE(importer.remove("Sterne"));
    EXPECT_TRUE(own_folders().empty());
    EXPECT_TRUE(fs::exists(user.path() / "keep.txt"));
}

}  // namespace
