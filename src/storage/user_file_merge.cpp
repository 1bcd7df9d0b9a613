#include "storage/user_file_merge.h"

#include "platform/io/json.h"
#include "platform/io/settings_file.h"
#include "storage/highscore_store.h"

namespace game {

std::string UserFileMerge::merge(std::string_view name, const std::optional<std::string>& base, const std::string& mine,
                                 const std::string& theirs) {
    if (name == HighscoreStore::SAVE_PATH) {
        const platform::Json own = platform::parse_json(mine);
        const platform::Json other = platform::parse_json(theirs);
        if (!own.is_array() || !other.is_array()) return mine;
        return platform::write_json(HighscoreStore::merge_score_lists(own, other));
    }
    if (name.ends_with(".json")) {
        const platform::Json own = platform::parse_json(mine);
        const platform::Json other = platform::parse_json(theirs);
        if (!own.is_object() || !other.is_object()) return mine;
        const platform::Json before = base ? platform::parse_json(*base) : platform::Json::object();
        return platform::write_json(platform::merge_changed_members(before, own, other));
    }
    if (name.ends_with(".cfg")) {
        platform::SettingsFile own, other, before;
        if (!own.parse(mine) || !other.parse(theirs)) return mine;
        if (base) before.parse(*base);
        return platform::SettingsFile::merge_changes(before, own, other).to_text();
    }
    return mine;
}

}  // namespace game
