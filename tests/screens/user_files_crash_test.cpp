#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "audio/sound_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/io/json.h"
#include "platform/io/settings_file.h"
#include "platform/io/user_data_folder.h"
#include "quiz/question_manager.h"
#include "storage/highscore_store.h"
#include "support/service_env.h"
#include "support/temp_folder.h"
#include "themes/theme_manager.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// The four user files, written again and again by the services that own them, as a player
// moving a slider, choosing levels and themes and finishing games would.
[[noreturn]] void write_forever(const fs::path& tree, const fs::path& user, int ready_fd) {
    testing_support::ServiceEnv env(tree, user);
    MainLoop& loop = env.loop();
    loop.attach(std::make_unique<AudioMixer>());
    auto& sound = loop.root().add_child<game::SoundManager>();
    auto& questions = loop.root().add_child<game::QuestionManager>();
    auto& themes = loop.root().add_child<game::ThemeManager>();
    const char ready = 1;
    if (::write(ready_fd, &ready, 1) != 1) ::_exit(3);
    const auto* folder = loop.backend<UserDataFolder>();
    for (long long i = 1;; ++i) {
        sound.set_music_volume(static_cast<double>(i % 101) / 100.0);
        sound.set_sfx_volume(static_cast<double>((i * 7) % 101) / 100.0);
        game::HighscoreStore::add_score(folder, "Spieler " + std::to_string(i), i * 10);
        questions.toggle_difficulty(static_cast<int>(i % 3) + 1);
        questions.set_active_themes(i % 2 ? std::vector<std::string>{"tiere"} : std::vector<std::string>{"tiere", "gaming"});
        themes.apply_theme(themes.get_all_themes()[static_cast<std::size_t>(i) % themes.get_all_themes().size()].get());
    }
}

std::optional<std::string> read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each file that exists holds one whole content the game wrote: nothing cut short, mixed or
// empty. Returns what is wrong, or nothing.
std::string damage(const fs::path& user) {
    if (auto text = read(user / "settings.json")) {
        const Json j = parse_json(*text);
        if (!j.is_object() || !j.contains("music_volume") || !j.contains("sfx_volume") || j.size() != 2 ||
            write_json(j) != *text) {
            return "settings.json: " + *text;
        }
    }
    if (auto text = read(user / "highscores.json")) {
        const Json j = parse_json(*text);
        if (!j.is_array() || j.empty() || j.size() > 20 || write_json(j) != *text) return "highscores.json: " + *text;
        for (const Json& e : j) {
            if (!e.is_object() || !e.contains("name") || !e.at("name").is_string() || !e.contains("score") ||
                !e.at("score").is_number_integer()) {
                return "highscores.json entry: " + write_json(e);
            }
        }
    }
    if (auto text = read(user / "quiz_settings.cfg")) {
        SettingsFile f;
        if (!f.parse(*text) || !f.get_value("Settings", "active_themes").is_array() ||
            !f.get_value("Settings", "active_difficulties").is_array() ||
            !f.get_value("Settings", "show_correct_answer").is_boolean() || f.to_text() != *text) {
            return "quiz_settings.cfg: " + *text;
        }
    }
    if (auto text = read(user / "settings.cfg")) {
        SettingsFile f;
        const std::string theme = f.parse(*text) ? f.get_string("settings", "theme") : "";
        if ((theme != "Tiere" && theme != "Gaming") || f.to_text() != *text) return "settings.cfg: " + *text;
    }
    return {};
}

// The program killed at random moments while it saves its files, many times over: afterwards
// every file holds the old or the new content, never a damaged one, and a restart reads them.
TEST(UserFilesCrashSafety, KillingTheProgramWhileItSavesNeverDamagesAFile) {
    testing_support::TempFolder tree;
    tree.write("resources/themes/tiere/tiere.json",
               R"({"questions":[{"question":"Wer bellt?","answers":[{"text":"Hund","correct":true},"Katze","Maus"]}]})");
    tree.write("resources/themes/gaming/gaming.json",
               R"({"questions":[{"question":"Wie viele Seiten?","answers":[{"text":"6","correct":true},"5","4"],"difficulty":2}]})");
    testing_support::TempFolder user;
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> pause_us(0, 4000);
    constexpr int kKills = 150;
    int files_seen = 0;
    for (int round = 0; round < kKills; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            write_forever(tree.path(), user.path(), ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(pause_us(random)));
        if (round == kKills - 1) {
            // However slow the machine (a sanitizer build on two busy cores takes more than the
            // longest pause to save once), the last kill comes after every file was written.
            const auto all_written = [&] {
                for (const char* f : {"settings.json", "highscores.json", "quiz_settings.cfg", "settings.cfg"}) {
                    if (!fs::exists(user.path() / f)) return false;
                }
                return true;
            };
            for (int i = 0; i < 4000 && !all_written(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(started) << "round " << round << ": the writer did not start";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;
        const std::string wrong = damage(user.path());
        ASSERT_TRUE(wrong.empty()) << "round " << round << ": " << wrong;
        if (round == kKills - 1) {
            for (const char* f : {"settings.json", "highscores.json", "quiz_settings.cfg", "settings.cfg"}) {
                files_seen += fs::exists(user.path() / f) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(files_seen, 4);

    // A restart on what the last kill left reads the files back as they are.
    const Json volumes = parse_json(*read(user.path() / "settings.json"));
    testing_support::ServiceEnv env(tree.path(), user.path());
    env.loop().attach(std::make_unique<AudioMixer>());
    auto& sound = env.root().add_child<game::SoundManager>();
    EXPECT_DOUBLE_EQ(sound.get_music_volume(), volumes["music_volume"].get<double>());
    EXPECT_DOUBLE_EQ(sound.get_sfx_volume(), volumes["sfx_volume"].get<double>());
    const Json scores = game::HighscoreStore::load_scores(env.loop().backend<UserDataFolder>());
    EXPECT_FALSE(scores.empty());
}

}  // namespace
