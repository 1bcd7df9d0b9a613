#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/json.h"

namespace platform {

class UserDataFolder;

// An INI-style file of sections with typed values: texts, integers, reals, booleans and
// lists of these. A value is written as its JSON literal, so each reads back with its type:
//
//   [quiz]
//   active_themes=["tiere","gaming"]
//   show_correct_answer=true
//
// Reading skips every line it cannot understand and keeps the rest.
class SettingsFile final {
public:
    // Reads `text`; damaged lines are skipped. Returns false when no value could be read.
    bool parse(std::string_view text);
    std::string to_text() const;

    // Reads the named user file; nullopt when it is missing or holds no readable value.
    static std::optional<SettingsFile> load(const UserDataFolder& folder, std::string_view name);
    bool save(const UserDataFolder& folder, std::string_view name) const;
    // Saves this file over what the named file holds now, under the folder's lock, keeping the
    // values that another copy of the program changed there since `before` (what this copy
    // last read or saved) and this copy did not: see merge_changes.
    bool save_changes(const UserDataFolder& folder, std::string_view name, const SettingsFile& before) const;

    // `on_disk` with every value that `ours` holds differently from `before` (or that `before`
    // lacks) put over it, and every value of `ours` that `on_disk` lacks: what this copy
    // changed wins, what another changed meanwhile stays.
    static SettingsFile merge_changes(const SettingsFile& before, const SettingsFile& ours, const SettingsFile& on_disk);

    void set_value(std::string_view section, std::string_view key, Json value);
    bool has_section(std::string_view section) const;
    bool has_value(std::string_view section, std::string_view key) const;
    // The stored value, or `fallback` when there is none.
    Json get_value(std::string_view section, std::string_view key, const Json& fallback = Json()) const;
    // Typed readers: the stored value when it has the type, else `fallback`. Reals accept
    // integers; integers accept nothing else.
    std::string get_string(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
    long long get_int(std::string_view section, std::string_view key, long long fallback) const;
    double get_real(std::string_view section, std::string_view key, double fallback) const;
    bool get_bool(std::string_view section, std::string_view key, bool fallback) const;

    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;

private:
    struct Entry {
        std::string key;
        Json value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    const Entry* find(std::string_view section, std::string_view key) const;

    std::vector<Section> sections_;
};

}  // namespace platform
