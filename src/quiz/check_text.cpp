/*
 * Holds the messages in English and German and renders them with their parts filled in. A
 * CheckText is a small tree: a pattern with numbered places and, for each place, another
 * CheckText, down to plain values that are never translated. The English pattern is also the key
 * by which in() finds the German form and hint() the advice. Since the language is chosen only
 * when rendering, one message object can be shown in both. A pattern without an entry still
 * renders, but in English and without a hint; in_catalogue() makes such a gap visible.
 */
#include "quiz/check_text.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace game {

namespace {

// One message of the catalogue: the English pattern, which names the entry, its German form,
// and the hint in both languages ("" where the message needs none).
struct Entry {
    // This wording is the lookup key and is compared byte for byte. Changing it here means
    // changing it wherever a CheckText is made with it; otherwise the message loses its German
    // form and its hint without any error.
    std::string_view english;
    // Uses the same place numbers as the English pattern. Places are filled by number, not by
    // order, so a translation may move "{2}" ahead of "{1}", but a number left out drops that part
    // from the German text.
    std::string_view german;
    // Hints are returned as they stand, without filling in places, so a "{1}" here would reach the
    // reader literally. Braces that show JSON need no special care for the same reason.
    std::string_view hint_english;
    // Chosen by language alone: if this is empty while the English hint is not, German readers get
    // no hint rather than the English one.
    std::string_view hint_german;
};

// Shared by the three entries about an answer that lacks its text, is plain text or is of another
// kind, so their advice stays the same.
constexpr std::string_view kAnswerObjectEn = "Write it as {\"text\": \"…\", \"correct\": false}.";
// The names and quotes inside the braces stay as in the English form, because the reader is to
// type them into the JSON file; only the sentence around them is translated.
constexpr std::string_view kAnswerObjectDe = "Schreiben Sie sie als {\"text\": \"…\", \"correct\": false}.";
// Shared by the entries for a wrong top level and for a missing "questions" list, which are both
// mended in the same way.
constexpr std::string_view kTopLevelEn = "Begin the file with { \"questions\": [ and end it with ] }.";
constexpr std::string_view kTopLevelDe = "Beginnen Sie die Datei mit { \"questions\": [ und beenden Sie sie mit ] }.";

// The array takes its size from the entries, so a new one needs no count, but each must be written
// as Entry{...} for the type to be deduced. Short entries serve as parts of longer ones: "{1}:
// answer {2}" with "question {1}" for its first place gives "question 3: answer 2" or "Frage 3:
// Antwort 2". Even the decimal mark is a pattern: parts 37 and 5 give "37.5 %" in English and
// "37,5 %" in German.
constexpr std::array kCatalogue = {
    // Parts of messages.
    Entry{"\"{1}\"", "„{1}“", "", ""},
    Entry{"{1}.{2} %", "{1},{2} %", "", ""},
    Entry{"question {1}", "Frage {1}", "", ""},
    Entry{"question {1} (id {2})", "Frage {1} (id {2})", "", ""},
    Entry{"{1}: answer {2}", "{1}: Antwort {2}", "", ""},
    Entry{"{1} in {2}", "{1} in {2}", "", ""},
    Entry{"{1} in {2}:{3}", "{1} in {2}:{3}", "", ""},
    Entry{"error", "Fehler", "", ""},
    Entry{"warning", "Warnung", "", ""},
    Entry{"hint", "Tipp", "", ""},

    // The question file as JSON.
    Entry{"not valid JSON in line {1}: a straight quote \" inside a text ends the text too early",
          "kein gültiges JSON in Zeile {1}: Anführungszeichen im Text beenden den Text zu früh",
          "Inside a text write „…“ or \\\" instead of \".", "Schreiben Sie im Text „…“ oder \\\" statt \"."},
    Entry{"not valid JSON in line {1}: a comma is missing before this place",
          "kein gültiges JSON in Zeile {1}: vor dieser Stelle fehlt ein Komma",
          "Put a comma after the entry before it.", "Setzen Sie nach dem Eintrag davor ein Komma."},
    Entry{"not valid JSON in line {1}: a comma too many before a closing bracket",
          "kein gültiges JSON in Zeile {1}: vor einer schließenden Klammer steht ein Komma zu viel",
          "Remove the comma after the last entry.", "Löschen Sie das Komma nach dem letzten Eintrag."},
    Entry{"not valid JSON in line {1}: the file ends before every bracket is closed",
          "kein gültiges JSON in Zeile {1}: die Datei endet, bevor alle Klammern geschlossen sind",
          "Close every { with } and every [ with ].", "Schließen Sie jede { mit } und jede [ mit ]."},
    Entry{"not valid JSON in line {1}: something follows the last closing bracket",
          "kein gültiges JSON in Zeile {1}: nach der letzten schließenden Klammer steht noch etwas",
          "Delete what follows the } that closes the file.", "Löschen Sie, was nach der } steht, die die Datei schließt."},
    Entry{"not valid JSON in line {1}: names and texts need straight double quotes \"",
          "kein gültiges JSON in Zeile {1}: Namen und Texte brauchen gerade doppelte Anführungszeichen \"",
          "Write \"…\" around names and texts, not '…' or „…“.",
          "Schreiben Sie \"…\" um Namen und Texte, nicht '…' oder „…“."},
    Entry{"not valid JSON in line {1}: a text runs over the end of its line",
          "kein gültiges JSON in Zeile {1}: ein Text geht über das Ende seiner Zeile hinaus",
          "Close the text with \" on the same line.", "Schließen Sie den Text mit \" in derselben Zeile."},
    Entry{"not valid JSON in line {1}: the file is not saved as UTF-8",
          "kein gültiges JSON in Zeile {1}: die Datei ist nicht als UTF-8 gespeichert",
          "Save the file again with the encoding UTF-8.",
          "Speichern Sie die Datei noch einmal mit der Zeichenkodierung UTF-8."},
    Entry{"not valid JSON in line {1}: {2}", "kein gültiges JSON in Zeile {1}: {2}",
          "Look for a missing comma, bracket or quote just before this place.",
          "Suchen Sie kurz vor dieser Stelle nach einem fehlenden Komma, einer Klammer oder einem Anführungszeichen."},

    // The question file's structure.
    Entry{"the top level must be an object with a \"questions\" list",
          "die Datei muss ein Objekt mit einer Liste „questions“ sein", kTopLevelEn, kTopLevelDe},
    Entry{"\"questions\" must be a list", "„questions“ muss eine Liste sein",
          "Put the questions in square brackets: \"questions\": [ … ].",
          "Setzen Sie die Fragen in eckige Klammern: \"questions\": [ … ]."},
    Entry{"there is no \"questions\" list: the theme has no questions",
          "es gibt keine Liste „questions“: das Thema hat keine Fragen", kTopLevelEn, kTopLevelDe},
    Entry{"{1} is not an object: the game skips it", "{1} ist kein Objekt: das Spiel übergeht sie",
          "Write each question in curly brackets { … }.", "Schreiben Sie jede Frage in geschweifte Klammern { … }."},
    Entry{"{1} has no \"id\"", "{1} hat keine „id“", "Number the questions 1, 2, 3 … with \"id\".",
          "Nummerieren Sie die Fragen mit \"id\": 1, 2, 3 …"},
    Entry{"{1} repeats the id of {2}", "{1} hat dieselbe id wie {2}", "Give every question a number of its own.",
          "Geben Sie jeder Frage eine eigene Nummer."},
    Entry{"{1} has no \"question\" text: it is never shown", "{1} hat keinen Text „question“: sie wird nie gezeigt",
          "Write the question as \"question\": \"…\".", "Schreiben Sie die Frage als \"question\": \"…\"."},
    Entry{"{1} has no \"answers\" list: it is never shown", "{1} hat keine Liste „answers“: sie wird nie gezeigt",
          "Give the question \"answers\": [ … ] with three or four answers.",
          "Geben Sie der Frage \"answers\": [ … ] mit drei oder vier Antworten."},
    Entry{"{1} has {2} answers: at least three are needed to show it",
          "{1} hat {2} Antworten: erst ab drei wird sie gezeigt", "Add wrong answers until there are three or four.",
          "Ergänzen Sie falsche Antworten, bis es drei oder vier sind."},
    Entry{"{1} has no \"text\"", "{1} hat keinen „text“", kAnswerObjectEn, kAnswerObjectDe},
    Entry{"{1} has a \"correct\" that is not true or false", "{1}: „correct“ ist weder true noch false",
          "Write true or false without quotes.", "Schreiben Sie true oder false ohne Anführungszeichen."},
    Entry{"{1} is plain text and can never be the correct one",
          "{1} ist bloßer Text und kann nie die richtige sein", kAnswerObjectEn, kAnswerObjectDe},
    Entry{"{1} is neither an object nor a text", "{1} ist weder ein Objekt noch ein Text", kAnswerObjectEn,
          kAnswerObjectDe},
    Entry{"{1} has no correct answer: every answer would count as wrong",
          "{1} hat keine richtige Antwort: jede Antwort würde als falsch gewertet",
          "Mark exactly one answer with \"correct\": true.",
          "Kennzeichnen Sie genau eine Antwort mit \"correct\": true."},
    Entry{"{1} has {2} correct answers: exactly one is counted",
          "{1} hat {2} richtige Antworten: gezählt wird genau eine",
          "Leave \"correct\": true at one answer and write false at the others.",
          "Lassen Sie \"correct\": true bei einer Antwort stehen und schreiben Sie bei den anderen false."},
    Entry{"{1} has no \"difficulty\": it plays as easy and lights no difficulty bar",
          "{1} hat keine „difficulty“: sie zählt als leicht und zeigt keinen Schwierigkeitsbalken",
          "Add \"difficulty\": 1, 2 or 3.", "Ergänzen Sie \"difficulty\": 1, 2 oder 3."},
    Entry{"{1} has \"difficulty\" {2}: only 1, 2 or 3 are levels", "{1} hat „difficulty“ {2}: Stufen sind nur 1, 2 oder 3",
          "Write 1 (easy), 2 (medium) or 3 (hard).", "Schreiben Sie 1 (leicht), 2 (mittel) oder 3 (schwer)."},
    Entry{"{1} has a \"[\" that starts no language mark such as [en:apple]; it is shown as written",
          "{1} hat eine „[“, die keine Sprachmarke wie [en:apple] beginnt; sie wird gezeigt, wie sie dasteht",
          "Mark a word of another language as [en:dog]: the language in small letters, a colon, the word.",
          "Kennzeichnen Sie ein Wort einer anderen Sprache als [en:dog]: Sprachkürzel klein, Doppelpunkt, das Wort."},

    // Wording that gives an answer away.
    Entry{"{1} has {2} characters; more than {3} do not fit on a button",
          "{1} hat {2} Zeichen; mehr als {3} passen nicht auf einen Knopf", "Say it shorter.", "Sagen Sie es kürzer."},
    Entry{"{1}: the word {2} in the question gives away the correct answer {3}: no other answer begins like a word of "
          "the question",
          "{1}: das Wort {2} in der Frage verrät die richtige Antwort {3}; keine andere Antwort beginnt wie ein Wort der "
          "Frage",
          "Ask without naming the answer, or give a wrong answer the same word.",
          "Fragen Sie, ohne die Antwort zu nennen, oder geben Sie einer falschen Antwort dasselbe Wort."},
    Entry{"{1} does not fit above the first answer even at the smallest font: the game cuts off its end",
          "{1} passt selbst in der kleinsten Schrift nicht über die erste Antwort: das Spiel schneidet ihr Ende ab",
          "Say it in fewer words, or split it into two questions.",
          "Fassen Sie die Frage kürzer, oder teilen Sie sie in zwei Fragen auf."},
    Entry{"{1}: the correct answer {2} is more than half as long again as every other answer ({3} characters, the "
          "others at most {4})",
          "{1}: die richtige Antwort {2} ist mehr als anderthalb Mal so lang wie jede andere ({3} Zeichen, die anderen "
          "höchstens {4})",
          "Write the correct answer as plainly as the others, or give the wrong ones as many details.",
          "Schreiben Sie die richtige Antwort so schlicht wie die anderen, oder geben Sie den falschen genauso viele "
          "Einzelheiten."},
    Entry{"the correct answer is the longest button in {1} of the questions (more than {2} %): picking the longest "
          "answer wins more often than chance (a third)",
          "in {1} der Fragen ist die richtige Antwort der längste Knopf (mehr als {2} %): wer immer den längsten "
          "drückt, gewinnt öfter als durch Raten (ein Drittel)",
          "Lengthen a wrong answer or shorten the correct one in some of these questions.",
          "Verlängern Sie bei einigen dieser Fragen eine falsche Antwort oder kürzen Sie die richtige."},
    Entry{"{1} asks the same as {2}", "{1} fragt dasselbe wie {2}", "Leave one of the two out or ask something else.",
          "Lassen Sie eine der beiden weg oder fragen Sie etwas anderes."},
    Entry{"{1} has the same answers as {2}", "{1} hat dieselben Antworten wie {2}",
          "Change at least one answer of one of them.", "Ändern Sie bei einer der beiden mindestens eine Antwort."},

    // Theme folders.
    Entry{"no file ending in \".json\" directly in the folder: it is not a theme",
          "keine Datei, deren Name auf „.json“ endet, direkt im Ordner: er ist kein Thema",
          "Put the question file directly into this folder.", "Legen Sie die Fragedatei direkt in diesen Ordner."},
    Entry{"no question file found", "keine Fragedatei gefunden", "Put one file ending in \".json\" into the folder.",
          "Legen Sie eine Datei, deren Name auf „.json“ endet, in den Ordner."},
    Entry{"cannot be read", "lässt sich nicht lesen", "Check that the file may be read (its permissions).",
          "Prüfen Sie, ob die Datei gelesen werden darf (ihre Rechte)."},
    Entry{"the question bank does not load this folder: the theme can be chosen, but none of its questions is ever "
          "asked",
          "die Fragen dieses Ordners werden nicht geladen: das Thema lässt sich wählen, aber keine seiner Fragen kommt "
          "dran",
          "Mend the question file as the other messages say.",
          "Beheben Sie die Fragedatei, wie es die anderen Meldungen sagen."},
    Entry{"the folder cannot be listed (check its permissions): the theme can be chosen, but none of its questions is "
          "ever asked",
          "der Ordner lässt sich nicht öffnen (prüfen Sie seine Rechte): das Thema lässt sich wählen, aber keine seiner "
          "Fragen kommt dran",
          "Allow reading the folder (chmod a+rx).", "Erlauben Sie, den Ordner zu lesen (chmod a+rx)."},
    Entry{"exists but does not load as a picture", "ist da, lässt sich aber nicht als Bild laden",
          "Save the picture again as PNG.", "Speichern Sie das Bild noch einmal als PNG."},
    Entry{"exists but does not play as MP3", "ist da, lässt sich aber nicht als MP3 abspielen",
          "Save the sound again as MP3.", "Speichern Sie den Klang noch einmal als MP3."},
    Entry{"exists but does not load as a picture: {1}", "ist da, lässt sich aber nicht als Bild laden: {1}",
          "Save the picture again as PNG, within the limits of the guide.",
          "Speichern Sie das Bild noch einmal als PNG, innerhalb der Grenzen der Anleitung."},
    Entry{"exists but does not play as MP3: {1}", "ist da, lässt sich aber nicht als MP3 abspielen: {1}",
          "Save the sound again as MP3, at most 600 seconds long.",
          "Speichern Sie den Klang noch einmal als MP3, höchstens 600 Sekunden lang."},
    Entry{"is no readable file ({1}): the game passes it over", "ist keine lesbare Datei ({1}): das Spiel übergeht sie",
          "Remove it, or put the questions into a plain file.",
          "Entfernen Sie sie, oder legen Sie die Fragen in eine gewöhnliche Datei."},
    Entry{"cannot be read ({1}): the theme is not offered",
          "lässt sich nicht lesen ({1}): das Thema wird nicht angeboten",
          "Make it a plain readable file of at most 32 MiB.",
          "Machen Sie daraus eine gewöhnliche, lesbare Datei von höchstens 32 MiB."},
    Entry{"files in sub-folders are never read; move the question file up",
          "Dateien in Unterordnern werden nie gelesen; legen Sie die Fragedatei eine Ebene höher",
          "Move the file directly into the theme folder.", "Verschieben Sie die Datei direkt in den Themenordner."},
    Entry{"a second question file: only one is read, and which one is not fixed",
          "eine zweite Fragedatei: nur eine wird gelesen, und welche, steht nicht fest",
          "Keep one file ending in \".json\" in the folder; rename or move the other.",
          "Lassen Sie nur eine Datei mit „.json“ im Ordner; benennen Sie die andere um oder verschieben Sie sie."},
    Entry{"never read: a question file's name must end in \".json\" in small letters",
          "wird nie gelesen: der Name einer Fragedatei muss klein geschrieben auf „.json“ enden",
          "Rename the file so that it ends in \".json\".", "Benennen Sie die Datei so um, dass sie auf „.json“ endet."},
    Entry{"not used: the skin of this theme is {1}", "wird nicht benutzt: die Verzierung dieses Themas ist {1}",
          "Keep one skin per theme folder.", "Lassen Sie je Themenordner nur eine Verzierung liegen."},
    Entry{"none", "keine", "", ""},
    Entry{"never loaded: the game looks for exactly {1}", "wird nie geladen: das Spiel sucht genau {1}",
          "Rename the file to exactly that name.", "Benennen Sie die Datei genau so um."},
    Entry{"the skin does not load: {1}", "die Verzierung lässt sich nicht laden: {1}",
          "Mend the skin description at the place named.", "Beheben Sie die Beschreibung an der genannten Stelle."},
    Entry{"the skin does not load", "die Verzierung lässt sich nicht laden",
          "Mend the skin description.", "Beheben Sie die Beschreibung der Verzierung."},
    Entry{"no direct child \"Playbackground\" rectangle: the skin is not fitted onto the field",
          "kein Rechteck „Playbackground“ direkt unter dem obersten Element: die Verzierung wird nicht auf das "
          "Spielfeld gepasst",
          "Add a rectangle named Playbackground that covers the playfield.",
          "Ergänzen Sie ein Rechteck namens Playbackground, das das Spielfeld bedeckt."},
};


// The checker's own lines.
constexpr std::array kCheckerLines = {
    Entry{"usage: blockquiz-check-themes [--strict] [folder]", "Aufruf: blockquiz-check-themes [--strict] [Ordner]", "", ""},
    Entry{"no resources/themes/ in the data folder beside the program",
          "kein resources/themes/ im Datenordner neben dem Programm", "", ""},
    Entry{"no folder {1}", "kein Ordner {1}", "", ""},
    Entry{"note: no sound device, so sounds are not test-decoded",
          "Hinweis: kein Tonausgang, daher werden die Klänge nicht probeweise gelesen", "", ""},
    Entry{"note: without the game's font, question lengths are not measured",
          "Hinweis: ohne die Schrift des Spiels wird die Länge der Fragen nicht gemessen", "", ""},
    Entry{"{1} (not a theme)", "{1} (kein Thema)", "", ""},
    Entry{"{1} and {2}", "{1} und {2}", "", ""},
    Entry{"{1} checked in {2}: {3}, {4}", "{1} geprüft in {2}: {3}, {4}", "", ""},
    Entry{"{1} theme", "{1} Thema", "", ""},
    Entry{"{1} themes", "{1} Themen", "", ""},
    Entry{"{1} error", "{1} Fehler", "", ""},
    Entry{"{1} errors", "{1} Fehler", "", ""},
    Entry{"{1} warning", "{1} Warnung", "", ""},
    Entry{"{1} warnings", "{1} Warnungen", "", ""},
    Entry{"no theme found: the game would have no questions", "kein Thema gefunden: das Spiel hätte keine Fragen", "", ""},
    // What the game will do with a theme folder.
    Entry{"display name: \"{1}\", selected as \"{2}\"", "angezeigter Name: „{1}“, gewählt als „{2}“", "", ""},
    Entry{"question file: {1} ({2})", "Fragedatei: {1} ({2})", "", ""},
    Entry{"the first file ending in \".json\" in the folder", "die erste Datei im Ordner, deren Name auf „.json“ endet",
          "", ""},
    Entry{"named after the folder", "nach dem Ordner benannt", "", ""},
    Entry{"questions: {1} (easy {2}, medium {3}, hard {4})", "Fragen: {1} (leicht {2}, mittel {3}, schwer {4})", "", ""},
    Entry{"questions: none are ever asked (the file holds {1})", "Fragen: keine kommt je dran (die Datei enthält {1})",
          "", ""},
    Entry{"frame overlay: {1}", "Rahmen: {1}", "", ""},
    Entry{"playfield background: {1}", "Hintergrund des Spielfelds: {1}", "", ""},
    Entry{"{1} ({2} x {3})", "{1} ({2} × {3})", "", ""},
    Entry{"the overlay already shown", "der Rahmen, der schon zu sehen ist", "", ""},
    Entry{"plain colour", "eine einfache Farbe", "", ""},
    Entry{"broken, so {1}", "kaputt, also {1}", "", ""},
    Entry{"block textures: {1}", "Bausteine: {1}", "", ""},
    Entry{"none, the current ones stay", "keine, die bisherigen bleiben", "", ""},
    Entry{"own sounds: {1}", "eigene Klänge: {1}", "", ""},
    Entry{"default sounds: {1}", "Klänge des Spiels: {1}", "", ""},
    Entry{"skin: {1}", "Verzierung: {1}", "", ""},
};

// The importer's reasons and lines.
constexpr std::array kImportLines = {
    Entry{"the question has no text", "die Frage hat keinen Text", "", ""},
    Entry{"no answer is marked correct", "keine Antwort ist als richtig gekennzeichnet", "", ""},
    Entry{"{1} answers are marked correct: the game takes exactly one",
          "{1} Antworten sind als richtig gekennzeichnet: das Spiel nimmt genau eine", "", ""},
    Entry{"{1} answers: the game needs at least three", "{1} Antworten: das Spiel braucht mindestens drei", "", ""},
    Entry{"the level {1} is not 1, 2 or 3: written as easy",
          "die Schwierigkeit {1} ist nicht 1, 2 oder 3: als leicht geschrieben", "", ""},
    Entry{"not multiple choice: no answers \"A. …\" follow the question",
          "keine Auswahlfrage: unter der Frage stehen keine Antworten „A. …“", "", ""},
    Entry{"no line \"ANSWER: …\" names the correct answer", "keine Zeile „ANSWER: …“ nennt die richtige Antwort", "", ""},
    Entry{"a line \"ANSWER: …\" without a question before it", "eine Zeile „ANSWER: …“ ohne Frage davor", "", ""},
    Entry{"the line \"ANSWER: {1}\" names no answer of the question",
          "die Zeile „ANSWER: {1}“ nennt keine Antwort der Frage", "", ""},
    Entry{"no answers in { }: not a question the game can ask",
          "keine Antworten in { }: keine Frage, die das Spiel stellen kann", "", ""},
    Entry{"not multiple choice: a question of another kind", "keine Auswahlfrage: eine Frage anderer Art", "", ""},
    Entry{"not multiple choice: an essay question without answers",
          "keine Auswahlfrage: eine Freitextfrage ohne Antworten", "", ""},
    Entry{"not multiple choice: a true-false question has two answers, the game needs three",
          "keine Auswahlfrage: eine Wahr-falsch-Frage hat zwei Antworten, das Spiel braucht drei", "", ""},
    Entry{"not multiple choice: a question answered with a number",
          "keine Auswahlfrage: eine Frage, die mit einer Zahl beantwortet wird", "", ""},
    Entry{"not multiple choice: a matching question", "keine Auswahlfrage: eine Zuordnungsfrage", "", ""},
    Entry{"not multiple choice: a short-answer question has no wrong answers",
          "keine Auswahlfrage: eine Kurzantwortfrage hat keine falschen Antworten", "", ""},
    Entry{"the file is saved as UTF-16: save it as UTF-8 (\"CSV UTF-8\")",
          "die Datei ist als UTF-16 gespeichert: speichern Sie sie als UTF-8 („CSV UTF-8“)", "", ""},
    Entry{"usage: blockquiz-import [--format gift|aiken|csv] FILE FOLDER",
          "Aufruf: blockquiz-import [--format gift|aiken|csv] DATEI ORDNER", "", ""},
    Entry{"cannot read {1}", "{1} lässt sich nicht lesen", "", ""},
    Entry{"cannot tell the format of {1}: give --format gift, aiken or csv",
          "das Format von {1} ist nicht zu erkennen: geben Sie --format gift, aiken oder csv an", "", ""},
    Entry{"unknown format {1}: gift, aiken or csv", "unbekanntes Format {1}: gift, aiken oder csv", "", ""},
    Entry{"{1}:{2}: not taken: {3}", "{1}:{2}: nicht übernommen: {3}", "", ""},
    Entry{"{1}: not taken: {2}", "{1}: nicht übernommen: {2}", "", ""},
    Entry{"{1}:{2}: note: {3}", "{1}:{2}: Hinweis: {3}", "", ""},
    Entry{"{1}: note: read as Windows-1252, as it is not UTF-8",
          "{1}: Hinweis: als Windows-1252 gelesen, da es kein UTF-8 ist", "", ""},
    Entry{"no question could be taken: nothing written", "keine Frage ließ sich übernehmen: nichts geschrieben", "", ""},
    Entry{"{1} already holds a question file ({2}): choose another folder",
          "{1} enthält schon eine Fragedatei ({2}): wählen Sie einen anderen Ordner", "", ""},
    Entry{"cannot write {1}", "{1} lässt sich nicht schreiben", "", ""},
    Entry{"{1} of {2} questions written to {3}", "{1} von {2} Fragen geschrieben nach {3}", "", ""},
    Entry{"where the file gives no level, a question is written as easy (1); change \"difficulty\" to 2 or 3 where "
          "it fits",
          "wo die Datei keine Schwierigkeit angibt, steht die Frage als leicht (1); ändern Sie \"difficulty\" auf 2 "
          "oder 3, wo es passt",
          "", ""},
    Entry{"check the theme with: blockquiz-check-themes {1}", "prüfen Sie das Thema mit: blockquiz-check-themes {1}", "",
          ""},
};

// Searches the three tables one entry after another for the exact English pattern. The pointer
// stays valid for the whole run, as the tables are constants at namespace scope. Singular and
// plural are separate patterns: "{1} error" and "{1} errors" are two entries, although both read
// "{1} Fehler" in German.
const Entry* entry_of(std::string_view pattern) {
    // The tables differ in length and so in type; pairs of pointer and length let one loop walk
    // them all. A new table must be added here, or its patterns count as unknown.
    const std::pair<const Entry*, std::size_t> tables[] = {
        {kCatalogue.data(), kCatalogue.size()},
        {kCheckerLines.data(), kCheckerLines.size()},
        {kImportLines.data(), kImportLines.size()},
    };
    // The first match wins, so if two entries had the same English pattern, the later one would
    // never be used, neither its German form nor its hint.
    for (const auto& [table, size] : tables) {
        for (std::size_t i = 0; i < size; ++i) {
            // The whole pattern must match, places included: "cannot be read" and "cannot be read
            // ({1}): the theme is not offered" are different messages with different hints.
            if (table[i].english == pattern) return &table[i];
        }
    }
    // Each caller settles this case in its own way: in() keeps the English pattern, hint() returns
    // nothing and in_catalogue() returns false.
    return nullptr;
}

}  // namespace

// The parts fill the places in order, the first one "{1}". Neither their number nor the pattern is
// checked here, so a mismatch shows only in the rendered text. The pattern must not be null, as a
// string is built from it.
CheckText::CheckText(const char* pattern, std::vector<CheckText> parts) : pattern_(pattern), parts_(std::move(parts)) {}

// The characters are copied, so the viewed text may go away afterwards. A string literal goes to
// the const char* constructor, which needs no conversion to a view.
CheckText::CheckText(std::string_view pattern, std::vector<CheckText> parts)
    : pattern_(pattern), parts_(std::move(parts)) {}

// Wraps text that comes from outside the catalogue, such as a file name, a number or a word of a
// question, so that it can stand as a part. The Aiken reader passes the letter of an "ANSWER:"
// line this way.
CheckText CheckText::value(std::string text) {
    CheckText t;
    // The same field holds a pattern in other objects, so code that reads pattern_ has to look at
    // is_value_ first.
    t.pattern_ = std::move(text);
    // Without this mark the text would be treated as a pattern: a "{1}" in a question's own words
    // would vanish, as a value has no parts, and a word such as "none" would be translated.
    t.is_value_ = true;
    return t;
}

// Renders the tree from the top: picks the pattern for the language, copies it and lets each part
// render itself in the same language where its place stands. "{1} repeats the id of {2}" with the
// parts "question 4" and "question 2" becomes "Frage 4 hat dieselbe id wie Frage 2" in German,
// provided that the parts are made from the pattern "question {1}" and not passed as finished
// values.
std::string CheckText::in(Language language) const {
    if (is_value_) return pattern_;
    // English needs no lookup, because the pattern is the English text itself. The view points
    // into this object or, below, into the constant tables, and both outlive the loop.
    std::string_view pattern = pattern_;
    if (language == Language::German) {
        // A pattern without an entry stays English, while its parts may still come out in German.
        if (const Entry* e = entry_of(pattern_)) pattern = e->german;
    }
    std::string out;
    // The extra 16 bytes are only a head start for the parts; the string grows when they are
    // longer.
    out.reserve(pattern.size() + 16);
    // Going byte by byte does not harm umlauts or quotation marks: in UTF-8 the bytes of a
    // multi-byte character are never equal to a brace or a digit.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // "{n}" with n from 1 to 9 stands for a part; anything else is text ("{" of JSON too).
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9' &&
            pattern[i + 2] == '}') {
            // "{1}" gives index 0 and "{9}" index 8. With a single digit allowed, "{10}" is no
            // place and is copied as written.
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A place without a part leaves nothing behind: "no folder {1}" without parts gives
            // "no folder ". The rendered part goes straight to the output and is not scanned
            // again, so braces inside a value stay as they are.
            if (n < parts_.size()) out += parts_[n].in(language);
            // Together with the loop's own step this passes the three characters of the place. In
            // "{1}.{2} %" the scan goes on at the dot.
            i += 2;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

// Only the outermost pattern decides; hints of the parts are not looked up. An empty result means
// either that the entry has no hint or that there is no entry, and callers cannot tell the two
// apart.
std::string CheckText::hint(Language language) const {
    // A value is ruled out before the search, so a text that happens to read "cannot be read" does
    // not bring up the advice written for that message.
    const Entry* e = is_value_ ? nullptr : entry_of(pattern_);
    if (!e) return {};
    return std::string(language == Language::German ? e->hint_german : e->hint_english);
}

// Tells whether the whole message can be shown in German, going down through its parts. A value
// counts as present, since it is shown unchanged in both languages. A known pattern with one
// unknown part gives false, because that part would appear in English inside a German sentence.
bool CheckText::in_catalogue() const {
    if (!is_value_ && !entry_of(pattern_)) return false;
    // Each part is checked, even one whose number no place in the pattern uses.
    for (const auto& part : parts_) {
        if (!part.in_catalogue()) return false;
    }
    return true;
}

// Takes the lookup as a function, so the choice can be made from given values as well as from the
// real environment. The function must be callable and may return null for a variable that is not
// set.
Language CheckText::language_of(const std::function<const char*(const char*)>& variable) {
    // The order is the precedence: LANGUAGE goes before the locale variables, and among those
    // LC_ALL overrides LC_MESSAGES, which overrides LANG.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = variable(name);
        // A variable set to an empty text counts as not set, and the next one is asked.
        if (!value || !*value) continue;
        // The first variable with content decides alone, even when it names neither language: with
        // LC_ALL=C and LANG=de_DE.UTF-8 the result is English. Only the beginning is compared, so
        // "de", "de_AT.UTF-8" and the list "de:en" mean German, while "en:de" means English.
        // Capitals matter: "DE" is not taken as German.
        return std::string_view(value).starts_with("de") ? Language::German : Language::English;
    }
    // Reached when all four variables are unset or empty.
    return Language::English;
}

// Asks the environment anew on each call and keeps nothing, so a caller that wants one language
// for a whole run should hold on to the result.
Language CheckText::language_of_environment() {
    // getenv() returns null for an unset variable, which language_of() passes over. Each returned
    // text is examined before the next variable is asked, so it need not survive another getenv()
    // call.
    return language_of([](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace game
