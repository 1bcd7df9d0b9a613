#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/draw/image.h"

namespace platform {
class Element;
}

namespace game {

// What the playfield shows of a theme: the field's colour and picture, one block picture per
// piece type and the skin description laid over the field.
struct PlayfieldDressing {
    // For log lines only.
    std::string theme_name;
    platform::Color background;
    // nullptr for none.
    platform::ImageRef background_image;
    // Slot n - 1 holds the picture of piece type n; an empty slot keeps the tile set's own.
    std::vector<platform::ImageRef> block_images;
    // "" when the theme has no skin.
    std::string skin_scene_path;
};

// Where the playfield finds its dressing: the theme service, without the playfield knowing it.
class PlayfieldDressingSource {
public:
    virtual ~PlayfieldDressingSource() = default;
    // Calls `dress` with the current dressing now, when there is one, and again on every theme
    // change for as long as `owner` lives.
    virtual void follow_playfield_dressing(platform::Element& owner,
                                           std::function<void(const PlayfieldDressing&)> dress) = 0;
};

}  // namespace game
