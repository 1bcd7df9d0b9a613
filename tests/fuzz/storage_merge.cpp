// The browser storage's merge of two tabs' versions of a player file (UserFileMerge::merge):
// the first byte picks the file, the rest is split at the byte 0x1e into the version both tabs
// started from (left out when there are only two parts), this tab's and the stored one.
// Whatever the bytes, the merge gives a file of its kind that keeps every entry and every
// change of this tab, keeps what only the other tab holds (in the learning memory, player by
// player), and merging the result with itself changes nothing, so two tabs settle on one file.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/io/json.h"
#include "platform/io/settings_file.h"
#include "storage/highscore_store.h"
#include "storage/learning_memory.h"
#include "storage/player_list.h"
#include "storage/user_file_merge.h"

namespace {

using game::HighscoreStore;
using game::UserFileMerge;
using platform::Json;
using platform::SettingsFile;

constexpr std::array<std::string_view, 7> kNames = {HighscoreStore::SAVE_PATH,
                                                    "settings.json",
                                                    game::PlayerList::SAVE_PATH,
                                                    game::LearningMemory::SAVE_PATH,
                                                    "settings.cfg",
                                                    "quiz_settings.cfg",
                                                    "notes.txt"};

// Up to three parts at the separator; the last part takes the rest.
std::vector<std::string> split(std::string_view text) {
    std::vector<std::string> parts;
    while (parts.size() < 2) {
        const auto at = text.find('\x1e');
        if (at == std::string_view::npos) break;
        parts.emplace_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    parts.emplace_back(text);
    return parts;
}

// How often `entry` is in `list`, told apart by the written form as the merge tells them.
std::size_t count_of(const Json& list, const Json& entry) {
    const std::string form = platform::write_json(entry);
    return static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [&](const Json& e) { return platform::write_json(e) == form; }));
}

bool check_scores(const std::string& mine, const std::string& theirs, const std::string& merged) {
    const Json own = platform::parse_json(mine), other = platform::parse_json(theirs);
    if (!own.is_array() || !other.is_array()) {
        FUZZ_CHECK(merged == mine);
        return false;
    }
    const Json list = platform::parse_json(merged);
    FUZZ_CHECK(list.is_array());
    // Both lists together, an entry both hold kept once, cut to the best.
    std::size_t together = own.size();
    Json counted = Json::array();
    for (const Json& e : other) {
        if (count_of(counted, e) > 0) continue;
        counted.push_back(e);
        together += count_of(other, e) > count_of(own, e) ? count_of(other, e) - count_of(own, e) : 0;
    }
    FUZZ_CHECK(list.size() == std::min<std::size_t>(together, HighscoreStore::MAX_ENTRIES));
    for (std::size_t i = 0; i < list.size(); ++i) {
        FUZZ_CHECK(count_of(list, list[i]) <= std::max(count_of(own, list[i]), count_of(other, list[i])));
        if (i > 0) FUZZ_CHECK(HighscoreStore::_rank_of(list[i - 1]) >= HighscoreStore::_rank_of(list[i]));
    }
    // No entry better than the last one kept is lost.
    if (!list.empty() && list.size() == static_cast<std::size_t>(HighscoreStore::MAX_ENTRIES)) {
        const long long cut = HighscoreStore::_rank_of(list.back());
        for (const Json* side : {&own, &other}) {
            for (const Json& e : *side) {
                if (HighscoreStore::_rank_of(e) > cut) FUZZ_CHECK(count_of(list, e) > 0);
            }
        }
    } else {
        for (const Json* side : {&own, &other}) {
            for (const Json& e : *side) FUZZ_CHECK(count_of(list, e) > 0);
        }
    }
    return true;
}

// `skip` names a member merged by its own rule.
bool check_members(const std::optional<std::string>& base, const std::string& mine, const std::string& theirs,
                   const std::string& merged, std::string_view skip = {}) {
    const Json own = platform::parse_json(mine), other = platform::parse_json(theirs);
    if (!own.is_object() || !other.is_object()) {
        FUZZ_CHECK(merged == mine);
        return false;
    }
    const Json before = base ? platform::parse_json(*base) : Json::object();
    const Json object = platform::parse_json(merged);
    FUZZ_CHECK(object.is_object());
    for (const auto& [key, value] : own.items()) {
        FUZZ_CHECK(object.contains(key));
        if (key == skip) continue;
        const bool changed = !before.is_object() || !before.contains(key) || before.at(key) != value;
        if (changed || !other.contains(key)) FUZZ_CHECK(object.at(key) == value);
    }
    for (const auto& [key, value] : other.items()) {
        FUZZ_CHECK(object.contains(key));
        if (key != skip && !own.contains(key)) FUZZ_CHECK(object.at(key) == value);
    }
    FUZZ_CHECK(object.size() <= own.size() + other.size());
    return true;
}

const Json& object_member(const Json& object, std::string_view key) {
    static const Json empty = Json::object();
    const auto it = object.find(key);
    return it != object.end() && it->is_object() ? *it : empty;
}

// The learning memory: beside the members' rule, each player's part is the last one changed.
bool check_memory(const std::optional<std::string>& base, const std::string& mine, const std::string& theirs,
                  const std::string& merged) {
    if (!check_members(base, mine, theirs, merged, "players")) return false;
    const Json own = platform::parse_json(mine);
    if (!own.contains("players") || !own.at("players").is_object()) return true;
    const Json before_document = base ? platform::parse_json(*base) : Json::object();
    const Json before = object_member(before_document, "players");
    const Json& ours = own.at("players");
    const Json other_document = platform::parse_json(theirs);
    const Json& other = object_member(other_document, "players");
    const Json players = object_member(platform::parse_json(merged), "players");
    for (const auto& [name, part] : ours.items()) {
        FUZZ_CHECK(players.contains(name));
        const bool changed = !before.contains(name) || before.at(name) != part;
        FUZZ_CHECK(players.at(name) == (changed || !other.contains(name) ? part : other.at(name)));
    }
    for (const auto& [name, part] : other.items()) {
        if (ours.contains(name)) continue;
        const bool removed_here = before.contains(name) && before.at(name) == part;
        FUZZ_CHECK(players.contains(name) != removed_here);
        if (!removed_here) FUZZ_CHECK(players.at(name) == part);
    }
    for (const auto& [name, part] : players.items()) FUZZ_CHECK(ours.contains(name) || other.contains(name));
    return true;
}

bool check_settings(const std::optional<std::string>& base, const std::string& mine, const std::string& theirs,
                    const std::string& merged) {
    SettingsFile own, other;
    if (!own.parse(mine) || !other.parse(theirs)) {
        FUZZ_CHECK(merged == mine);
        return false;
    }
    SettingsFile before;
    if (base) before.parse(*base);
    SettingsFile file;
    FUZZ_CHECK(file.parse(merged));
    for (const std::string& section : own.sections()) {
        for (const std::string& key : own.keys(section)) {
            FUZZ_CHECK(file.has_value(section, key));
            const Json value = own.get_value(section, key);
            const bool changed = !before.has_value(section, key) || before.get_value(section, key) != value;
            if (changed || !other.has_value(section, key)) FUZZ_CHECK(file.get_value(section, key) == value);
        }
    }
    for (const std::string& section : other.sections()) {
        for (const std::string& key : other.keys(section)) {
            FUZZ_CHECK(file.has_value(section, key));
            if (!own.has_value(section, key)) FUZZ_CHECK(file.get_value(section, key) == other.get_value(section, key));
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view name = kNames[data[0] % kNames.size()];
    const std::vector<std::string> parts = split(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::optional<std::string> base;
    std::string mine, theirs;
    if (parts.size() == 3) {
        base = parts[0];
        mine = parts[1];
        theirs = parts[2];
    } else if (parts.size() == 2) {
        mine = parts[0];
        theirs = parts[1];
    } else {
        mine = theirs = parts[0];
    }

    const std::string merged = UserFileMerge::merge(name, base, mine, theirs);
    bool combined = false;
    if (name == HighscoreStore::SAVE_PATH) {
        combined = check_scores(mine, theirs, merged);
    } else if (name == game::LearningMemory::SAVE_PATH) {
        combined = check_memory(base, mine, theirs, merged);
    } else if (name.ends_with(".json")) {
        combined = check_members(base, mine, theirs, merged);
    } else if (name.ends_with(".cfg")) {
        combined = check_settings(base, mine, theirs, merged);
    } else {
        FUZZ_CHECK(merged == mine);
    }
    // The next save of either tab meets a merged file as both its own and the stored one. (A
    // version that was kept whole, the other being unreadable, may still be put in order then.)
    if (combined) FUZZ_CHECK(UserFileMerge::merge(name, merged, merged, merged) == merged);
    return 0;
}
