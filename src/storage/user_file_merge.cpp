#include "storage/user_file_merge.h"

#include "platform/io/json.h"
#include "platform/io/settings_file.h"
#include "storage/highscore_store.h"
#include "storage/learning_memory.h"

namespace game {

namespace {

using platform::Json;

// The players of two tabs' learning memories, one by one: a player this tab changed (or that
// the other tab lacks) is this tab's, one it left alone is the other's, one this tab removed
// goes unless the other tab played on with it meanwhile, and one the other tab added stays.
Json merge_players(const Json& before, const Json& ours, const Json& theirs) {
    Json merged = Json::object();
    for (const auto& [name, part] : ours.items()) {
        const bool changed = !before.contains(name) || before.at(name) != part;
        merged[name] = changed || !theirs.contains(name) ? part : theirs.at(name);
    }
    for (const auto& [name, part] : theirs.items()) {
        if (ours.contains(name)) continue;
        const bool removed_here = before.contains(name) && before.at(name) == part;
        if (!removed_here) merged[name] = part;
    }
    return merged;
}

const Json& object_member(const Json& object, std::string_view key) {
    static const Json empty = Json::object();
    const auto it = object.find(key);
    return it != object.end() && it->is_object() ? *it : empty;
}

}  // namespace

std::string UserFileMerge::merge(std::string_view name, const std::optional<std::string>& base, const std::string& mine,
                                 const std::string& theirs) {
    if (name == HighscoreStore::SAVE_PATH) {
        const platform::Json own = platform::parse_json(mine);
        const platform::Json other = platform::parse_json(theirs);
        if (!own.is_array() || !other.is_array()) return mine;
        return platform::write_json(HighscoreStore::merge_score_lists(own, other));
    }
    if (name == LearningMemory::SAVE_PATH) {
        // Two children playing in two tabs each save their own part: both parts stay.
        const Json own = platform::parse_json(mine);
        const Json other = platform::parse_json(theirs);
        if (!own.is_object() || !other.is_object()) return mine;
        const Json before = base ? platform::parse_json(*base) : Json::object();
        const Json before_object = before.is_object() ? before : Json::object();
        Json merged = platform::merge_changed_members(before_object, own, other);
        if (own.contains("players") && own.at("players").is_object()) {
            merged["players"] = merge_players(object_member(before_object, "players"), own.at("players"),
                                              object_member(other, "players"));
        }
        return platform::write_json(merged);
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
