// blockquiz-import [--format gift|aiken|csv] FILE FOLDER
//
// Turns a teacher's quiz file (GIFT, Aiken, or a CSV table) into a theme folder with a
// question file, naming every question it cannot take with its line and why. Exits 0 when
// the question file was written, 1 when no question could be taken or it could not be
// written, 2 for a wrong call or a file it cannot read.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/io/whole_file.h"
#include "quiz/quiz_import.h"
#include "quiz/quiz_file_text.h"

namespace fs = std::filesystem;
using game::CheckText;

namespace {

// Writes through a temporary file renamed over the target, so a failed write leaves nothing
// half written.
bool write_file(const fs::path& file, const std::string& text) {
    // The temporary file sits in the target's own folder, so the rename stays within one file
    // system. Its name ends in ".json.tmp", so a leftover does not count as a question file in
    // question_file_in.
    const fs::path temporary = file.parent_path() / (file.filename().string() + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        // Buffered text may reach the disk only here, so the stream is closed by hand and tested
        // afterwards; its destructor would swallow a late error such as a full disk.
        out.close();
        if (!out) {
            std::error_code ec;
            fs::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) fs::remove(temporary, ec);
    return !ec;
}

// The first file ending in ".json" in `folder`, which would be a second question file.
std::optional<fs::path> question_file_in(const fs::path& folder) {
    std::error_code ec;
    // With the error_code forms nothing is thrown: a folder that is missing or unreadable ends the
    // loop at once and counts as holding no question file.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        // A type query that fails has its own error code, so it neither ends the walk nor hides
        // the entry: is_directory then gives false and the name alone decides. A folder named
        // "old.json" is passed over.
        if (!it->is_directory(type_ec) && it->path().filename().string().ends_with(".json")) return it->path();
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    const game::Language language = CheckText::language_of_environment();
    const auto say = [&](const CheckText& text) { return text.in(language); };
    const auto fail = [&](const CheckText& text, int status) {
        std::fprintf(stderr, "blockquiz-import: %s\n", say(text).c_str());
        return status;
    };
    const CheckText usage("usage: blockquiz-import [--format gift|aiken|csv] FILE FOLDER");

    std::optional<game::QuizImport::Format> format;
    std::string format_name;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A "--format" with nothing after it fails this test and ends in the usage branch below.
        // When the option is repeated, the last one counts.
        if (arg == "--format" && i + 1 < argc) {
            format_name = argv[++i];
            format = game::QuizImport::format_named(format_name);
            if (!format) return fail(CheckText("unknown format {1}: gift, aiken or csv", {CheckText::value(format_name)}), 2);
        } else if (arg.starts_with("--format=")) {
            // "--format=" is 9 characters long, so "--format=csv" leaves "csv".
            format_name = std::string(arg.substr(9));
            format = game::QuizImport::format_named(format_name);
            if (!format) return fail(CheckText("unknown format {1}: gift, aiken or csv", {CheckText::value(format_name)}), 2);
        } else if (arg.starts_with("-") && arg.size() > 1) {
            std::fprintf(stderr, "%s\n", say(usage).c_str());
            return 2;
        } else {
            paths.emplace_back(arg);
        }
    }
    if (paths.size() != 2) {
        std::fprintf(stderr, "%s\n", say(usage).c_str());
        return 2;
    }
    const fs::path source = paths[0];
    fs::path folder = fs::path(paths[1]).lexically_normal();
    // A trailing slash survives normalising and leaves an empty file name: "themes/animals/"
    // becomes "themes/animals" here, since the last part also names the question file.
    if (!folder.has_filename()) folder = folder.parent_path();

    const auto bytes = platform::read_whole_file(source);
    if (!bytes) return fail(CheckText("cannot read {1}", {CheckText::value(source.string())}), 2);
    // Detection runs only without --format, so a format given by the caller is never overruled.
    if (!format) format = game::QuizImport::detect(source.filename().string(), *bytes);
    if (!format) {
        return fail(CheckText("cannot tell the format of {1}: give --format gift, aiken or csv",
                              {CheckText::value(source.string())}),
                    2);
    }

    const game::ImportedQuiz quiz = game::QuizImport::read(*format, *bytes);
    const CheckText file = CheckText::value(source.string());
    if (game::QuizFileText::decode(*bytes).encoding == game::QuizFileText::Encoding::Windows1252) {
        std::printf("%s\n", say(CheckText("{1}: note: read as Windows-1252, as it is not UTF-8", {file})).c_str());
    }
    // A line of 0 or less means the rejection belongs to no single line, and the number is left
    // out of the message.
    for (const auto& r : quiz.rejections) {
        const CheckText line = r.line > 0 ? CheckText("{1}:{2}: not taken: {3}", {file, CheckText::value(r.line), r.reason})
                                          : CheckText("{1}: not taken: {2}", {file, r.reason});
        std::printf("%s\n", say(line).c_str());
    }
    for (const auto& n : quiz.notes) {
        std::printf("%s\n", say(CheckText("{1}:{2}: note: {3}", {file, CheckText::value(n.line), n.text})).c_str());
    }
    // This return comes before the folder is created, so a quiz without usable questions leaves
    // the disk untouched.
    if (quiz.questions.empty()) return fail("no question could be taken: nothing written", 1);

    std::error_code ec;
    // The error is not tested here: if the folder cannot be made, opening the temporary file in
    // write_file fails and the user reads "cannot write".
    fs::create_directories(folder, ec);
    // The file takes the folder's name: "themes/animals" gives "themes/animals/animals.json".
    const fs::path target = folder / (folder.filename().string() + ".json");
    // Any ".json" file blocks the import, whatever its name, so running the same command twice
    // stops here with status 1 and keeps the first result, including edits made to it.
    if (const auto existing = question_file_in(folder)) {
        return fail(CheckText("{1} already holds a question file ({2}): choose another folder",
                              {CheckText::value(folder.string()), CheckText::value(existing->filename().string())}),
                    1);
    }
    if (!write_file(target, game::QuizImport::question_file(quiz))) {
        return fail(CheckText("cannot write {1}", {CheckText::value(target.string())}), 1);
    }
    // Notes do not count towards the total: 18 questions and 2 rejections print as "18 of 20".
    const std::size_t total = quiz.questions.size() + quiz.rejections.size();
    std::printf("%s\n", say(CheckText("{1} of {2} questions written to {3}",
                                      {CheckText::value(quiz.questions.size()), CheckText::value(total),
                                       CheckText::value(target.string())}))
                            .c_str());
    // A difficulty of 0 marks a question whose source gave no level; one such question is enough
    // to show the hint.
    const bool levels_missing =
        std::any_of(quiz.questions.begin(), quiz.questions.end(), [](const auto& q) { return q.difficulty == 0; });
    if (levels_missing) {
        std::printf("%s\n", say("where the file gives no level, a question is written as easy (1); change "
                                "\"difficulty\" to 2 or 3 where it fits")
                                .c_str());
    }
    std::printf("%s\n", say(CheckText("check the theme with: blockquiz-check-themes {1}", {CheckText::value(folder.string())})).c_str());
    return 0;
}
