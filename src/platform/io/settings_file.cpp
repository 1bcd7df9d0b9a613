/*
 * Keeps settings as sections of keys with JSON values and converts them to and from INI-style
 * text. Sections and entries sit in vectors, so their order survives a read and a write, and
 * lookups are linear searches. Values enter through set_value, from parse as well as from callers,
 * which is where names are checked and a key is kept unique in its section. Files are reached
 * through UserDataFolder; save_changes merges inside its update_text, so reading, merging and
 * writing form one step.
 */
#include "platform/io/settings_file.h"

#include <algorithm>

#include "platform/io/user_data_folder.h"

namespace platform {

namespace {
// Taking off '\r' as well lets files with Windows line ends read like the others.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Refuses characters that the line format splits on, and outer blanks, which parse would trim: "
// a" would come back as "a".
bool valid_name(std::string_view s) {
    return !s.empty() && s.find_first_of("[]=\n\r") == std::string_view::npos && trim(s) == s;
}
}  // namespace

// The old content is dropped first, so it is gone even when the result is false. Text with headers
// but no value also gives false, though its sections are kept.
bool SettingsFile::parse(std::string_view text) {
    sections_.clear();
    bool any = false;
    Section* current = nullptr;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        std::string_view line = trim(text.substr(0, nl));
        // The last line may lack a newline; the rest is then emptied, which ends the loop.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            // A damaged header closes the section before it, so the lines after it are skipped
            // until the next good header and do not land in the wrong section.
            current = nullptr;
            // A lone "[" stops here, so the line has at least two characters below and size() - 2
            // cannot wrap around.
            if (line.back() != ']') continue;
            const std::string_view name = trim(line.substr(1, line.size() - 2));
            if (!valid_name(name)) continue;
            // A header that comes twice continues the section it opened the first time.
            auto it = std::find_if(sections_.begin(), sections_.end(),
                                   [&](const Section& s) { return s.name == name; });
            if (it == sections_.end()) {
                sections_.push_back({std::string(name), {}});
                current = &sections_.back();
            } else {
                current = &*it;
            }
            continue;
        }
        // The first "=" splits the line, so a value may hold more of them: a="x=y" gives the key a
        // and the text x=y.
        const auto eq = line.find('=');
        if (!current || eq == std::string_view::npos) continue;
        const std::string_view key = trim(line.substr(0, eq));
        Json value = parse_json(trim(line.substr(eq + 1)));
        if (!valid_name(key) || value.is_null() || value.is_object()) continue;
        // The section exists already, so set_value adds none and both current and the name passed
        // from it stay valid. A key that comes twice keeps its last value.
        set_value(current->name, key, std::move(value));
        any = true;
    }
    return any;
}

// A section without entries is still written as its header. Each value has to fit on one line,
// because parse reads line by line.
std::string SettingsFile::to_text() const {
    std::string out;
    for (const auto& section : sections_) {
        if (!out.empty()) out += '\n';
        out += '[' + section.name + "]\n";
        for (const auto& entry : section.entries) out += entry.key + '=' + write_json(entry.value) + '\n';
    }
    return out;
}

std::optional<SettingsFile> SettingsFile::load(const UserDataFolder& folder, std::string_view name) {
    const auto text = folder.read_text(name);
    if (!text) return std::nullopt;
    SettingsFile file;
    // A file without a readable value gives the same result as a missing one, so callers cannot
    // tell the two apart.
    if (!file.parse(*text)) return std::nullopt;
    return file;
}

bool SettingsFile::save(const UserDataFolder& folder, std::string_view name) const {
    return folder.write_text(name, to_text());
}

bool SettingsFile::save_changes(const UserDataFolder& folder, std::string_view name, const SettingsFile& before) const {
    return folder.update_text(name, [&](const std::optional<std::string>& text) -> std::optional<std::string> {
        SettingsFile on_disk;
        // With no file yet, on_disk stays empty and the merge yields all of our values.
        if (text) on_disk.parse(*text);
        return merge_changes(before, *this, on_disk).to_text();
    });
}

SettingsFile SettingsFile::merge_changes(const SettingsFile& before, const SettingsFile& ours, const SettingsFile& on_disk) {
    // Starting from the disk's state keeps its order and the entries we do not have. Only the
    // values of ours are walked, so a key that ours lacks stays as the disk has it.
    SettingsFile merged = on_disk;
    for (const auto& section : ours.sections_) {
        for (const auto& entry : section.entries) {
            const Entry* old = before.find(section.name, entry.key);
            // With volume 5 in before and 8 on disk, our 5 counts as unchanged and 8 stays; our 7
            // counts as changed and replaces the 8.
            const bool changed = !old || old->value != entry.value;
            if (changed || !on_disk.find(section.name, entry.key)) merged.set_value(section.name, entry.key, entry.value);
        }
    }
    return merged;
}

void SettingsFile::set_value(std::string_view section, std::string_view key, Json value) {
    // A bad name is dropped without a report, so a caller that needs to know has to ask has_value.
    if (!valid_name(section) || !valid_name(key)) return;
    auto sit = std::find_if(sections_.begin(), sections_.end(),
                            [&](const Section& s) { return s.name == section; });
    if (sit == sections_.end()) {
        sections_.push_back({std::string(section), {}});
        // push_back may move the sections and make the old iterator invalid, so it is taken anew.
        sit = sections_.end() - 1;
    }
    auto eit = std::find_if(sit->entries.begin(), sit->entries.end(),
                            [&](const Entry& e) { return e.key == key; });
    if (eit == sit->entries.end()) {
        sit->entries.push_back({std::string(key), std::move(value)});
    } else {
        eit->value = std::move(value);
    }
}

// The pointer leads into the stored entries and holds only until the settings change; the readers
// below copy the value at once.
const SettingsFile::Entry* SettingsFile::find(std::string_view section, std::string_view key) const {
    for (const auto& s : sections_) {
        if (s.name != section) continue;
        for (const auto& e : s.entries) {
            if (e.key == key) return &e;
        }
    }
    return nullptr;
}

bool SettingsFile::has_section(std::string_view section) const {
    return std::any_of(sections_.begin(), sections_.end(), [&](const Section& s) { return s.name == section; });
}

bool SettingsFile::has_value(std::string_view section, std::string_view key) const {
    return find(section, key) != nullptr;
}

Json SettingsFile::get_value(std::string_view section, std::string_view key, const Json& fallback) const {
    const Entry* e = find(section, key);
    return e ? e->value : fallback;
}

std::string SettingsFile::get_string(std::string_view section, std::string_view key, std::string_view fallback) const {
    const Entry* e = find(section, key);
    return e && e->value.is_string() ? e->value.get<std::string>() : std::string(fallback);
}

long long SettingsFile::get_int(std::string_view section, std::string_view key, long long fallback) const {
    const Entry* e = find(section, key);
    // A stored real such as 2.5 is not rounded; it yields the fallback.
    return e && e->value.is_number_integer() ? e->value.get<long long>() : fallback;
}

double SettingsFile::get_real(std::string_view section, std::string_view key, double fallback) const {
    const Entry* e = find(section, key);
    return e && e->value.is_number() ? e->value.get<double>() : fallback;
}

bool SettingsFile::get_bool(std::string_view section, std::string_view key, bool fallback) const {
    const Entry* e = find(section, key);
    return e && e->value.is_boolean() ? e->value.get<bool>() : fallback;
}

std::vector<std::string> SettingsFile::sections() const {
    std::vector<std::string> out;
    for (const auto& s : sections_) out.push_back(s.name);
    return out;
}

// An unknown section gives an empty list, just like a section without entries.
std::vector<std::string> SettingsFile::keys(std::string_view section) const {
    std::vector<std::string> out;
    for (const auto& s : sections_) {
        if (s.name != section) continue;
        for (const auto& e : s.entries) out.push_back(e.key);
    }
    return out;
}

}  // namespace platform
