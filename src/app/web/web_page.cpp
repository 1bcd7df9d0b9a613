/*
 * Connects the running game with the JavaScript of its page, in both directions. Outward, the
 * report functions pass plain numbers and C strings to small JavaScript bodies, which call the
 * page's hooks or keep frame times on `Module.blockquiz`. Inward, expose_game installs functions
 * on that same object; they call the exported C functions with the addresses of the loop and the
 * backend. Text answers come back as malloc'ed strings, mostly JSON, which the JavaScript side
 * copies and then frees.
 */
#include "app/web/web_page.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>

#include "platform/io/json.h"
#include "platform/io/user_data_folder.h"
#include "platform/sdl/screen_scale.h"
#include "platform/ui/button.h"
#include "platform/ui/control.h"
#include "platform/ui/text_control.h"
#include "themes/theme_manager.h"

// Calls into the page's hooks (web/shell.html); a page without them is left alone.
EM_JS(void, bq_page_first_frame, (), {
    if (Module.blockquizPage) Module.blockquizPage.firstFrame();
});
// Needs no page hook, only the browser's performance timeline, and does nothing where that is
// missing.
EM_JS(void, bq_page_stage, (const char* name), {
    if (typeof performance !== "undefined" && performance.mark) performance.mark("blockquiz:" + UTF8ToString(name));
});
// Tests for the hook itself too, so a page object without freeCorner is no error.
EM_JS(void, bq_page_free_corner, (int free), {
    if (Module.blockquizPage && Module.blockquizPage.freeCorner) Module.blockquizPage.freeCorner(!!free);
});
EM_JS(void, bq_page_stopped, (), {
    if (Module.blockquizPage) Module.blockquizPage.stopped();
});
EM_JS(void, bq_page_failed, (const char* message), {
    if (Module.blockquizPage) Module.blockquizPage.failed(UTF8ToString(message));
});
// The longest time is kept apart from the list because the list forgets: a frame of 40 ms leaves
// it after 1000 further frames but still counts in longestFrame.
EM_JS(void, bq_page_frame_time, (double milliseconds), {
    var game = Module.blockquiz = Module.blockquiz || {};
    var times = game.frameTimes = game.frameTimes || [];
    times.push(milliseconds);
    if (times.length > 1000) times.shift();
    game.longestFrame = Math.max(game.longestFrame || 0, milliseconds);
});
// The functions installed here hold both pointers as bare numbers and pass them back on each call.
// Nothing keeps the objects alive or notices their end.
EM_JS(void, bq_page_expose, (void* loop, void* backend), {
    var game = Module.blockquiz = Module.blockquiz || {};
    game.frameTimes = game.frameTimes || [];
    game.element = function(name) {
        // Asks for the result as a number, not a string: ccall would otherwise convert it and drop
        // the address, and the memory could not be freed.
        var text = Module.ccall("bq_describe_element", "number", ["number", "number", "string"], [loop, backend, name]);
        // Makes a JavaScript copy, which has to happen before the free below.
        var described = UTF8ToString(text);
        Module._free(text);
        return JSON.parse(described);
    };
    game.readUserFile = function(name) {
        var text = Module.ccall("bq_read_user_file", "number", ["number", "string"], [loop, name]);
        // A null pointer means there was no text to read. An empty file is different: it arrives
        // as an allocated string holding only its end mark, and gives "".
        if (!text) return null;
        var read = UTF8ToString(text);
        Module._free(text);
        return read;
    };
    game.theme = function() {
        var text = Module.ccall("bq_describe_theme", "number", ["number"], [loop]);
        var described = UTF8ToString(text);
        Module._free(text);
        return JSON.parse(described);
    };
    game.writeUserFile = function(name, text) {
        return !!Module.ccall("bq_write_user_file", "number", ["number", "string", "string"], [loop, name, text]);
    };
});

namespace {

// The element `name` names: "BackButton" is the first element of that name, "OptionSelector/
// BackButton" the first BackButton somewhere below the first OptionSelector.
platform::Element* find(platform::Element& root, std::string_view name) {
    // Takes one name off the path per round. For "OptionSelector/BackButton" the slash is at 14:
    // the first round finds OptionSelector and leaves "BackButton", the second searches below it
    // and leaves nothing. There is no going back: if the first OptionSelector has no BackButton, a
    // second one is not tried.
    platform::Element* found = &root;
    while (found && !name.empty()) {
        const std::size_t slash = name.find('/');
        found = found->find_descendant(name.substr(0, slash));
        name = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    }
    // An empty name never enters the loop and would otherwise name the root.
    return found == &root ? nullptr : found;
}

// The element's description as JSON: null when no element has that name.
platform::Json describe(platform::MainLoop& loop, platform::sdl::SdlBackend& backend, std::string_view name) {
    platform::Element* element = find(loop.root(), name);
    // Becomes a JSON null, which the page's element function returns as null.
    if (!element) return nullptr;
    platform::Json out = platform::Json::object();
    out["name"] = element->name();
    out["path"] = element->path();
    out["visible"] = element->is_visible_in_tree();
    if (const auto* control = dynamic_cast<const platform::Control*>(element)) {
        // Design units to output pixels to CSS pixels (the page's coordinates).
        const platform::sdl::ScreenScale scale(backend.window().output_size());
        const platform::Vec2 per_point = backend.window().pixels_per_point();
        const platform::Rect2 rect = control->global_rect();
        // The corner goes through the whole transform, while the size needs only the scale. With 3
        // pixels per unit and 2 pixels per point, a width of 100 units becomes 150 CSS pixels.
        const platform::Vec2 corner = scale.design_to_pixels().apply(rect.position);
        const double sx = scale.pixels_per_unit() / per_point.x;
        const double sy = scale.pixels_per_unit() / per_point.y;
        out["x"] = corner.x / per_point.x;
        out["y"] = corner.y / per_point.y;
        out["width"] = rect.size.x * sx;
        out["height"] = rect.size.y * sy;
    }
    // The members "text" and "disabled" exist only for elements of the matching type; a script
    // finds them undefined on others.
    if (const auto* text = dynamic_cast<const platform::TextControl*>(element)) out["text"] = text->text();
    if (const auto* button = dynamic_cast<const platform::Button*>(element)) out["disabled"] = button->disabled();
    return out;
}

// A copy the page's caller frees.
char* page_string(const std::string& text) {
    // Uses malloc because the page releases it with `_free`. The extra byte carries the end mark
    // that UTF8ToString looks for.
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// The cast is unchecked: `loop` has to be the MainLoop address given to expose_game.
const platform::UserDataFolder* user_folder(void* loop) {
    return static_cast<platform::MainLoop*>(loop)->backend<platform::UserDataFolder>();
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE char* bq_describe_element(void* loop, void* backend, const char* name) {
    return page_string(platform::write_json(
        describe(*static_cast<platform::MainLoop*>(loop), *static_cast<platform::sdl::SdlBackend*>(backend), name)));
}

// The theme shown and the one waiting for its files, by name (null for none).
EMSCRIPTEN_KEEPALIVE char* bq_describe_theme(void* loop) {
    platform::Json out = platform::Json::object();
    const auto* themes = static_cast<platform::MainLoop*>(loop)->service<game::ThemeManager>("ThemeManager");
    // Without a theme service both names are null, the same answer as for no theme.
    const game::ThemeData* current = themes ? themes->current_theme() : nullptr;
    const game::ThemeData* loading = themes ? themes->loading_theme() : nullptr;
    out["current"] = current ? platform::Json(current->theme_name) : platform::Json(nullptr);
    out["loading"] = loading ? platform::Json(loading->theme_name) : platform::Json(nullptr);
    return page_string(platform::write_json(out));
}

EMSCRIPTEN_KEEPALIVE char* bq_read_user_file(void* loop, const char* name) {
    const auto* folder = user_folder(loop);
    // Having no folder and having no text both end in a null pointer.
    const auto text = folder ? folder->read_text(name) : std::nullopt;
    return text ? page_string(*text) : nullptr;
}

EMSCRIPTEN_KEEPALIVE int bq_write_user_file(void* loop, const char* name, const char* text) {
    const auto* folder = user_folder(loop);
    // Returns 1 only when there is a folder and it reports the write as done; the page turns this
    // into a boolean.
    return folder && folder->write_text(name, text) ? 1 : 0;
}
}

namespace app::web {

void report_first_frame() { bq_page_first_frame(); }
void report_stopped() { bq_page_stopped(); }
void report_free_corner(bool free) { bq_page_free_corner(free ? 1 : 0); }
void report_stage(const char* name) { bq_page_stage(name); }
// The pointer is good only during this call, which is enough because the JavaScript side converts
// it at once.
void report_failure(const std::string& message) { bq_page_failed(message.c_str()); }
void report_frame_time(double milliseconds) { bq_page_frame_time(milliseconds); }

void expose_game(platform::MainLoop& loop, platform::sdl::SdlBackend& backend) { bq_page_expose(&loop, &backend); }

}  // namespace app::web
