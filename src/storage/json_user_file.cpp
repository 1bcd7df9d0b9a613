/*
 * Turns a user file's text into a JSON object and back, keeping no state between calls.
 */
#include "storage/json_user_file.h"

#include <string>

#include "platform/io/user_data_folder.h"

namespace game {

namespace {
bool blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }
}  // namespace

std::string JsonUserFile::backup_name(std::string_view name) { return std::string(name) + ".bak"; }

std::optional<platform::Json> JsonUserFile::read_object(const platform::UserDataFolder* folder, std::string_view name) {
    if (!folder) return std::nullopt;
    const auto text = folder->read_text(name);
    // Leaving before the backup step keeps a blank file from replacing an older backup that still
    // holds something.
    if (!text || blank(*text)) return std::nullopt;
    platform::Json document = platform::parse_json(*text);
    if (document.is_object()) return document;
    // Copies the raw text, so a list such as [1] is kept as read; the damaged file itself stays in
    // place.
    folder->write_text(backup_name(name), *text);
    return std::nullopt;
}

bool JsonUserFile::write_object(const platform::UserDataFolder* folder, std::string_view name,
                                const platform::Json& object) {
    return folder && folder->write_text(name, platform::write_json(object));
}

}  // namespace game
