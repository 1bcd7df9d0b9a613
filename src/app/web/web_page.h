#pragma once

#include <string>

#include "platform/core/main_loop.h"
#include "platform/sdl/sdl_backend.h"

namespace app::web {

// What the page (web/shell.html) hears from the game: the first frame is drawn, the game
// stopped, or it cannot start.
void report_first_frame();
// Marks a moment of the start in the page's performance timeline ("blockquiz:<name>").
void report_stage(const char* name);
void report_stopped();
// Whether the page's top left corner shows nothing of the game but background, so the page's
// fullscreen button may sit there.
void report_free_corner(bool free);
void report_failure(const std::string& message);
// The time one frame's work took, in milliseconds; the page keeps the last thousand in
// `Module.blockquiz.frameTimes` and the longest of all in `Module.blockquiz.longestFrame`.
void report_frame_time(double milliseconds);

// Lets the page's scripts look into the running game, for the browser test:
// `Module.blockquiz.element("ButtonNewGame")` gives the element's rectangle on the page in CSS
// pixels, whether it shows, its text and whether it is disabled (null for no such element;
// "OptionSelector/BackButton" is the first BackButton below the first OptionSelector);
// `Module.blockquiz.theme()` names the theme shown and the one whose files are on their way;
// `Module.blockquiz.readUserFile(name)` and `writeUserFile(name, text)` go through the game's
// user data folder. `loop` and `backend` must outlive the page's use of them.
void expose_game(platform::MainLoop& loop, platform::sdl::SdlBackend& backend);

}  // namespace app::web
