#pragma once

#include <string>
#include <string_view>

namespace platform {
class MainLoop;
}

namespace app {

// Tells the player, once per run, that scores and settings are not being kept: a band at the
// top of every screen and a line on the terminal with the reason. Said when there is no folder
// of the player's own, and at the first save that fails (a read-only or full folder).
class SaveNotice final {
public:
    static constexpr std::string_view TEXT = "Achtung: Punkte und Einstellungen werden nicht gespeichert.";
    // The name of the band, above every screen.
    static constexpr std::string_view ELEMENT_NAME = "SaveNotice";

    explicit SaveNotice(platform::MainLoop& loop) : loop_(loop) {}

    // Shows the notice unless it was shown already; `reason` goes to the terminal.
    void tell(const std::string& reason);
    bool told() const { return told_; }

private:
    platform::MainLoop& loop_;
    bool told_ = false;
};

}  // namespace app
