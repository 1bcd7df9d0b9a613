#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/draw/image.h"
#include "platform/scene/element_declarations.h"
#include "platform/ui/window.h"
#include "screens/screen_services.h"

namespace platform {
class BoxContainer;
}

namespace game {

struct ProgressFigures;

// "Mein Fortschritt": for the current player, one bar per theme (green what they know, yellow
// what they practised, grey what is new, each with its picture: a star, a pencil, a present;
// how many they know as stars and how often they were right at once), and below,
// for a parent or teacher, the questions most often answered wrongly with their correct
// answers, the points of the games as a small line chart, and an export of the whole memory
// as a spreadsheet file.
class ProgressView final : public platform::Window {
public:
    static constexpr std::string_view PLAYER_PATH = "Content/VBox/PlayerName";
    static constexpr std::string_view BODY_PATH = "Content/VBox/Scroll/Body";
    static constexpr std::string_view EXPORT_PATH = "Content/VBox/BottomRow/ExportButton";
    static constexpr std::string_view BACK_PATH = "Content/VBox/BottomRow/BackButton";
    static constexpr std::string_view RESULT_PATH = "Content/VBox/ExportResult";
    // The elements the window finds below itself, with their classes.
    static platform::ElementDeclarations declared_elements();
    static constexpr platform::Color MASTERED_COLOR = platform::Color::from_rgba8(0x43, 0xc6, 0x4f);
    static constexpr platform::Color PRACTISED_COLOR = platform::Color::from_rgba8(0xff, 0xca, 0x3a);
    static constexpr platform::Color NEW_COLOR = platform::Color::from_rgba8(0xdd, 0xe2, 0xea);
    // The pictures of the bar's parts, each on a disc of the part's colour (tools/art/progress.py).
    static constexpr std::string_view MASTERED_PICTURE = "resources/progress/kann_ich.png";
    static constexpr std::string_view PRACTISED_PICTURE = "resources/progress/geuebt.png";
    static constexpr std::string_view NEW_PICTURE = "resources/progress/neu.png";

    explicit ProgressView(std::string name = "ProgressView");

    // Fills the view for `player` and shows it.
    void open(const std::string& player);
    // Rebuilds the content for `player` without showing it.
    void fill(const std::string& player);
    // Writes the memory as a CSV file (or offers it as a download) and says where it went.
    void _on_export_pressed();
    const std::string& player() const { return player_; }

protected:
    void on_start() override;

private:
    void _add_theme_bars(platform::BoxContainer& body, const ProgressFigures& figures);
    void _add_parent_part(platform::BoxContainer& body, const ProgressFigures& figures);
    void _say(std::string_view text);
    std::string _theme_title(const std::string& folder) const;
    // The decoded picture at a resource path, kept for the next fill; empty without a loader.
    platform::ImageRef _picture(std::string_view path);

    ScreenServices services_;
    std::string player_;
    std::map<std::string, platform::ImageRef, std::less<>> pictures_;
};

}  // namespace game
