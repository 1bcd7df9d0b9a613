/*
 * Pins down how CheckText picks a language from environment variables, fills numbered parts into a
 * message and reads it in English or German, and how QuestionFileChecker uses it to word JSON
 * syntax mistakes. One message object answers for both languages through in(), with the English
 * template serving as the catalogue entry to look up. The last test feeds broken texts to check()
 * and reads the same finding twice, as German through its text and as English through its message.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "quiz/check_text.h"
#include "quiz/question_file_checker.h"

namespace {

using game::CheckText;
using game::Language;

TEST(CheckText, TheFirstSetLanguageVariableDecidesAndOnlyGermanIsGerman) {
    struct Case {
        std::map<std::string, std::string> variables;
        Language expected;
    };
    // An empty variable counts as not set: with LANGUAGE "" and LC_ALL "de_CH.UTF-8" the result is
    // German. A set one decides even if it names neither language, so LC_ALL "C" gives English
    // although LANG is German.
    const Case cases[] = {
        {{}, Language::English},
        {{{"LANG", "de_DE.UTF-8"}}, Language::German},
        {{{"LANG", "de_AT"}}, Language::German},
        {{{"LANGUAGE", "de:en"}, {"LANG", "C"}}, Language::German},
        {{{"LANGUAGE", "en"}, {"LANG", "de_DE.UTF-8"}}, Language::English},
        {{{"LANGUAGE", ""}, {"LC_ALL", "de_CH.UTF-8"}}, Language::German},
        {{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, Language::English},
        {{{"LC_MESSAGES", "de_DE"}, {"LANG", "en_GB"}}, Language::German},
        {{{"LANG", "fr_FR"}}, Language::English},
    };
    for (const auto& c : cases) {
        // Stands in for getenv: null means not set. The pointer leads into the strings of
        // c.variables, which outlive the call.
        const auto read = [&](const char* name) -> const char* {
            const auto it = c.variables.find(name);
            return it == c.variables.end() ? nullptr : it->second.c_str();
        };
        std::string said;
        for (const auto& [k, v] : c.variables) said += k + "=" + v + " ";
        EXPECT_EQ(CheckText::language_of(read), c.expected) << said;
    }
}

TEST(CheckText, PartsAreFilledInEachLanguageAndValuesStayAsTheyAre) {
    // The value "{1}" looks like a placeholder on purpose: it must come out unchanged, so
    // filled-in text may not be scanned for placeholders again. The label is itself a message, and
    // is translated as a part of the next one ("question 3" becomes "Frage 3").
    const CheckText label("question {1} (id {2})", {CheckText::value(3), CheckText::value("{1}")});
    const CheckText message("{1} has no correct answer: every answer would count as wrong", {label});
    EXPECT_EQ(message.in(Language::English), "question 3 (id {1}) has no correct answer: every answer would count as wrong");
    EXPECT_EQ(message.in(Language::German), "Frage 3 (id {1}) hat keine richtige Antwort: jede Antwort würde als falsch gewertet");
    EXPECT_EQ(message.hint(Language::German), "Kennzeichnen Sie genau eine Antwort mit \"correct\": true.");
    EXPECT_TRUE(message.in_catalogue());
    const CheckText unknown("something new {1}", {CheckText::value("x")});
    EXPECT_EQ(unknown.in(Language::German), "something new x") << "a message missing from the catalogue reads in English";
    EXPECT_FALSE(unknown.in_catalogue());
    EXPECT_FALSE(CheckText("{1} has no \"id\"", {unknown}).in_catalogue()) << "a part missing counts too";
}

// Each mistake people make when they write the question file by hand is named in words, with
// the line where the parser stopped.
TEST(CheckText, JsonMistakesAreNamedInWordsWithTheirLine) {
    struct Case {
        const char* text;
        std::size_t line;
        const char* german;
    };
    const Case cases[] = {
        {"{\"questions\": [\n{\"question\": \"Was ist ein \"Hund\"?\"}]}", 2, "Anführungszeichen im Text"},
        {"{\"questions\": [\n{\"question\": \"Er sagte \"Hallo\" \"}]}", 2, "Anführungszeichen im Text"},
        {"{\"questions\": [\n{\"id\": 1}\n{\"id\": 2}]}", 3, "fehlt ein Komma"},
        {"{\"questions\": [{\"id\": 1,\n \"question\": \"a\"\n \"answers\": []}]}", 3, "fehlt ein Komma"},
        {"{\"questions\": [\n{\"id\": 1},\n]}", 3, "ein Komma zu viel"},
        {"{\"questions\": [\n{\"id\": 1}", 2, "endet, bevor alle Klammern"},
        {"", 1, "endet, bevor alle Klammern"},
        {"{\"questions\": [\n{'id': 1}]}", 2, "gerade doppelte Anführungszeichen"},
        {"{\"questions\": [\n{\"question\": \xE2\x80\x9EHund\xE2\x80\x9C}]}", 2, "gerade doppelte Anführungszeichen"},
        {"{\"questions\": [\n{\"question\": \"Zeile\neins\"}]}", 2, "über das Ende seiner Zeile"},
        {"{\"questions\": [\n{\"question\": \"Gr\xFC\xDF" "e\"}]}", 2, "nicht als UTF-8 gespeichert"},
        {"{\"questions\": [\n{\"id\": 1}]} x", 2, "nach der letzten schließenden Klammer"},
        {"{\"questions\": [\n{\"id\": 1 2}]}", 2, "fehlt ein Komma"},
    };
    for (const auto& c : cases) {
        const auto result = game::QuestionFileChecker::check("q.json", c.text);
        ASSERT_EQ(result.findings.size(), 1u) << c.text;
        const auto& f = result.findings.front();
        EXPECT_FALSE(result.parsed);
        EXPECT_EQ(f.line, c.line) << c.text;
        const std::string german = f.text.in(Language::German);
        EXPECT_NE(german.find(c.german), std::string::npos) << c.text << "\n" << german;
        EXPECT_NE(german.find("Zeile " + std::to_string(c.line)), std::string::npos) << german;
        EXPECT_NE(f.message.find("not valid JSON in line"), std::string::npos) << f.message;
        EXPECT_FALSE(f.text.hint(Language::German).empty()) << german;
    }
}

}  // namespace
