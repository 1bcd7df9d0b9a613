#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/draw/image.h"
#include "playfield/playfield_dressing.h"

namespace platform {
class Log;
class ResourceTree;
}

namespace game {

// The record of one theme: name and folder, question counts by level, colours, the loaded
// images and the path of its skin description. The theme service owns every record.
class ThemeData final {
public:
    // The extension of skin descriptions (never ".json", which marks question files).
    static constexpr std::string_view SKIN_SCENE_EXTENSION = ".scene";
    // Slots of `block_textures`, one per piece type.
    static constexpr int BLOCK_TEXTURE_COUNT = 7;

    // Reads files through `resources` and decodes images with `images`; either may be absent,
    // and then nothing is read or decoded. A picture that is refused is named with its reason
    // in `log` (on stderr without one).
    explicit ThemeData(const platform::ResourceTree* resources = nullptr, platform::ImageLoader* images = nullptr,
                       const platform::Log* log = nullptr);
    ThemeData(const ThemeData&) = delete;
    ThemeData& operator=(const ThemeData&) = delete;

    std::string theme_name = "Allgemein";
    // Ends in "/".
    std::string folder_path = "resources/themes/allgemein/";
    int question_count = 0;
    int easy_count = 0;
    int medium_count = 0;
    int hard_count = 0;
    // Path of the skin description; "" when the theme has none.
    std::string skin_scene_path;
    // Images; nullptr for none (an empty slot in `block_textures`).
    platform::ImageRef overlay_texture;
    platform::ImageRef background_texture;
    // Slot n - 1 holds the texture of piece type n from "Block<n>.png".
    std::vector<platform::ImageRef> block_textures;
    platform::Color tetris_background;
    platform::Color quiz_area_background;
    platform::Color texture_modulate;
    platform::Color label_color;
    platform::Color button_normal;
    platform::Color button_hover;
    platform::Color button_pressed;

    // Loads overlay, background, block textures and the skin path, in that order.
    void load_assets();
    // True from load_assets() until release_assets().
    bool assets_loaded() const { return assets_loaded_; }
    // Lets go of the pictures (what the screen still shows stays until it is gone too), for a
    // theme that another took the place of; the next load_assets() decodes them again.
    void release_assets();
    // What the playfield shows of this theme; loads the pictures first when they are missing.
    PlayfieldDressing playfield_dressing();
    // Counts the questions by level and returns `question_count`.
    int count_questions();
    // Sets the four counts from the question file; all 0 when it cannot be read.
    void count_questions_by_difficulty();
    // Path of the theme's question file, "" when there is none.
    std::string get_json_path() const;
    // The skin description by the theme's name lookup, "" when there is none.
    std::string _find_skin_scene_path() const;

    // An opaque colour from "#rrggbb" or "rrggbb"; black for anything else.
    static platform::Color colour_from_hex(std::string_view hex);

private:
    void _load_overlay();
    void _load_background();
    void _load_block_textures();
    void _load_skin_scene_path();
    std::string _find_json_file() const;
    // The decoded image at a resource path that exists; nullptr, and a warning with the reason,
    // when it does not decode.
    platform::ImageRef load_image(const std::string& path) const;

    const platform::ResourceTree* resources_;
    platform::ImageLoader* images_;
    const platform::Log* log_;
    bool assets_loaded_ = false;
};

}  // namespace game
