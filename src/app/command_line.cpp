/*
 * Turns the program's arguments into a CommandLine value and builds the help text. Parsing runs in
 * two stages: a loop reads the options one by one into the result, then checks on the whole result
 * refuse combinations that do not belong together. Nothing is printed or thrown here; a problem
 * becomes text in the error field, and the first one found is kept because the loop and each later
 * check go on only while that field is empty.
 */
#include "app/command_line.h"

#include "storage/player_name.h"

#include <charconv>

namespace app {

namespace {

// "WIDTHxHEIGHT" with both between 1 and CommandLine::MAX_SIDE.
std::optional<platform::Vec2i> parse_size(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    int w = 0, h = 0;
    const char* begin = text.data();
    const char* mid = begin + x;
    const char* end = begin + text.size();
    // from_chars skips no blanks and takes no plus sign, and reports an empty range or a number
    // too large for int as an error. Comparing the end pointers refuses leftovers: "1x2x3" splits
    // at the first x, the second number stops at the other x, and ph is not end.
    auto [pw, ew] = std::from_chars(begin, mid, w);
    auto [ph, eh] = std::from_chars(mid + 1, end, h);
    if (ew != std::errc() || eh != std::errc() || pw != mid || ph != end) return std::nullopt;
    // Negative numbers parse and are refused here. Zero must not pass either: Application takes a
    // width of 0 to mean that no size was given.
    if (w < 1 || h < 1 || w > CommandLine::MAX_SIDE || h > CommandLine::MAX_SIDE) return std::nullopt;
    return platform::Vec2i{w, h};
}

}  // namespace

// Fields filled before an error keep their values, so the result counts only when error is empty.
// An option given twice takes its last value.
CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine c;
    bool theme_given = false;
    bool player_given = false;
    for (std::size_t i = 0; i < args.size() && c.error.empty(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inline_value;
        // --option=value as well as --option value.
        if (arg.rfind("--", 0) == 0) {
            const auto eq = arg.find('=');
            if (eq != std::string::npos) {
                // Copy the value before cutting arg. Only the first equals sign splits, so
                // "--data=/a=b" gives "/a=b", and "--data=" gives an empty value rather than none.
                inline_value = arg.substr(eq + 1);
                arg.resize(eq);
            }
        }
        // Moves i on when it takes the next argument, so call it at most once per option. That
        // argument is taken even if it looks like an option: "--theme --debug" asks for a theme
        // called "--debug".
        const auto value = [&]() -> std::optional<std::string> {
            if (inline_value) return inline_value;
            if (i + 1 < args.size()) return args[++i];
            c.error = "option " + arg + " needs a value";
            return std::nullopt;
        };
        // Refuses "--debug=1" and the like. Short options are never split, so "-h=1" ends as an
        // unknown option instead.
        const auto flag = [&] {
            if (inline_value) c.error = "option " + arg + " takes no value";
        };
        if (arg == "-h" || arg == "--help") {
            flag();
            c.help = true;
        } else if (arg == "-V" || arg == "--version") {
            flag();
            c.version = true;
        } else if (arg == "--fullscreen") {
            flag();
            c.fullscreen = true;
        } else if (arg == "--windowed") {
            flag();
            // Stores false rather than leaving the field unset.
            c.fullscreen = false;
        } else if (arg == "--debug") {
            flag();
            c.debug = true;
        } else if (arg == "--data") {
            if (auto v = value()) {
                if (v->empty()) c.error = "option --data needs a folder";
                else c.data_dir = std::filesystem::path(*v);
            }
        } else if (arg == "--size") {
            if (auto v = value()) {
                if (auto s = parse_size(*v)) c.size = *s;
                else c.error = "option --size needs WIDTHxHEIGHT, each from 1 to " + std::to_string(MAX_SIDE) +
                               ", e.g. 1080x1920";
            }
        } else if (arg == "--screenshot") {
            if (auto v = value()) {
                if (v->empty()) c.error = "option --screenshot needs a file name";
                else c.screenshot = std::filesystem::path(*v);
            }
        } else if (arg == "--theme") {
            if (auto v = value()) {
                if (v->empty()) c.error = "option --theme needs a theme name";
                c.theme = *v;
                theme_given = true;
            }
        } else if (arg == "--player") {
            if (const auto v = value()) {
                // The emptiness check comes after cleaning, so a name of which nothing remains is
                // refused too.
                c.player = game::clean_player_name(*v);
                player_given = true;
                if (c.player.empty()) c.error = "option --player needs a name";
            }
        } else if (arg == "--screen") {
            if (auto v = value()) {
                if (*v == "landing") c.screen = Screen::Landing;
                else if (*v == "game") c.screen = Screen::Game;
                else if (*v == "players") c.screen = Screen::Players;
                else if (*v == "keyboard") c.screen = Screen::Keyboard;
                else if (*v == "progress") c.screen = Screen::Progress;
                else c.error = "option --screen takes landing, game, players, keyboard or progress, not '" + *v + "'";
            }
        } else {
            c.error = arg.rfind("-", 0) == 0 ? "unknown option " + arg : "unexpected argument '" + arg + "'";
        }
    }
    // These checks wait for the end of the loop so that "--theme X --screenshot F" works in either
    // order.
    if (c.error.empty() && !c.screenshot && theme_given) c.error = "--theme goes with --screenshot";
    // The player windows and a made-up player are for looking at, never for a real run's files.
    const bool window_screen = c.screen == Screen::Players || c.screen == Screen::Keyboard || c.screen == Screen::Progress;
    if (c.error.empty() && !c.screenshot && (window_screen || player_given)) {
        c.error = "--screen players, keyboard or progress and --player go with --screenshot";
    }
    // An explicit --windowed passes beside --screenshot; only a true value clashes.
    if (c.error.empty() && c.fullscreen.value_or(false) && c.screenshot) {
        c.error = "--fullscreen and --screenshot do not go together";
    }
    return c;
}

// The size limit comes from MAX_SIDE, the bound parse_size enforces, so help and check agree.
std::string CommandLine::usage(const std::string& program) {
    return "Usage: " + program + " [OPTION]...\n"
           "A quiz game for children: every answer drops a block.\n"
           "\n"
           "  --fullscreen         start covering the whole screen (F11 switches)\n"
           "  --windowed           start in a window (the default)\n"
           "  --size WxH           window size in points, e.g. 720x1280; each side\n"
           "                       at most " + std::to_string(MAX_SIDE) + "\n"
           "  --data DIR           take questions, pictures and sounds from DIR\n"
           "                       (a folder holding resources/ and scenes/)\n"
           "  --debug              show each question's theme and id under the question\n"
           "  --screen SCREEN      start on landing (the start screen, default) or\n"
           "                       game (a new game at once)\n"
           "  --screenshot FILE    draw the first frames without a window, save them\n"
           "                       as a PNG picture and exit; with\n"
           "    --theme NAME       the theme to show (its name or folder name)\n"
           "    --screen SCREEN    also players (who plays), keyboard (the name\n"
           "                       entry) or progress (the current player's progress)\n"
           "    --player NAME      play as NAME, a player made for the screenshot\n"
           "  -h, --help           show this help and exit\n"
           "  -V, --version        show the version and exit\n"
           "\n"
           "Scores and settings are kept in the user's data folder\n"
           "(~/.local/share/blockquiz/ on Linux). A screenshot uses a fresh\n"
           "temporary folder and leaves them untouched.\n";
}

}  // namespace app
