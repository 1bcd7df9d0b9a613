// The playfield's dressing: background, block images and the animated skin of the current theme.
#include <algorithm>

#include "platform/anim/animation_player.h"
#include "platform/core/main_loop.h"
#include "platform/scene/element_declarations.h"
#include "platform/scene/screen_service.h"
#include "platform/ui/color_rect.h"
#include "platform/ui/texture_rect.h"
#include "playfield/tetris_game.h"

namespace game {

namespace {
// Stays below BONUS_FLASH_Z_INDEX (100), so the bonus flashes are drawn over the skin.
constexpr int SKIN_LAYER_Z_INDEX = 2;
constexpr const char* SKIN_LAYER_NAME = "ThemeSkinLayer";
// Both sizes follow the grid constants, so a change of the cell size or the grid also changes how
// skins are scaled.
constexpr double FIELD_WIDTH = TetrisGame::GRID_WIDTH * TetrisGame::CELL_SIZE;
constexpr double FIELD_HEIGHT = TetrisGame::GRID_HEIGHT * TetrisGame::CELL_SIZE;

// The skin's invisible rectangle, a direct child of its root, that marks the part of the skin
// which covers the field: the skin is scaled so that it fits.
constexpr std::string_view SKIN_FRAME_NAME = "Playbackground";
// The leading "./" asks for a direct child of the skin's root. The frame is optional: a skin
// without it is still shown, at its own size and place.
const platform::Declared<platform::Control> SKIN_FRAME{"./Playbackground", platform::Presence::Optional};

// The skin's own copies of what the game already draws itself.
bool is_game_element_copy(const std::string& name) {
    return name == SKIN_FRAME_NAME || name == "Overlay" || name == TetrisGame::BLOCKRASTER;
}

// Picks the animation to start: a valid autoplay name, then "move", then the first name other than
// "RESET". "RESET" is the last resort, so a player holding "RESET" and "idle" plays "idle". The
// result is empty only when the player has no animation.
std::string choose_animation(const platform::AnimationPlayer& player) {
    const std::string& autoplay = player.autoplay();
    // The autoplay name is plain text in the skin and may name an animation the player does not
    // have; the search then goes on.
    if (!autoplay.empty() && player.has_animation(autoplay)) return autoplay;
    if (player.has_animation("move")) return "move";
    for (const std::string& name : player.animation_names()) {
        if (name != "RESET") return name;
    }
    return player.has_animation("RESET") ? "RESET" : std::string{};
}
}  // namespace

// Without the service the playfield simply stays undressed. The callback captures this and ends in
// the same _on_theme_changed() that can be called directly.
void TetrisGame::_connect_theme_manager() {
    auto* themes = loop()->service<PlayfieldDressingSource>("ThemeManager");
    if (!themes) return;
    themes->follow_playfield_dressing(*this, [this](const PlayfieldDressing& theme) { _on_theme_changed(theme); });
}

// Each step checks for the elements it needs and returns on its own, so a missing background or
// tile set does not keep the skin from changing.
void TetrisGame::_on_theme_changed(const PlayfieldDressing& theme) {
    _update_background(theme);
    _update_tileset(theme);
    _update_theme_skin(theme);
}

void TetrisGame::_update_background(const PlayfieldDressing& theme) {
    auto* background = dynamic_cast<platform::ColorRect*>(find_child(BACKGROUND));
    if (background) {
        background->set_color(theme.background);
    } else {
        log_error("TetrisGame: Background fehlt");
    }
    // A missing background also leaves this null, so both messages are logged in that case.
    auto* image = background ? dynamic_cast<platform::TextureRect*>(background->find_child(THEME_BACKGROUND)) : nullptr;
    if (!image) {
        log_error("TetrisGame: ThemeBackground fehlt");
        return;
    }
    image->set_image(theme.background_image);
    // A theme without a picture hides the rectangle, and the colour set above is what remains.
    image->set_visible(theme.background_image != nullptr);
}

// Unlike _update_background(), this treats missing elements as normal and logs nothing. The
// background colour stays.
void TetrisGame::let_go_of_background() {
    auto* background = find_child("Background");
    auto* image = background ? dynamic_cast<platform::TextureRect*>(background->find_child("ThemeBackground")) : nullptr;
    if (!image) return;
    image->set_image(nullptr);
    image->set_visible(false);
}

// Replaces images inside the tile set the raster already has, so the cells drawn there keep their
// source numbers. A null image or a source the set lacks is skipped, and that block keeps its
// current picture.
void TetrisGame::_update_tileset(const PlayfieldDressing& theme) {
    if (!blockraster_) {
        log_error("TetrisGame: Blockraster fehlt");
        return;
    }
    if (theme.block_images.empty()) {
        log_warning("Keine Block-Texturen für Theme: " + theme.theme_name);
        return;
    }
    const auto& tile_set = blockraster_->tile_set();
    if (!tile_set) {
        log_error("TetrisGame: Blockraster hat kein Tile-Set");
        return;
    }
    const std::size_t count = std::min<std::size_t>(PIECE_TYPE_COUNT, theme.block_images.size());
    for (std::size_t i = 0; i < count; ++i) {
        // List positions start at 0 and tile sources at 1, as 0 is EMPTY: image 0 goes to source 1
        // (I), image 6 to source 7 (L).
        const int source = static_cast<int>(i) + 1;
        if (tile_set->has_source(source) && theme.block_images[i]) {
            tile_set->set_source_image(source, theme.block_images[i]);
        }
    }
}

// Runs before each skin is added but makes the layer once; a child already bearing the name is
// adopted with its own drawing order and position.
void TetrisGame::_ensure_skin_layer() {
    if (skin_layer) return;
    if (Element* existing = find_child(SKIN_LAYER_NAME)) {
        skin_layer = existing;
        return;
    }
    auto& layer = add_child<platform::Node2D>(SKIN_LAYER_NAME);
    layer.set_z_index(SKIN_LAYER_Z_INDEX);
    // Puts the layer right after the background among the children. Without a background it stays
    // where add_child() put it.
    if (Element* background = find_child(BACKGROUND)) move_child(layer, background->index() + 1);
    skin_layer = &layer;
}

void TetrisGame::_update_theme_skin(const PlayfieldDressing& theme) {
    // Every theme change replaces the skin, also when the new theme names the same file.
    if (Element* old = active_skin_instance.get()) old->queue_free();
    // Cleared ahead of the early returns below, so a theme whose skin is absent or broken leaves
    // get_active_skin() null rather than pointing at the old skin.
    active_skin_instance = nullptr;
    if (theme.skin_scene_path.empty()) return;

    auto* screens = loop()->backend<platform::ScreenService>();
    const std::string& path = theme.skin_scene_path;
    if (!screens || !screens->loader().exists(path)) {
        log_warning("Skin-Scene nicht gefunden: " + path);
        return;
    }
    // The loader's own messages stay out of the log: the one line a broken skin leaves is ours,
    // with the loader's first reason so the theme's author can mend it.
    platform::SceneResult built = screens->loader().instantiate(path, platform::SceneLoader::Faults::Return);
    if (!built) {
        log_warning("Skin-Scene konnte nicht geladen werden: " + path +
                    (built.errors.empty() ? std::string() : " (" + built.errors.front() + ")"));
        return;
    }
    _ensure_skin_layer();
    if (!skin_layer) return;
    // Taken before built.root is moved into the layer; the steps after the move must use this
    // reference, not built.root.
    Element& skin = *built.root;
    _sanitize_skin_instance(skin);
    skin_layer->add_child(std::move(built.root));
    _fit_skin_to_playfield(skin);
    if (dynamic_cast<platform::CanvasItem*>(&skin)) skin.show();
    active_skin_instance = &skin;
    // The animations start in a later call, which looks up the active skin again. If another theme
    // arrives in between, the newer skin is the one animated.
    loop()->call_deferred([this] { _activate_skin_animations(); }, this);
}

// Looks at direct children only; an element of the same name deeper in the skin stays visible.
void TetrisGame::_sanitize_skin_instance(Element& skin) const {
    for (Element* child : skin.children()) {
        if (is_game_element_copy(child->name()) && dynamic_cast<platform::CanvasItem*>(child)) child->hide();
    }
}

platform::ElementDeclarations TetrisGame::skin_elements() { return {SKIN_FRAME}; }

// Scales each axis on its own, then shifts the skin so that the frame's top left corner meets the
// field's. A frame from (-20, -40) to (300, 600) measures 320 x 640; on a field of 640 x 1280 the
// scale is 2 by 2 and the position (40, 80).
void TetrisGame::_fit_skin_to_playfield(Element& skin) const {
    if (!dynamic_cast<platform::Node2D*>(&skin)) return;
    const platform::Control* frame = SKIN_FRAME.in(skin);
    if (!frame) return;
    using platform::Side;
    const double width = frame->offset(Side::Right) - frame->offset(Side::Left);
    const double height = frame->offset(Side::Bottom) - frame->offset(Side::Top);
    // A frame without area would divide by zero and a reversed one would mirror the skin, so such
    // a skin stays unscaled.
    if (width <= 0.0 || height <= 0.0) return;
    const platform::Vec2 scale{FIELD_WIDTH / width, FIELD_HEIGHT / height};
    skin.set_scale(scale);
    skin.set_position({-frame->offset(Side::Left) * scale.x, -frame->offset(Side::Top) * scale.y});
}

void TetrisGame::_activate_skin_animations() {
    Element* skin = active_skin_instance.get();
    if (!skin) return;
    for (platform::AnimationPlayer* player : platform::AnimationPlayer::find_all(*skin)) {
        const std::string chosen = choose_animation(*player);
        if (!chosen.empty()) player->play(chosen);
    }
}

}  // namespace game
