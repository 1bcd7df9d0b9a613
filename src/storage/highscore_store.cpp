#include "storage/highscore_store.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "platform/io/user_data_folder.h"
#include "storage/player_name.h"

namespace game {

using platform::Json;

namespace {

Json entry(std::string_view name, long long score) {
    Json e = Json::object();
    e["name"] = std::string(name);
    e["score"] = score;
    return e;
}

bool blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// The list a file's text holds, its names cleaned; empty for anything else.
Json list_from(const std::optional<std::string>& text) {
    if (!text || text->empty()) return Json::array();
    Json scores = platform::parse_json(*text);
    if (!scores.is_array()) return Json::array();
    // A damaged or hand-edited file must not slow or break the window that shows its names.
    for (Json& e : scores) {
        if (!e.is_object()) continue;
        const auto name = e.find("name");
        if (name != e.end() && name->is_string()) *name = clean_player_name(name->get_ref<const std::string&>());
    }
    return scores;
}

void sort_best_first(Json& scores) {
    // Stable: among equal scores the older entries stay ahead.
    std::stable_sort(scores.begin(), scores.end(), [](const Json& a, const Json& b) {
        return HighscoreStore::_rank_of(a) > HighscoreStore::_rank_of(b);
    });
}

void keep_best(Json& scores) {
    if (scores.size() > static_cast<std::size_t>(HighscoreStore::MAX_ENTRIES)) {
        scores.erase(scores.begin() + HighscoreStore::MAX_ENTRIES, scores.end());
    }
}

// A file too large to read would never be written again, and no score kept: it is set aside
// so a fresh list begins.
void set_aside_if_too_large(const platform::UserDataFolder& folder) {
    if (folder.too_large(HighscoreStore::SAVE_PATH)) {
        folder.rename(HighscoreStore::SAVE_PATH, HighscoreStore::BACKUP_PATH);
    }
}

// The text to write over `old` for `scores`, or nothing when the old file must stay: a file
// that holds no list may still hold a player's scores (edited by hand, damaged on disk) and is
// kept beside first. A blank file holds nothing to keep, and backing it up would replace an
// older backup that does.
std::optional<std::string> text_replacing(const platform::UserDataFolder& folder, const std::optional<std::string>& old,
                                          const Json& scores) {
    if (folder.exists(HighscoreStore::SAVE_PATH)) {
        if (!old) return std::nullopt;  // cannot be read, so cannot be kept: leave it alone
        if (!blank(*old) && !platform::parse_json(*old).is_array() &&
            !folder.write_text(HighscoreStore::BACKUP_PATH, *old)) {
            return std::nullopt;
        }
    }
    return platform::write_json(scores);
}

// Reads the list, lets `change` work on it and writes the result, all under the folder's lock.
// Returns the changed list whether or not the write succeeded.
template <typename Change>
Json change_scores(const platform::UserDataFolder* folder, Change change) {
    Json scores = Json::array();
    if (!folder) {
        change(scores);
        return scores;
    }
    set_aside_if_too_large(*folder);
    folder->update_text(HighscoreStore::SAVE_PATH, [&](const std::optional<std::string>& old) -> std::optional<std::string> {
        scores = list_from(old);
        if (!change(scores)) return std::nullopt;
        return text_replacing(*folder, old, scores);
    });
    return scores;
}

}  // namespace

Json HighscoreStore::load_scores(const platform::UserDataFolder* folder) {
    if (!folder) return Json::array();
    return list_from(folder->read_text(SAVE_PATH));
}

void HighscoreStore::save_scores(const platform::UserDataFolder* folder, const Json& scores) {
    change_scores(folder, [&](Json& list) {
        list = scores;
        return true;
    });
}

Json HighscoreStore::ensure_min_entries(const platform::UserDataFolder* folder) {
    return change_scores(folder, [](Json& scores) {
        if (scores.size() >= static_cast<std::size_t>(MAX_ENTRIES)) return false;
        while (scores.size() < static_cast<std::size_t>(MAX_ENTRIES)) scores.push_back(entry("", 0));
        return true;
    });
}

long long HighscoreStore::_rank_of(const Json& e) {
    if (!e.is_object()) return 0;
    const auto it = e.find("score");
    if (it == e.end()) return 0;
    if (it->is_number_integer()) {
        return it->is_number_unsigned() ? static_cast<long long>(std::min<std::uint64_t>(
                                              it->get<std::uint64_t>(), std::numeric_limits<long long>::max()))
                                        : it->get<long long>();
    }
    if (it->is_number_float()) {
        const double d = std::trunc(it->get<double>());
        // Beyond what a long long holds the order is still kept, clamped at the ends.
        if (d >= 9.2e18) return std::numeric_limits<long long>::max();
        if (d <= -9.2e18) return std::numeric_limits<long long>::min();
        return static_cast<long long>(d);
    }
    return 0;
}

Json HighscoreStore::add_score(const platform::UserDataFolder* folder, std::string_view name, long long score) {
    return change_scores(folder, [&](Json& scores) {
        scores.push_back(entry(name, score));
        sort_best_first(scores);
        keep_best(scores);
        return true;
    });
}

Json HighscoreStore::merge_score_lists(const Json& ours, const Json& theirs) {
    const Json empty = Json::array();
    const Json& a = ours.is_array() ? ours : empty;
    const Json& b = theirs.is_array() ? theirs : empty;
    // Entries are told apart by their whole written form, so an entry both copies hold from
    // before they parted is kept once, and two equal scores of one name made apart twice.
    std::map<std::string, std::size_t> in_ours;
    for (const Json& e : a) ++in_ours[platform::write_json(e)];
    std::map<std::string, std::size_t> in_theirs;
    Json merged = a;
    for (const Json& e : b) {
        const std::string key = platform::write_json(e);
        if (++in_theirs[key] > in_ours[key]) merged.push_back(e);
    }
    sort_best_first(merged);
    keep_best(merged);
    return merged;
}

}  // namespace game
