/*
 * Turns the one file a teacher picked into a folder name and a list of files, all in memory;
 * nothing is written to disk here. The size is checked first, then content and ending decide
 * between a lone question file and a zip archive. Archive entries are filtered for clutter before
 * the theme folder is worked out, since that decision looks at every entry left. Reasons against
 * the theme collect as German sentences in the errors, and skipped subfolders are only noted.
 */
#include "themes/theme_package.h"

#include <algorithm>
#include <set>

#include "platform/io/whole_file.h"
#include "platform/io/zip_archive.h"
#include "quiz/name_forms.h"

namespace game {

namespace {

using Problem = platform::ZipArchive::Problem;

std::string in_quotes(std::string_view text) { return "„" + std::string(text) + "“"; }

// The shift rounds down, so 64u << 20 reads "64 MiB"; a limit that is not a whole number of MiB
// would be shown too small.
std::string size_in_mib(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// Why the archive cannot be read, in words a teacher can act on.
std::string zip_problem(const platform::ZipArchive::Result& result) {
    // Empty when the reader names no entry. The leading space belongs to it, so each sentence
    // reads properly with or without the name.
    const std::string in = result.where.empty() ? std::string() : " (" + in_quotes(result.where) + ")";
    switch (result.problem) {
        case Problem::NotAZip: return "Die Datei ist kein ZIP-Archiv, oder sie ist beschädigt.";
        case Problem::Truncated: return "Das ZIP-Archiv ist unvollständig" + in + ". Packen Sie den Ordner neu.";
        case Problem::Unsupported:
            return "Das ZIP-Archiv ist in einer Form gepackt, die das Spiel nicht liest" + in +
                   ". Packen Sie den Ordner mit der ZIP-Funktion Ihres Rechners neu.";
        case Problem::Encrypted: return "Das ZIP-Archiv ist mit einem Kennwort geschützt" + in + ". Packen Sie es ohne Kennwort.";
        case Problem::TooManyEntries:
            return "Das ZIP-Archiv enthält mehr als " + std::to_string(ThemePackage::MAX_ENTRIES) +
                   " Dateien. Ein Thema braucht nur die Fragedatei, Bilder und Klänge.";
        case Problem::FileTooLarge:
            return "Eine Datei im ZIP-Archiv ist größer als " + size_in_mib(platform::MAX_FILE_BYTES) + in + ".";
        case Problem::TotalTooLarge:
            return "Die Dateien im ZIP-Archiv sind zusammen größer als " + size_in_mib(ThemePackage::MAX_TOTAL_BYTES) + ".";
        case Problem::UnsafeName:
            return "Ein Name im ZIP-Archiv zeigt aus dem Themenordner hinaus oder enthält Steuerzeichen" + in +
                   ". Packen Sie nur den Themenordner.";
        case Problem::BadName: return "Ein Dateiname im ZIP-Archiv ist kein gültiges UTF-8" + in + ".";
        case Problem::DuplicateName: return "Eine Datei steht zweimal im ZIP-Archiv" + in + ".";
        case Problem::Damaged: return "Eine Datei im ZIP-Archiv ist beschädigt" + in + ". Packen Sie den Ordner neu.";
        // Listed instead of a default, so a compiler that warns about unhandled enum values points
        // at a Problem added later without a sentence.
        case Problem::None: break;
    }
    return {};
}

// Cuts at the last dot only: "tiere.v2.json" gives "tiere.v2". A name whose only dot comes first,
// such as ".json", stays whole.
std::string stem_of(std::string_view file_name) {
    const std::size_t dot = file_name.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? file_name : file_name.substr(0, dot));
}

// What macOS and file managers add beside the files, and hidden files: never part of a theme.
bool is_clutter(const std::string& path) {
    if (path.starts_with("__MACOSX/")) return true;
    std::size_t start = 0;
    // Looks at the first character of each path part. For "tiere/.DS_Store" the first round sees
    // 't', the slash at 5 moves start to 6, and the dot there drops the file.
    while (start < path.size()) {
        if (path[start] == '.') return true;
        const std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return false;
}

// The folder name a picked file's name gives: without characters a folder name cannot hold.
std::string folder_name_of(std::string name) {
    // Without the cast, the bytes of an umlaut are negative where char is signed, count as less
    // than 0x20 and turn into underscores.
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20; }, '_');
    while (!name.empty() && (name.front() == ' ' || name.front() == '.')) name.erase(name.begin());
    while (!name.empty() && name.back() == ' ') name.pop_back();
    // Dots and spaces may have been all there was: "...json" has the stem "..", which the loops
    // above strip to nothing.
    return name.empty() ? std::string("eigenes_thema") : name;
}

// Case counts here, so "Fragen.JSON" inside an archive is no question file, while a lone file
// picked under that name is stored with the small ending.
bool is_question_file(std::string_view name) { return name.ends_with(".json"); }

}  // namespace

ThemePackage ThemePackage::from_file(std::string_view file_name, std::string_view bytes) {
    ThemePackage package;
    if (bytes.size() > MAX_PICKED_BYTES) {
        package.errors.push_back("Die Datei ist größer als " + size_in_mib(MAX_PICKED_BYTES) + ".");
        return package;
    }
    // Serves the ending tests only; the folder name keeps its capitals, so "Tiere.JSON" becomes
    // "Tiere" with "Tiere.json" in it.
    const std::string lower = lower_case(file_name);
    // Either sign is enough. An archive under another ending is still unpacked, and a ".zip" with
    // other content goes to the reader, whose message then explains what is wrong with it.
    if (!platform::ZipArchive::looks_like_zip(bytes) && !lower.ends_with(".zip")) {
        if (!lower.ends_with(".json")) {
            package.errors.push_back("Das ist weder eine Fragedatei (.json) noch ein ZIP-Archiv eines Themenordners.");
            return package;
        }
        // A lone question file keeps the same limit as a single file inside an archive, besides
        // the limit for picked files above.
        if (bytes.size() > platform::MAX_FILE_BYTES) {
            package.errors.push_back("Die Fragedatei ist größer als " + size_in_mib(platform::MAX_FILE_BYTES) + ".");
            return package;
        }
        package.folder = folder_name_of(stem_of(file_name));
        // The game reads a question file by its small-letter ending.
        package.files.push_back({package.folder + ".json", std::string(bytes)});
        return package;
    }

    const auto archive = platform::ZipArchive::read(
        bytes, platform::ZipArchive::Limits{MAX_ENTRIES, static_cast<std::size_t>(platform::MAX_FILE_BYTES), MAX_TOTAL_BYTES});
    if (!archive.ok()) {
        package.errors.push_back(zip_problem(archive));
        return package;
    }
    // Points into archive.files, so the archive must stay unchanged and alive until the data is
    // copied below.
    std::vector<const platform::ZipArchive::File*> kept;
    for (const auto& file : archive.files) {
        if (!is_clutter(file.path)) kept.push_back(&file);
    }
    // One folder holding everything is the theme folder; else the archive's top is.
    std::string top;
    bool one_folder = !kept.empty();
    for (const auto* file : kept) {
        const std::size_t slash = file->path.find('/');
        const std::string first = slash == std::string::npos ? std::string() : file->path.substr(0, slash);
        // A file at the top has no first part and rules out the single folder, as does a second
        // folder. "tiere/tiere.json" and "tiere/hund.png" give top "tiere"; a "lies.txt" beside
        // them makes the archive's top the theme folder.
        if (first.empty() || (!top.empty() && first != top)) one_folder = false;
        if (top.empty()) top = first;
    }
    package.folder = folder_name_of(one_folder ? top : stem_of(file_name));
    // Measured on the name as the archive spells it, not on the cleaned folder name, plus one for
    // the slash: 6 for "tiere".
    const std::size_t skip = one_folder ? top.size() + 1 : 0;
    // A set, so a subfolder with many files is noted once.
    std::set<std::string> deeper;
    for (const auto* file : kept) {
        const std::string name = file->path.substr(skip);
        const std::size_t slash = name.find('/');
        if (slash != std::string::npos) {
            deeper.insert(name.substr(0, slash));
            continue;
        }
        package.files.push_back({name, file->data});
    }
    for (const auto& folder : deeper) {
        package.notes.push_back("Der Unterordner " + in_quotes(folder) + " wurde übergangen: Das Spiel liest nur Dateien direkt im Themenordner.");
    }
    // The notes above stay beside these errors and can explain them, for instance when the
    // question file lay in a skipped subfolder.
    if (package.files.empty()) {
        package.errors.push_back("Im ZIP-Archiv liegt keine Datei direkt im Themenordner.");
    } else if (std::none_of(package.files.begin(), package.files.end(), [](const File& f) { return is_question_file(f.name); })) {
        package.errors.push_back("Im ZIP-Archiv liegt keine Fragedatei (eine Datei, deren Name auf .json endet) im Themenordner.");
    }
    // May carry a folder and files along with an error, so callers have to ask ok() before using
    // them.
    return package;
}

}  // namespace game
