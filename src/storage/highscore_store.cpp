#include "storage/highscore_store.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/io/user_data_folder.h"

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

}  // namespace

Json HighscoreStore::load_scores(const platform::UserDataFolder* folder) {
    if (!folder) return Json::array();
    const auto text = folder->read_text(SAVE_PATH);
    if (!text || text->empty()) return Json::array();
    Json scores = platform::parse_json(*text);
    return scores.is_array() ? scores : Json::array();
}

void HighscoreStore::save_scores(const platform::UserDataFolder* folder, const Json& scores) {
    if (!folder) return;
    if (folder->exists(SAVE_PATH)) {
        // A file that holds no list may still hold a player's scores (edited by hand, damaged
        // on disk): keep it beside before writing over it. A blank file holds nothing to keep,
        // and backing it up would replace an older backup that does.
        const auto old = folder->read_text(SAVE_PATH);
        if (!old) return;  // cannot be read, so cannot be kept: leave it alone
        if (!blank(*old) && !platform::parse_json(*old).is_array() && !folder->write_text(BACKUP_PATH, *old)) return;
    }
    folder->write_text(SAVE_PATH, platform::write_json(scores));
}

Json HighscoreStore::ensure_min_entries(const platform::UserDataFolder* folder) {
    Json scores = load_scores(folder);
    if (scores.size() >= static_cast<std::size_t>(MAX_ENTRIES)) return scores;
    while (scores.size() < static_cast<std::size_t>(MAX_ENTRIES)) scores.push_back(entry("", 0));
    save_scores(folder, scores);
    return scores;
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

Json HighscoreStore::merge_lists(const Json& a, const Json& b) {
    // Only the best MAX_ENTRIES of each list can reach the merged list, so a huge damaged
    // list costs one sort, not a comparison of every entry with every other.
    const auto best_of = [](const Json& list) {
        Json best = list.is_array() ? list : Json::array();
        std::stable_sort(best.begin(), best.end(), [](const Json& x, const Json& y) { return _rank_of(x) > _rank_of(y); });
        if (best.size() > static_cast<std::size_t>(MAX_ENTRIES)) best.erase(best.begin() + MAX_ENTRIES, best.end());
        return best;
    };
    Json merged = best_of(a);
    {
        const Json others = best_of(b);
        // Each entry of `b` that `a` does not already hold as often joins the list.
        std::vector<bool> matched(merged.size(), false);
        for (const Json& e : others) {
            bool found = false;
            for (std::size_t i = 0; i < matched.size() && !found; ++i) {
                if (!matched[i] && merged[i] == e) found = matched[i] = true;
            }
            if (!found) merged.push_back(e);
        }
    }
    std::stable_sort(merged.begin(), merged.end(),
                     [](const Json& x, const Json& y) { return _rank_of(x) > _rank_of(y); });
    if (merged.size() > static_cast<std::size_t>(MAX_ENTRIES)) merged.erase(merged.begin() + MAX_ENTRIES, merged.end());
    return merged;
}

Json HighscoreStore::add_score(const platform::UserDataFolder* folder, std::string_view name, long long score) {
    Json scores = load_scores(folder);
    scores.push_back(entry(name, score));
    // Stable: among equal scores the older entries stay ahead.
    std::stable_sort(scores.begin(), scores.end(),
                     [](const Json& a, const Json& b) { return _rank_of(a) > _rank_of(b); });
    if (scores.size() > static_cast<std::size_t>(MAX_ENTRIES)) scores.erase(scores.begin() + MAX_ENTRIES, scores.end());
    save_scores(folder, scores);
    return scores;
}

}  // namespace game
