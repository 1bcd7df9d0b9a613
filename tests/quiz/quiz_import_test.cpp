/*
 * Checks the way from the bytes of a foreign quiz file to a question file of the game.
 * QuizFileText turns the bytes into UTF-8, QuizImport picks the format, the GIFT, Aiken or CSV
 * reader fills an ImportedQuiz, and question_file writes that as JSON, which QuestionFileChecker
 * then checks. An ImportedQuiz carries the accepted questions, the rejections and the notes, with
 * line numbers of the source file. The reader tests hand their text straight to one reader and
 * compare the outcome through expect_quiz.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/json.h"
#include "quiz/aiken_quiz_reader.h"
#include "quiz/csv_quiz_reader.h"
#include "quiz/gift_quiz_reader.h"
#include "quiz/question_file_checker.h"
#include "quiz/quiz_file_text.h"
#include "quiz/quiz_import.h"

namespace {

using game::ImportedQuiz;
using game::Language;
using game::QuizFileText;
using game::QuizImport;

// One question as a test expects it: its line, text, answers and which one is correct.
struct Expected {
    // Counted from 1: the line where the question begins, also when it spans several.
    std::size_t line;
    std::string text;
    std::vector<std::string> answers;
    std::size_t correct;
};

// A rejection as a test expects it: its line and words of its German reason.
struct Refused {
    std::size_t line;
    std::string words;
};

// Both lists have to match in order as well as in content. The ASSERT lines return on a size
// mismatch, so the loops do not index past the end of the shorter list.
void expect_quiz(const ImportedQuiz& quiz, const std::vector<Expected>& questions, const std::vector<Refused>& refused) {
    ASSERT_EQ(quiz.questions.size(), questions.size());
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const auto& q = quiz.questions[i];
        EXPECT_EQ(q.line, questions[i].line) << q.text;
        EXPECT_EQ(q.text, questions[i].text);
        EXPECT_EQ(q.answers, questions[i].answers) << q.text;
        EXPECT_EQ(q.correct, questions[i].correct) << q.text;
    }
    ASSERT_EQ(quiz.rejections.size(), refused.size());
    for (std::size_t i = 0; i < refused.size(); ++i) {
        const auto& r = quiz.rejections[i];
        const std::string german = r.reason.in(Language::German);
        EXPECT_EQ(r.line, refused[i].line) << german;
        EXPECT_NE(german.find(refused[i].words), std::string::npos) << german;
        EXPECT_TRUE(r.reason.in_catalogue()) << r.reason.in(Language::English);
    }
}

TEST(GiftQuizReader, TakesMultipleChoiceAndNamesEveryOtherKindWithItsLine) {
    const char* file =
        "// Kommentar\n"
        "$CATEGORY: tiere\n"
        "\n"
        "::Spinne:: Wie viele Beine hat eine Spinne? {\n"   // 4
        "  ~Sechs#Das sind Insekten.\n"
        "  =Acht\n"
        "  ~Vier\n"
        "}\n"
        "\n"
        "[html]Was ist <b>gr&ouml;&szlig;er</b> &amp; schwerer? {=Ein Wal ~Eine Maus ~Ein Hund}\n"  // 10
        "\n"
        "Der Mond {=kreist ~fällt ~springt} um die Erde.\n"  // 12
        "\n"
        "Was kostet 1\\=1 \\{Klammer\\}? {~%100%Nichts ~%0%Viel ~Wenig}\n"  // 14
        "\n"
        "Die Sonne ist ein Stern. {TRUE}\n"  // 16
        "\n"
        "Wie heißt die Hauptstadt? {=Berlin =berlin}\n"  // 18
        "\n"
        "Ordne zu. {=Hund -> bellt =Katze -> miaut}\n"  // 20
        "\n"
        "Wie alt? {#12:2}\n"  // 22
        "\n"
        "Erzähle. {}\n"  // 24
        "\n"
        "Zwei richtige? {=A =B ~C}\n"  // 26
        "\n"
        "Nur zwei? {=Ja ~Nein}\n"  // 28
        "\n"
        "Keine Klammern hier\n";  // 30
    expect_quiz(game::GiftQuizReader::read(file),
                {{4, "Wie viele Beine hat eine Spinne?", {"Sechs", "Acht", "Vier"}, 1},
                 {10, "Was ist größer & schwerer?", {"Ein Wal", "Eine Maus", "Ein Hund"}, 0},
                 {12, "Der Mond _____ um die Erde.", {"kreist", "fällt", "springt"}, 0},
                 {14, "Was kostet 1=1 {Klammer}?", {"Nichts", "Viel", "Wenig"}, 0}},
                {{16, "Wahr-falsch-Frage"},
                 {18, "Kurzantwortfrage"},
                 {20, "Zuordnungsfrage"},
                 {22, "mit einer Zahl"},
                 {24, "Freitextfrage"},
                 {26, "2 Antworten sind als richtig"},
                 {28, "2 Antworten: das Spiel braucht mindestens drei"},
                 {30, "keine Antworten in { }"}});
}

TEST(AikenQuizReader, TakesEachQuestionWithItsAnswerLetterAndNamesWhatIsMissing) {
    // The ANSWER line on 25 has no question before it, and the next question follows without a
    // blank line. That one runs over two lines that are joined with a space, and the text ends
    // without a line break.
    const char* file =
        "Welcher Planet ist unser Zuhause?\n"  // 1
        "A. Die Erde\n"
        "B. Der Mars\n"
        "C) Der Saturn\n"
        "ANSWER: A\n"
        "\n"
        "Ohne Antwortzeile?\n"  // 7
        "A. Eins\n"
        "B. Zwei\n"
        "C. Drei\n"
        "\n"
        "Falscher Buchstabe?\n"  // 12
        "A. Eins\n"
        "B. Zwei\n"
        "C. Drei\n"
        "ANSWER: D\n"
        "\n"
        "Nur zwei?\n"  // 18
        "A. Ja\n"
        "B. Nein\n"
        "answer: B\n"
        "\n"
        "Eine Frage ohne Antworten\n"  // 23
        "\n"
        "ANSWER: B\n"  // 25
        "Wie viele Beine\n"  // 26
        "hat eine Spinne?\n"
        "A. Sechs\n"
        "B. Acht\n"
        "C. Vier\n"
        "ANSWER: B";
    expect_quiz(game::AikenQuizReader::read(file),
                {{1, "Welcher Planet ist unser Zuhause?", {"Die Erde", "Der Mars", "Der Saturn"}, 0},
                 {26, "Wie viele Beine hat eine Spinne?", {"Sechs", "Acht", "Vier"}, 1}},
                {{7, "keine Zeile „ANSWER: …“"},
                 {12, "„ANSWER: D“ nennt keine Antwort"},
                 {18, "2 Antworten"},
                 {23, "keine Auswahlfrage"},
                 {25, "ohne Frage davor"}});
}

TEST(CsvQuizReader, ReadsTheTemplateWithEitherSeparatorQuotesAndLevels) {
    const char* semicolons =
        "Frage;Richtig;Falsch 1;Falsch 2;Falsch 3;Schwierigkeit\n"
        "Welcher Planet ist unser Zuhause?;Die Erde;Der Mars;Der Saturn;;1\n"  // 2
        "\"Was heißt \"\"Hund\"\"\n auf Englisch?\";\"dog; the\";cat;mouse;bird;schwer\n"  // 3, over two lines
        "\n"
        ";;;;;\n"
        "Ohne richtige?;;A;B;C;2\n"  // 7
        "Zu wenig?;Ja;Nein;;;2\n"  // 8
        ";Ja;Nein;Doch;;1\n"  // 9
        "Seltsame Stufe?;A;B;C;;sehr schwer\n";  // 10
    const auto quiz = game::CsvQuizReader::read(semicolons);
    expect_quiz(quiz,
                {{2, "Welcher Planet ist unser Zuhause?", {"Die Erde", "Der Mars", "Der Saturn"}, 0},
                 {3, "Was heißt \"Hund\" auf Englisch?", {"dog; the", "cat", "mouse", "bird"}, 0},
                 {10, "Seltsame Stufe?", {"A", "B", "C"}, 0}},
                {{7, "keine Antwort ist als richtig"}, {8, "2 Antworten"}, {9, "die Frage hat keinen Text"}});
    EXPECT_EQ(quiz.questions[0].difficulty, 1);
    EXPECT_EQ(quiz.questions[1].difficulty, 3);
    // A level that is not understood costs no question: it stays 0 and a note names its line.
    EXPECT_EQ(quiz.questions[2].difficulty, 0);
    ASSERT_EQ(quiz.notes.size(), 1u);
    EXPECT_EQ(quiz.notes[0].line, 10u);

    // Commas, the columns in another order, and a level column missing.
    const auto commas = game::CsvQuizReader::read("Richtig,Frage,Falsch 1,Falsch 2\nAcht,\"Beine, Spinne?\",Sechs,Vier\n");
    // The header decides which column holds what: Richtig comes before Frage here, and the correct
    // answer still stands at index 0.
    expect_quiz(commas, {{2, "Beine, Spinne?", {"Acht", "Sechs", "Vier"}, 0}}, {});
    // Without a header row the columns stand in the template's order.
    const auto bare = game::CsvQuizReader::read("Wie viele?;Drei;Zwei;Eins;;2");
    // The empty fifth column gives no answer but keeps its place, so the 2 after it is read as the
    // level.
    expect_quiz(bare, {{1, "Wie viele?", {"Drei", "Zwei", "Eins"}, 0}}, {});
    EXPECT_EQ(bare.questions[0].difficulty, 2);
}

TEST(QuizFileText, ValidUtf8StaysAndAnythingElseIsReadAsWindows1252) {
    struct Case {
        std::string bytes;
        std::string text;
        QuizFileText::Encoding encoding;
    };
    using E = QuizFileText::Encoding;
    // One invalid sequence turns the whole text to Windows-1252, so the bytes C0 AF become À and
    // ¯, two characters. 81 has no character there and becomes U+FFFD. CR LF and a lone CR both
    // end up as one line feed, and a byte order mark is removed. The UTF-16 text holds zero bytes,
    // so its length 6 is given; otherwise the string would end at the first one.
    const Case cases[] = {
        {"Gr\xC3\xBC\xC3\x9F" "e\r\nzwei", "Grüße\nzwei", E::Utf8},
        {"\xEF\xBB\xBF" "Frage", "Frage", E::Utf8},
        {"Gr\xFC\xDF" "e \x80 \x84Hund\x93\r", "Grüße € „Hund“\n", E::Windows1252},
        {"\x81", "\xEF\xBF\xBD", E::Windows1252},
        {"\xC0\xAF", "\xC3\x80\xC2\xAF", E::Windows1252},          // an overlong "/" is no UTF-8
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC", E::Windows1252},  // nor is a surrogate
        {std::string("\xFF\xFE" "F\0r\0", 6), "", E::Utf16},
    };
    for (const auto& c : cases) {
        const auto decoded = QuizFileText::decode(c.bytes);
        EXPECT_EQ(decoded.text, c.text) << c.bytes;
        EXPECT_EQ(decoded.encoding, c.encoding) << c.bytes;
        EXPECT_TRUE(QuizFileText::is_utf8(decoded.text));
    }
    // A control character counts as a space, so it parts the word, and runs of spacing shrink to
    // one.
    EXPECT_EQ(QuizFileText::clean("  zwei\t Leer\x01zeichen \n"), "zwei Leer zeichen");
}

TEST(QuizImport, TellsTheFormatByTheFileEndingOrElseByTheContent) {
    using F = QuizImport::Format;
    EXPECT_EQ(QuizImport::detect("quiz.GIFT", ""), F::Gift);
    EXPECT_EQ(QuizImport::detect("quiz.csv", "Frage {=a ~b ~c}"), F::Csv) << "the ending wins";
    EXPECT_EQ(QuizImport::detect("quiz.aiken", ""), F::Aiken);
    EXPECT_EQ(QuizImport::detect("quiz.txt", "Frage?\nA. a\nB. b\nANSWER: A\n"), F::Aiken);
    EXPECT_EQ(QuizImport::detect("quiz.txt", "Frage? {=a ~b ~c}"), F::Gift);
    EXPECT_EQ(QuizImport::detect("quiz.txt", "Frage;Richtig;Falsch 1\n"), F::Csv);
    // Braces alone do not make a GIFT file; without an = or ~ answer in them no format is
    // recognised.
    EXPECT_EQ(QuizImport::detect("quiz.txt", "nur Text { ohne Antworten }"), std::nullopt);
    EXPECT_EQ(QuizImport::format_named("Aiken"), F::Aiken);
    EXPECT_EQ(QuizImport::format_named("moodle"), std::nullopt);
}

// What the importer writes is a question file the checker finds no error in, holding the
// questions as they were read.
TEST(QuizImport, WritesAQuestionFileWithoutACheckerErrorThatHoldsWhatWasRead) {
    // The quotes must survive being written as JSON and the GIFT escapes must be gone, while the
    // language mark [en:dog] passes unchanged.
    const std::string gift = "Er sagte \"Hallo\" \\{ und \\} ? {=Ja ~Nein ~Vielleicht}\n\nDer [en:dog] bellt. {=laut ~leise ~gar nicht}\n";
    const auto quiz = QuizImport::read(QuizImport::Format::Gift, gift);
    ASSERT_EQ(quiz.questions.size(), 2u);
    const std::string file = QuizImport::question_file(quiz);
    const auto checked = game::QuestionFileChecker::check("imported.json", file);
    ASSERT_TRUE(checked.parsed) << file;
    for (const auto& f : checked.findings) {
        EXPECT_NE(f.severity, game::CheckFinding::Severity::Error) << f.to_text();
    }
    const platform::Json parsed = platform::parse_json(file);
    const auto& first = parsed["questions"][0];
    EXPECT_EQ(first["id"], 1);
    EXPECT_EQ(first["difficulty"], 1) << "a question without a level is written as easy";
    EXPECT_EQ(first["question"], "Er sagte \"Hallo\" { und } ?");
    EXPECT_EQ(first["answers"][0]["text"], "Ja");
    EXPECT_EQ(first["answers"][0]["correct"], true);
    EXPECT_EQ(first["answers"][2]["correct"], false);
    EXPECT_EQ(parsed["questions"][1]["question"], "Der [en:dog] bellt.");

    const auto utf16 = QuizImport::read(QuizImport::Format::Csv, std::string("\xFF\xFE" "F\0", 4));
    ASSERT_EQ(utf16.rejections.size(), 1u);
    EXPECT_EQ(utf16.rejections[0].line, 0u);
    EXPECT_TRUE(utf16.questions.empty());
}

}  // namespace
