#include "storage/learning_memory.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include "platform/io/user_data_folder.h"
#include "storage/json_user_file.h"
#include "storage/player_list.h"

namespace game {

using platform::Json;

namespace {

constexpr long long MAX_COUNT = 1'000'000'000'000LL;

// A stored number as a whole number inside [low, high]; `fallback` for what is no number.
long long clamped(const Json& value, long long low, long long high, long long fallback) {
    if (!value.is_number()) return fallback;
    if (value.is_number_unsigned()) {
        // Every whole number above zero reads as unsigned; the bounds may lie below zero.
        const std::uint64_t u = value.get<std::uint64_t>();
        if (high < 0 || u > static_cast<std::uint64_t>(high)) return high;
        return std::max(static_cast<long long>(u), low);
    }
    if (value.is_number_integer()) return std::clamp(value.get<long long>(), low, high);
    const double d = value.get<double>();
    if (!std::isfinite(d)) return fallback;
    return static_cast<long long>(std::clamp(std::trunc(d), static_cast<double>(low), static_cast<double>(high)));
}

long long whole(const Json& object, std::string_view key, long long low, long long high, long long fallback) {
    const auto it = object.find(key);
    return it == object.end() ? fallback : clamped(*it, low, high, fallback);
}

}  // namespace

void PlayerMemory::record_answer(const std::string& key, std::string_view text, bool correct, long long time) {
    QuestionMemory& q = questions[key];
    if (q.asked == 0) q.first_right = correct;
    ++q.asked;
    if (correct) {
        ++q.right;
        q.box = std::min(q.box + 1, QuestionMemory::MASTERED_BOX);
    } else {
        ++q.wrong;
        q.box = QuestionMemory::FIRST_BOX;
    }
    q.last_time = time;
    q.last_turn = turn;
    q.text = std::string(text);
    ++turn;
}

void PlayerMemory::record_game(long long time, long long points) {
    games.push_back({time, points});
    if (games.size() > MAX_GAMES) games.erase(games.begin(), games.end() - static_cast<std::ptrdiff_t>(MAX_GAMES));
}

Json LearningMemory::to_json(const PlayerMemory& memory) {
    Json questions = Json::object();
    // The keys come sorted and unique from the map, so each is appended without the ordered
    // object's search for an equal key, which would make a save quadratic in the questions.
    auto& members = questions.get_ref<Json::object_t&>();
    members.reserve(memory.questions.size());
    for (const auto& [key, q] : memory.questions) {
        members.emplace_back(key, Json{{"box", q.box},           {"asked", q.asked},         {"right", q.right},
                              {"wrong", q.wrong},       {"first_right", q.first_right}, {"last_time", q.last_time},
                              {"last_turn", q.last_turn}, {"text", q.text}});
    }
    Json games = Json::array();
    for (const GamePlayed& g : memory.games) games.push_back(Json::array({g.time, g.points}));
    return Json{{"turn", memory.turn}, {"questions", std::move(questions)}, {"games", std::move(games)}};
}

PlayerMemory LearningMemory::from_json(const Json& value) {
    PlayerMemory memory;
    if (!value.is_object()) return memory;
    memory.turn = whole(value, "turn", 0, MAX_COUNT, 0);
    const auto questions = value.find("questions");
    if (questions != value.end() && questions->is_object()) {
        for (const auto& [key, entry] : questions->items()) {
            if (memory.questions.size() >= MAX_QUESTIONS_PER_PLAYER) break;
            if (!entry.is_object() || key.empty()) continue;
            QuestionMemory q;
            q.box = static_cast<int>(whole(entry, "box", QuestionMemory::FIRST_BOX, QuestionMemory::MASTERED_BOX,
                                           QuestionMemory::FIRST_BOX));
            q.asked = whole(entry, "asked", 0, MAX_COUNT, 0);
            q.right = whole(entry, "right", 0, q.asked, 0);
            q.wrong = whole(entry, "wrong", 0, q.asked - q.right, 0);
            q.first_right = platform::json_bool(entry, "first_right", false);
            q.last_time = whole(entry, "last_time", 0, MAX_COUNT * 1000, 0);
            // A question answered later than the player's clock would stay blocked for ever.
            q.last_turn = whole(entry, "last_turn", -1, std::max<long long>(memory.turn - 1, -1), -1);
            q.text = platform::json_string(entry, "text");
            memory.questions.emplace(key, std::move(q));
        }
    }
    const auto games = value.find("games");
    if (games != value.end() && games->is_array()) {
        for (const Json& g : *games) {
            if (!g.is_array() || g.size() != 2 || !g[0].is_number() || !g[1].is_number()) continue;
            memory.record_game(clamped(g[0], 0, MAX_COUNT * 1000, 0), clamped(g[1], 0, MAX_COUNT, 0));
        }
    }
    return memory;
}

LearningMemory LearningMemory::load(const platform::UserDataFolder* folder) {
    LearningMemory memory;
    const auto document = JsonUserFile::read_object(folder, SAVE_PATH);
    if (!document) return memory;
    const auto players = document->find("players");
    if (players == document->end() || !players->is_object()) return memory;
    for (const auto& [name, value] : players->items()) {
        if (memory.players_.size() >= MAX_PLAYERS) break;
        if (name.empty() || memory.find(name)) continue;
        memory.players_.emplace(name, from_json(value));
    }
    return memory;
}

namespace {

// The file as it is now, with every player's part; a fresh document when it holds none.
Json current_document(const platform::UserDataFolder* folder) {
    auto document = JsonUserFile::read_object(folder, LearningMemory::SAVE_PATH);
    if (!document || !document->contains("players") || !(*document)["players"].is_object()) {
        document = Json{{"players", Json::object()}};
    }
    return *document;
}

void erase_name(Json& players, std::string_view name) {
    for (auto it = players.begin(); it != players.end();) {
        it = PlayerList::same_name(it.key(), name) ? players.erase(it) : std::next(it);
    }
}

}  // namespace

bool LearningMemory::save_player(const platform::UserDataFolder* folder, const std::string& name) const {
    const PlayerMemory* memory = find(name);
    if (!folder || !memory) return false;
    const std::string own = platform::write_json(Json(name)) + ":" + platform::write_json(to_json(*memory));
    const auto on_disk = last_write_.text.empty() ? std::nullopt : folder->read_text(SAVE_PATH);
    if (on_disk && *on_disk == last_write_.text && last_write_.player == name) {
        // Nobody wrote since: the file is this copy's last write, others and all.
        return _write_players(folder, name, own, std::string(last_write_.others));
    }
    Json document = current_document(folder);
    Json others = std::move(document["players"]);
    erase_name(others, name);
    if (document.size() == 1) {
        // A file of players alone (as this program writes it) is kept as text from here on.
        std::string members;
        for (const auto& [key, value] : others.items()) {
            if (!members.empty()) members += ',';
            members += platform::write_json(Json(key)) + ":" + platform::write_json(value);
        }
        return _write_players(folder, name, own, std::move(members));
    }
    // The player saved last comes first, so a file with more players than a read takes in
    // still brings this one back.
    Json players = Json::object();
    players[name] = to_json(*memory);
    for (auto& [key, value] : others.items()) players[key] = std::move(value);
    document["players"] = std::move(players);
    last_write_ = {};
    return JsonUserFile::write_object(folder, SAVE_PATH, document);
}

bool LearningMemory::_write_players(const platform::UserDataFolder* folder, const std::string& name,
                                    const std::string& own, std::string others) const {
    // The same text as the document {"players": {name: ..., others...}} written whole; the
    // player saved last comes first, so a file with more players than a read takes in still
    // brings this one back.
    std::string text = "{\"players\":{" + own;
    if (!others.empty()) text += "," + others;
    text += "}}";
    if (!folder->write_text(SAVE_PATH, text)) {
        last_write_ = {};
        return false;
    }
    last_write_ = {std::move(text), name, std::move(others)};
    return true;
}

bool LearningMemory::remove_player(const platform::UserDataFolder* folder, const std::string& name) {
    for (auto it = players_.begin(); it != players_.end();) {
        it = PlayerList::same_name(it->first, name) ? players_.erase(it) : std::next(it);
    }
    if (!folder || !folder->exists(SAVE_PATH)) return true;
    Json document = current_document(folder);
    erase_name(document["players"], name);
    return JsonUserFile::write_object(folder, SAVE_PATH, document);
}

PlayerMemory& LearningMemory::player(const std::string& name) {
    for (auto& [stored, memory] : players_) {
        if (PlayerList::same_name(stored, name)) return memory;
    }
    return players_[name];
}

const PlayerMemory* LearningMemory::find(std::string_view name) const {
    const auto exact = players_.find(std::string(name));
    if (exact != players_.end()) return &exact->second;
    for (const auto& [stored, memory] : players_) {
        if (PlayerList::same_name(stored, name)) return &memory;
    }
    return nullptr;
}

}  // namespace game
