/*
 * Keeps the players in memory and carries them to and from one JSON object with the members
 * "players" and "current". Names enter names_ through add(), which cleans them and refuses
 * repeats, so a loaded name obeys the same rules as a typed one. Lookups compare folded forms and
 * hand back the stored spelling, and current_ is either empty or a copy of a stored name. Changes
 * stay in memory until save() is called.
 */
#include "storage/player_list.h"

#include <algorithm>
#include <cstdint>

#include "platform/io/json.h"
#include "storage/json_user_file.h"
#include "storage/player_name.h"

namespace game {

using platform::Json;

namespace {

// The lower-case form of a name for comparing: ASCII and the Latin letters of German and its
// neighbours (À to Þ); other characters compare as they are.
std::string folded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'A' && c <= 'Z') {
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if (c == 0xC3 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            // U+00C0 to U+00DE are C3 80 to C3 9E; their small forms lie 0x20 above. U+00D7 is ×.
            out.push_back(static_cast<char>(c));
            // Ä is C3 84: 84 + 20 = A4 gives C3 A4, which is ä. An ä that is small already has A4,
            // above 9E, and stays.
            out.push_back(static_cast<char>(next >= 0x80 && next <= 0x9E && next != 0x97 ? next + 0x20 : next));
            ++i;
        } else if (c == 0xE1 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBA &&
                   static_cast<unsigned char>(text[i + 2]) == 0x9E) {
            out += "\xC3\x9F";  // capital sharp s: ß
            i += 2;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

}  // namespace

bool PlayerList::same_name(std::string_view a, std::string_view b) { return folded(a) == folded(b); }

std::string PlayerList::find(std::string_view name) const {
    const auto it = std::find_if(names_.begin(), names_.end(), [&](const std::string& n) { return same_name(n, name); });
    // The empty string can stand for "not found" because add() stores no empty name.
    return it != names_.end() ? *it : std::string();
}

PlayerList PlayerList::load(const platform::UserDataFolder* folder) {
    PlayerList list;
    const auto document = JsonUserFile::read_object(folder, SAVE_PATH);
    if (!document) return list;
    const auto players = document->find("players");
    if (players != document->end() && players->is_array()) {
        for (const Json& entry : *players) {
            // A hand-edited file may hold anything: what is no name is left out.
            if (entry.is_string()) list.add(entry.get_ref<const std::string&>());
        }
    }
    // Comes after the players, since set_current() takes only names already in the list; a
    // "current" that is not among them leaves nobody chosen.
    list.set_current(platform::json_string(*document, "current"));
    return list;
}

bool PlayerList::save(const platform::UserDataFolder* folder) const {
    Json document = Json::object();
    document["players"] = Json(names_);
    document["current"] = current_;
    return JsonUserFile::write_object(folder, SAVE_PATH, document);
}

PlayerList::AddResult PlayerList::add(std::string_view name) {
    std::string cleaned = clean_player_name(name);
    if (cleaned.empty()) return AddResult::Empty;
    // Tested before the limit, so a repeated name in a full list gives Duplicate, not Full.
    if (!find(cleaned).empty()) return AddResult::Duplicate;
    if (names_.size() >= MAX_PLAYERS) return AddResult::Full;
    names_.push_back(std::move(cleaned));
    return AddResult::Added;
}

bool PlayerList::remove(std::string_view name) {
    const auto it = std::find_if(names_.begin(), names_.end(), [&](const std::string& n) { return same_name(n, name); });
    if (it == names_.end()) return false;
    // Has to happen before the erase, which ends the life of the name that "it" points to.
    if (same_name(current_, *it)) current_.clear();
    names_.erase(it);
    return true;
}

bool PlayerList::set_current(std::string_view name) {
    if (name.empty()) {
        current_.clear();
        return true;
    }
    // The stored spelling wins: with "Anna" in the list, choosing "ANNA" makes "Anna" the current
    // player.
    std::string stored = find(name);
    if (stored.empty()) return false;
    current_ = std::move(stored);
    return true;
}

}  // namespace game
