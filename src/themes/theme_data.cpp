/*
 * Turns one theme folder into what the game shows and counts: question totals by level, pictures,
 * and the path of a skin description. Every lookup is built from `folder_path` and `theme_name`,
 * so both must be set before anything is loaded or counted. Counting questions and loading
 * pictures are independent; pictures wait until load_assets() runs, directly or through
 * playfield_dressing(). A missing file or service leaves an empty value instead of an error.
 */
#include "themes/theme_data.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/io/resource_tree.h"
#include "quiz/name_forms.h"
#include "quiz/question_file.h"

namespace game {

namespace {

// Returns 0 to 15, or -1 for a character that is no hex digit, which the caller must test before
// using the value.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Strips only the space character, so tabs stay; a text of nothing but spaces gives "".
std::string trim_spaces(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

// The level a question counts at: its whole-number difficulty, and easy unless that is 2 or 3.
int level_of(const platform::Json& question) {
    // The fraction is cut off, not rounded: 2.9 counts as 2 and 3.5 as 3, while 0, 1.9 and 4 all
    // fall to level 1.
    const double level = std::trunc(QuestionFile::difficulty(question));
    return level == 2.0 ? 2 : level == 3.0 ? 3 : 1;
}

}  // namespace

platform::Color ThemeData::colour_from_hex(std::string_view hex) {
    if (hex.starts_with('#')) hex.remove_prefix(1);
    // The length is tested after the "#" is gone; the loop below relies on it, since it indexes
    // characters 0 to 5 unchecked.
    if (hex.size() != 6) return platform::Color{0.0f, 0.0f, 0.0f, 1.0f};
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        const int high = hex_digit(hex[2 * i]);
        const int low = hex_digit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return platform::Color{0.0f, 0.0f, 0.0f, 1.0f};
        // Two digits make one channel: "#3498db" gives 3*16+4 = 52, 9*16+8 = 152 and 13*16+11 =
        // 219.
        channels[i] = high * 16 + low;
    }
    return platform::Color::from_rgba8(channels[0], channels[1], channels[2]);
}

// Reads no file: name and folder still hold their defaults here, and the creator replaces them
// before counting or loading.
ThemeData::ThemeData(const platform::ResourceTree* resources, platform::ImageLoader* images, const platform::Log* log)
    : tetris_background(colour_from_hex("#01122f")),
      quiz_area_background(colour_from_hex("#01122f")),
      button_normal(colour_from_hex("#3498db")),
      button_hover(colour_from_hex("2980b9")),
      button_pressed(colour_from_hex("#1c5a7f")),
      resources_(resources),
      images_(images),
      log_(log) {}

// --- assets

platform::ImageRef ThemeData::load_image(const std::string& path) const {
    // Without services or a resolvable file the result is a silent nullptr; only a file that was
    // found but did not decode leaves a warning.
    if (!resources_ || !images_) return nullptr;
    const auto file = resources_->asset_file(path);
    if (!file) return nullptr;
    platform::ImageRef image = images_->load(*file);
    if (!image) {
        // A theme maker sees in the log which limit the picture exceeds, or what the file is.
        std::string why = images_->problem(*file);
        if (why.empty()) why = "does not load as a picture";
        const std::string message = "theme picture " + path + " " + why + "; it is left out";
        if (log_) {
            log_->warning(message);
        } else {
            platform::Log::to_stderr(platform::LogLevel::Warning, message);
        }
    }
    return image;
}

// The flag is set even when pictures were missing or refused, so playfield_dressing() does not
// search for them again on each call.
void ThemeData::load_assets() {
    _load_overlay();
    _load_background();
    _load_block_textures();
    _load_skin_scene_path();
    assets_loaded_ = true;
}

// Only the pictures are dropped; `skin_scene_path` is a mere string and stays until the next load
// sets it again.
void ThemeData::release_assets() {
    overlay_texture.reset();
    background_texture.reset();
    block_textures.clear();
    assets_loaded_ = false;
}

PlayfieldDressing ThemeData::playfield_dressing() {
    if (!assets_loaded_) load_assets();
    return {theme_name, tetris_background, background_texture, block_textures, skin_scene_path};
}

void ThemeData::_load_overlay() {
    const std::string path = folder_path + "overlay.png";
    if (resources_ && resources_->exists(path)) overlay_texture = load_image(path);
}

void ThemeData::_load_background() {
    const std::string path = folder_path + "bg.png";
    background_texture = resources_ && resources_->exists(path) ? load_image(path) : nullptr;
}

// Pushes one entry for each number even when its file is missing, because the position carries the
// piece type: without "Block2.png", slot 1 is null and "Block3.png" still lands in slot 2.
void ThemeData::_load_block_textures() {
    block_textures.clear();
    for (int n = 1; n <= BLOCK_TEXTURE_COUNT; ++n) {
        const std::string path = folder_path + "Block" + std::to_string(n) + ".png";
        block_textures.push_back(resources_ && resources_->exists(path) ? load_image(path) : nullptr);
    }
}

void ThemeData::_load_skin_scene_path() { skin_scene_path = _find_skin_scene_path(); }

// Tries a fixed list of names first and falls back to the folder's listing only when none exists.
// The theme name is trimmed before its inner spaces become underscores, so " Meine Welt " yields
// the key "meine_welt" and, among others, "premium_meine_welt.scene".
std::string ThemeData::_find_skin_scene_path() const {
    if (!resources_) return {};
    const std::string folder_key = lower_case(QuestionFile::folder_name(folder_path));
    std::string name_key = lower_case(trim_spaces(theme_name));
    std::replace(name_key.begin(), name_key.end(), ' ', '_');

    std::vector<std::string> tried;
    const auto candidates_for = [](const std::string& key) {
        return std::vector<std::string>{"premium_" + key, "premium_skin_" + key, key + "_skin", key + "_theme", key};
    };
    // Order is priority: the general names win over those made from the folder's name, and these
    // over those made from the theme's name.
    std::vector<std::string> bases{"premium_skin", "skin", "theme_skin"};
    for (const auto& key : {folder_key, name_key}) {
        for (auto& base : candidates_for(key)) bases.push_back(std::move(base));
    }
    for (const auto& base : bases) {
        const std::string name = base + std::string(SKIN_SCENE_EXTENSION);
        // Folder and theme name often give the same key; a name already asked for is not looked up
        // twice.
        if (std::find(tried.begin(), tried.end(), name) != tried.end()) continue;
        tried.push_back(name);
        if (resources_->exists(folder_path + name)) return folder_path + name;
    }

    const auto entries = resources_->list(folder_path);
    if (!entries) return {};
    std::vector<std::string> names;
    for (const auto& entry : *entries) {
        // Only files count: a pipe or a device named like a description is none.
        if (!entry.is_folder && entry.name.ends_with(SKIN_SCENE_EXTENSION) && resources_->exists(folder_path + entry.name)) {
            names.push_back(entry.name);
        }
    }
    if (names.empty()) return {};
    // Byte order puts capitals first and does not depend on the locale.
    std::sort(names.begin(), names.end());
    // The first name containing "skin" or "premium" in any case wins, else the first of all: from
    // "Zoo.scene" and "old_skin.scene" it takes "old_skin.scene", though "Zoo.scene" sorts first.
    const auto marked = std::find_if(names.begin(), names.end(), [](const std::string& n) {
        const std::string lower = lower_case(n);
        return lower.find("skin") != std::string::npos || lower.find("premium") != std::string::npos;
    });
    return folder_path + (marked != names.end() ? *marked : names.front());
}

// --- questions

std::string ThemeData::_find_json_file() const {
    if (!resources_) return {};
    const auto search = QuestionFile::search_listing(*resources_, folder_path);
    // Names are tried only when the folder has no listing: an opened folder without a
    // question file has none.
    if (search.folder_opened) return search.path;
    return QuestionFile::first_existing(
        *resources_, folder_path,
        {theme_name + ".json", capitalised_form(theme_name) + ".json", lower_case(theme_name) + ".json"});
}

std::string ThemeData::get_json_path() const { return _find_json_file(); }

int ThemeData::count_questions() {
    count_questions_by_difficulty();
    return question_count;
}

void ThemeData::count_questions_by_difficulty() {
    // Zeroed before any early return, so a file that has become unreadable leaves no counts from
    // an earlier call.
    question_count = easy_count = medium_count = hard_count = 0;
    if (!resources_) return;
    const auto document = QuestionFile::read(*resources_, _find_json_file());
    if (!document) return;
    const platform::Json* questions = QuestionFile::question_list(*document);
    if (!questions) return;
    for (const platform::Json& question : *questions) {
        // Entries that are no object are never asked (the question bank skips them too).
        if (!question.is_object()) continue;
        ++question_count;
        // Each counted entry goes to exactly one level, so the three always add up to
        // `question_count`: difficulties 1, 2.5, 3 and 7 give easy 2, medium 1, hard 1.
        switch (level_of(question)) {
            case 2: ++medium_count; break;
            case 3: ++hard_count; break;
            default: ++easy_count; break;
        }
    }
}

}  // namespace game
