// The player's settings files: the same bytes as "settings.json", "quiz_settings.cfg" and
// "settings.cfg", read at start by the three services; and the INI-style reader on its own,
// whose writing must read back the same sections and keys, and whose merge of two copies' changes
// keeps every value this copy changed and every key either holds.

#include <memory>
#include <string>

#include "audio/sound_manager.h"
#include "fuzz_support.h"
#include "platform/io/resource_tree.h"
#include "platform/io/settings_file.h"
#include "platform/io/user_data_folder.h"
#include "quiz/question_manager.h"
#include "themes/theme_manager.h"

namespace {

void check_settings_file(std::string_view text) {
    platform::SettingsFile file;
    if (!file.parse(text)) return;
    for (const std::string& section : file.sections()) {
        for (const std::string& key : file.keys(section)) {
            (void)file.get_value(section, key);
            (void)file.get_string(section, key);
            (void)file.get_int(section, key, 0);
            (void)file.get_real(section, key, 0.0);
            (void)file.get_bool(section, key, false);
        }
    }
    platform::SettingsFile again;
    FUZZ_CHECK(again.parse(file.to_text()));
    FUZZ_CHECK(again.sections() == file.sections());
    for (const std::string& section : file.sections()) FUZZ_CHECK(again.keys(section) == file.keys(section));

    // This copy changed one value and added one key since it read the file; the file on disk
    // is what it read.
    platform::SettingsFile ours = file;
    ours.set_value("Settings", "changed_here", true);
    const platform::SettingsFile merged = platform::SettingsFile::merge_changes(file, ours, file);
    for (const std::string& section : ours.sections()) {
        for (const std::string& key : ours.keys(section)) {
            FUZZ_CHECK(merged.get_value(section, key) == ours.get_value(section, key));
        }
    }
    const platform::Json object = platform::parse_json(text);
    const platform::Json members = platform::merge_changed_members(object, object, object);
    FUZZ_CHECK(members.is_object());
    if (object.is_object()) FUZZ_CHECK(members == object);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check_settings_file(text);

    const auto root = fuzz::scratch() / "settings";
    static const bool tree_made = [&] {
        fuzz::write_file("settings/resources/themes/allgemein/allgemein.json",
                         R"({"questions":[{"question":"?","answers":["a","b","c"],"difficulty":2}]})");
        return true;
    }();
    (void)tree_made;
    for (const char* name : {"settings.json", "quiz_settings.cfg", "settings.cfg"}) {
        fuzz::write_file(std::string("settings/user/") + name, text);
    }

    fuzz::QuietLoop quiet;
    platform::MainLoop& loop = quiet.loop();
    loop.attach(std::make_unique<platform::ResourceTree>(root));
    loop.attach(std::make_unique<platform::UserDataFolder>(root / "user"));
    auto& sound = loop.root().add_child<game::SoundManager>();
    auto& bank = loop.root().add_child<game::QuestionManager>();
    auto& themes = loop.root().add_child<game::ThemeManager>();
    loop.run_frame(platform::MainLoop::kFrameTime);

    for (const double volume : {sound.get_music_volume(), sound.get_sfx_volume()}) {
        FUZZ_CHECK(volume >= 0.0 && volume <= 1.0);
    }
    FUZZ_CHECK(themes.current_theme() != nullptr);
    (void)bank.get_next_question();
    for (int level = 0; level <= 4; ++level) (void)bank.is_difficulty_active(level);
    return 0;
}
