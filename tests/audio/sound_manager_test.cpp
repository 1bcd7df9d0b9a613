/*
 * Checks the sound service from its start to its playback: the buses it makes, the volumes it
 * reads and saves, the file it picks for a theme, and what it does when a sound is missing or
 * unreadable. The Sound fixture attaches a mixer, lets a test prepare it, and only then adds the
 * service, so a test sees the state right after the start. Most tests use a silent mixer and
 * compare the resource path of the stream a player holds. The SoundManagerOnSdl tests open SDL's
 * dummy device instead, where files are really decoded and playback takes real time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/sound_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_stream_player.h"
#include "platform/sdl/sdl_mixer.h"
#include "support/service_env.h"
#include "support/temp_folder.h"
#include "themes/theme_data.h"

namespace {

namespace fs = std::filesystem;
using game::SoundManager;
using game::ThemeData;
using platform::AudioMixer;
using testing_support::ServiceEnv;
using testing_support::TempFolder;

const fs::path kSoundTree = fs::path(BQ_FIXTURES_DIR) / "sound";

// The sound service in its own loop; the mixer is silent unless an output is given.
struct Sound {
    // The null default for output gives the silent mixer. The before_start hook runs after the
    // mixer is attached and before the service exists, which is the one moment to set up buses
    // that the service should find already there.
    Sound(const fs::path& resources, const fs::path& user, std::unique_ptr<platform::AudioOutput> output = nullptr,
          const std::function<void(AudioMixer&)>& before_start = {})
        : env(resources, user) {
        mixer = &env.loop().attach(std::make_unique<AudioMixer>(std::move(output)));
        if (before_start) before_start(*mixer);
        // Comes last because the service sets up its buses and volumes as it starts, and the mixer
        // has to be in the loop by then.
        service = &env.root().add_child<SoundManager>();
    }
    ~Sound() {
        // The players go before the device, as when the program ends.
        while (env.root().child_count() > 0) env.root().take_child(env.root().child(0));
    }
    double bus_db(std::string_view bus) const { return mixer->bus_volume_db(mixer->find_bus(bus)); }
    // The resource path of what a player was last given, "" for nothing.
    std::string source(const platform::AudioStreamPlayer* player) const {
        // A player without a stream gives "", which tests use to show that it was never given
        // anything. Otherwise the stream's source is made relative to the resource root and
        // written with forward slashes, so expectations read the same wherever the root lies.
        if (!player || !player->stream()) return "";
        return fs::relative(player->stream()->source(), env.resources().root()).generic_string();
    }
    ServiceEnv env;
    AudioMixer* mixer;
    SoundManager* service;
};

// Sets nothing but the folder, the part of a theme these tests vary to steer the choice of sound
// file.
std::unique_ptr<ThemeData> theme_in(const std::string& folder_path) {
    auto theme = std::make_unique<ThemeData>();
    theme->folder_path = folder_path;
    return theme;
}

TEST(SoundManager, StartMakesBothBusesAndPlayersAtTheDefaultVolume) {
    TempFolder user;
    Sound s(kSoundTree, user.path());
    // One bus is there from the beginning at index 0, so the three added ones take 1 to 3.
    ASSERT_EQ(s.mixer->bus_count(), 4);
    EXPECT_EQ(s.mixer->bus_name(1), "Music");
    EXPECT_EQ(s.mixer->bus_name(2), "SFX");
    EXPECT_EQ(s.mixer->bus_name(3), "Voice") << "the speech service's, feeding the effects";
    EXPECT_EQ(s.mixer->bus_send(3), "SFX");
    EXPECT_DOUBLE_EQ(s.service->get_music_volume(), 0.8);
    EXPECT_DOUBLE_EQ(s.service->get_sfx_volume(), 0.8);
    // The bus holds decibels while the service holds a linear volume: 20 * log10(0.8) is about
    // -1.9382.
    EXPECT_NEAR(s.bus_db("Music"), -1.9382, 1e-4);
    EXPECT_NEAR(s.bus_db("SFX"), -1.9382, 1e-4);
    ASSERT_TRUE(s.service->music_player());
    ASSERT_TRUE(s.service->sfx_player());
    EXPECT_EQ(s.service->music_player()->parent(), s.service);
    EXPECT_EQ(s.service->music_player()->bus(), "Music");
    EXPECT_EQ(s.service->sfx_player()->bus(), "SFX");
    EXPECT_FALSE(fs::exists(user.path() / "settings.json")) << "only the setters write the file";
}

TEST(SoundManager, ExistingBusesAreKeptAndMissingOnesAppended) {
    TempFolder user;
    // The hook puts "SFX" at index 1 before the service starts. The service must adopt that bus
    // and append only "Music" and "Voice", so the order differs from a plain start, and code
    // should look buses up by name rather than by index.
    Sound s(kSoundTree, user.path(), nullptr, [](AudioMixer& m) {
        const int sfx = m.append_bus("SFX");
        m.set_bus_mute(sfx, true);
    });
    ASSERT_EQ(s.mixer->bus_count(), 4);
    EXPECT_EQ(s.mixer->bus_name(1), "SFX");
    EXPECT_EQ(s.mixer->bus_name(2), "Music");
    EXPECT_EQ(s.mixer->bus_name(3), "Voice");
    EXPECT_TRUE(s.mixer->is_bus_muted(1)) << "the mute flag is the toggles' business";
    // An adopted bus still gets the start volume, although its mute flag is left as it was.
    EXPECT_NEAR(s.bus_db("SFX"), -1.9382, 1e-4);
}

struct VolumeFileCase {
    const char* name;
    // Written as settings.json byte for byte before the service starts; music and sfx are the
    // linear volumes expected from it.
    const char* text;
    double music, sfx;
};

class VolumeFile : public testing::TestWithParam<VolumeFileCase> {};

TEST_P(VolumeFile, GivesTheStartVolumes) {
    const VolumeFileCase& c = GetParam();
    TempFolder user;
    user.write("settings.json", c.text);
    Sound s(kSoundTree, user.path());
    EXPECT_DOUBLE_EQ(s.service->get_music_volume(), c.music);
    EXPECT_DOUBLE_EQ(s.service->get_sfx_volume(), c.sfx);
    // Checks the bus against the converted expectation as well, since a volume could be read
    // correctly and still not reach the mixer.
    EXPECT_NEAR(s.bus_db("Music"), SoundManager::volume_to_db(c.music), 1e-9);
    EXPECT_NEAR(s.bus_db("SFX"), SoundManager::volume_to_db(c.sfx), 1e-9);
}

// Two kinds of bad input behave differently. A value of the wrong type costs only its own key:
// "laut" leaves the music at 0.8 while the effects still take 0.5. A file that cannot be parsed
// costs both: 1e400 does not fit a double, so even the valid 0.2 beside it is ignored and both
// stay at 0.8. Numbers that parse but lie outside 0 to 1 are clamped, so 50 becomes 1.0 and -3
// becomes 0.0.
INSTANTIATE_TEST_SUITE_P(
    Files, VolumeFile,
    testing::Values(VolumeFileCase{"Empty", "", 0.8, 0.8}, VolumeFileCase{"Array", "[0.1,0.2]", 0.8, 0.8},
                    VolumeFileCase{"Unparsable", "{\"music_volume\":0.", 0.8, 0.8},
                    VolumeFileCase{"OnlySfx", "{\"sfx_volume\":0.3}", 0.8, 0.3},
                    // A volume edited by hand past full plays at full, never amplified.
                    VolumeFileCase{"ClampedWhenRead", "{\"music_volume\":50,\"sfx_volume\":-3}", 1.0, 0.0},
                    VolumeFileCase{"InRangeAsRead", "{\"music_volume\":1,\"sfx_volume\":0}", 1.0, 0.0},
                    VolumeFileCase{"HugeNumbers", "{\"music_volume\":1e308,\"sfx_volume\":-1e308}", 1.0, 0.0},
                    VolumeFileCase{"OutOfRangeNumber", "{\"music_volume\":1e400,\"sfx_volume\":0.2}", 0.8, 0.8},
                    VolumeFileCase{"NoNumberKeepsTheVolume", "{\"music_volume\":\"laut\",\"sfx_volume\":0.5}", 0.8, 0.5},
                    VolumeFileCase{"NullAndList", "{\"music_volume\":null,\"sfx_volume\":[1]}", 0.8, 0.8}),
    [](const testing::TestParamInfo<VolumeFileCase>& p) { return std::string(p.param.name); });

TEST(SoundManager, DecibelsOfLinearVolumes) {
    struct Case {
        double linear, db;
    };
    // The conversion follows 20 * log10(linear) with a floor at -60 dB, reached at 0.001; zero and
    // negative input, which have no finite logarithm, land on that floor too. It does not cap loud
    // input: 2.0 gives +6.0206 dB, so keeping volumes at or below 1.0 is up to the setters and the
    // reading of the file.
    for (const Case c : {Case{1.0, 0.0}, Case{0.8, -1.9382}, Case{0.5, -6.0206}, Case{2.0, 6.0206}, Case{0.001, -60.0},
                         Case{0.0, -60.0}, Case{-3.0, -60.0}}) {
        EXPECT_NEAR(SoundManager::volume_to_db(c.linear), c.db, 1e-4) << c.linear;
    }
}

TEST(SoundManager, SettersClampApplyAndSaveAndTheVolumesSurviveARestart) {
    TempFolder user;
    {
        // The inner scope ends the first service before the second one starts on the same user
        // folder, so the values can only come across through the file.
        Sound s(kSoundTree, user.path());
        s.service->set_music_volume(1.7);
        EXPECT_DOUBLE_EQ(s.service->get_music_volume(), 1.0);
        EXPECT_NEAR(s.bus_db("Music"), 0.0, 1e-9);
        // Setting one volume writes both keys, and the clamped value is what gets saved: 1.0, not
        // 1.7.
        EXPECT_EQ(platform::UserDataFolder(user.path()).read_text("settings.json"),
                  R"({"music_volume":1.0,"sfx_volume":0.8})");
        s.service->set_sfx_volume(-2.0);
        EXPECT_DOUBLE_EQ(s.service->get_sfx_volume(), 0.0);
        EXPECT_NEAR(s.bus_db("SFX"), -60.0, 1e-9);
        s.service->set_sfx_volume(0.25);
    }
    Sound restarted(kSoundTree, user.path());
    EXPECT_DOUBLE_EQ(restarted.service->get_music_volume(), 1.0);
    EXPECT_DOUBLE_EQ(restarted.service->get_sfx_volume(), 0.25);
    // 20 * log10(0.25) is about -12.0412, so the restarted service has applied the saved volume to
    // the bus as well as read it.
    EXPECT_NEAR(restarted.bus_db("SFX"), -12.0412, 1e-4);
}

TEST(SoundManager, AFailedVolumeWriteLeavesTheOldFileWhole) {
    TempFolder user;
    user.write("settings.json", R"({"music_volume":0.5,"sfx_volume":0.5})");
    // A folder with the name of the temporary file makes the write fail before settings.json is
    // touched. The new volume must still take effect for this run, 0.1 giving -20 dB, while the
    // file keeps its old content.
    fs::create_directories(user.path() / platform::UserDataFolder::temp_name_for("settings.json"));
    Sound s(kSoundTree, user.path());
    s.service->set_music_volume(0.1);
    EXPECT_DOUBLE_EQ(s.service->get_music_volume(), 0.1);
    EXPECT_NEAR(s.bus_db("Music"), -20.0, 1e-9);
    EXPECT_EQ(platform::UserDataFolder(user.path()).read_text("settings.json"), R"({"music_volume":0.5,"sfx_volume":0.5})");
}

TEST(SoundManager, MusicComesFromTheThemeOrTheDefaultAndLoops) {
    TempFolder user;
    Sound s(kSoundTree, user.path());
    const auto wald = theme_in("resources/themes/wald/");
    const auto stumm = theme_in("resources/themes/stumm/");
    const auto no_folder = theme_in("");
    struct Case {
        const ThemeData* theme;
        const char* expected;
    };
    // The theme's own music wins. A theme folder without a music file, a theme with an empty
    // folder path and no theme at all each fall back to the default track. All four run through
    // the same player, so each call must also replace the stream of the one before.
    for (const Case c : {Case{wald.get(), "resources/themes/wald/music.mp3"}, Case{stumm.get(), "resources/sound/music.mp3"},
                         Case{no_folder.get(), "resources/sound/music.mp3"}, Case{nullptr, "resources/sound/music.mp3"}}) {
        EXPECT_EQ(s.service->_resolve_music_path(c.theme), c.expected);
        s.service->play_music(c.theme);
        EXPECT_EQ(s.source(s.service->music_player()), c.expected);
        EXPECT_TRUE(s.service->music_player()->is_playing());
        EXPECT_TRUE(s.service->music_player()->stream()->loop());
    }
    // Compares the stream object rather than its path, because both calls choose the same file and
    // only the object can show a reload.
    const auto before = s.service->music_player()->stream();
    s.service->play_music(nullptr);
    EXPECT_NE(s.service->music_player()->stream(), before) << "the same track starts again, freshly loaded";
    s.service->stop_music();
    EXPECT_FALSE(s.service->music_player()->is_playing());
    // Stopping ends playback but leaves the stream in the player.
    EXPECT_EQ(s.source(s.service->music_player()), "resources/sound/music.mp3");
}

TEST(SoundManager, WithoutAnyMusicTheTrackThatPlaysGoesOn) {
    TempFolder resources, user;
    // The only sound in this tree, so the second theme has neither its own music nor a default to
    // fall back on. The content is no MP3, which does not matter here because the silent mixer
    // still reports it as playing.
    resources.write("resources/themes/wald/music.mp3", "ton");
    Sound s(resources.path(), user.path());
    const auto wald = theme_in("resources/themes/wald/");
    const auto stumm = theme_in("resources/themes/stumm/");
    s.service->play_music(wald.get());
    s.service->play_music(stumm.get());
    // An empty path stands for "nothing found", and play_music then leaves the player alone
    // instead of stopping it.
    EXPECT_EQ(s.service->_resolve_music_path(stumm.get()), "");
    EXPECT_EQ(s.source(s.service->music_player()), "resources/themes/wald/music.mp3");
    EXPECT_TRUE(s.service->music_player()->is_playing());
}

TEST(SoundManager, EffectsComeFromTheThemeOrTheDefaultFolderOnce) {
    TempFolder user;
    Sound s(kSoundTree, user.path());
    const auto wald = theme_in("resources/themes/wald/");
    struct Case {
        const char* name;
        const ThemeData* theme;
        const char* expected;
    };
    // The choice is made for each file name: the same theme supplies its own select.mp3 but falls
    // back to the default folder for fallen.mp3 and startgame.mp3.
    for (const Case c : {Case{"select.mp3", wald.get(), "resources/themes/wald/select.mp3"},
                         Case{"select.mp3", nullptr, "resources/sound/select.mp3"},
                         Case{"fallen.mp3", wald.get(), "resources/sound/fallen.mp3"},
                         Case{"gameover.mp3", nullptr, "resources/sound/gameover.mp3"},
                         Case{"startgame.mp3", wald.get(), "resources/sound/startgame.mp3"}}) {
        s.service->play_sfx(c.name, c.theme);
        EXPECT_EQ(s.source(s.service->sfx_player()), c.expected) << c.name;
        EXPECT_TRUE(s.service->sfx_player()->is_playing());
        EXPECT_FALSE(s.service->sfx_player()->stream()->loop());
    }
    EXPECT_EQ(s.source(s.service->music_player()), "") << "effects never touch the music";
}

TEST(SoundManager, AnEffectFoundNowhereLeavesThePlayingOneAlone) {
    TempFolder user;
    Sound s(kSoundTree, user.path());
    s.service->play_sfx("select.mp3");
    const auto playing = s.service->sfx_player()->stream();
    // Three ways to find nothing: a name that does not exist, an empty name, and a name that
    // climbs out. Taken from resources/sound, three steps up lead above the resource root. None of
    // them may disturb the effect already loaded.
    s.service->play_sfx("gibtsnicht.mp3");
    s.service->play_sfx("");
    s.service->play_sfx("../../../select.mp3");
    EXPECT_EQ(s.service->sfx_player()->stream(), playing);
    EXPECT_TRUE(s.service->sfx_player()->is_playing());
}

TEST(SoundManager, EffectsOnAMutedBusStillReplaceEachOther) {
    TempFolder user;
    Sound s(kSoundTree, user.path());
    // Muting only silences the bus. The player must still take the newer effect, and playing one
    // must not lift the mute.
    s.mixer->set_bus_mute(s.mixer->find_bus("SFX"), true);
    s.service->play_sfx("select.mp3");
    s.service->play_sfx("fallen.mp3");
    EXPECT_EQ(s.source(s.service->sfx_player()), "resources/sound/fallen.mp3");
    EXPECT_TRUE(s.mixer->is_bus_muted(s.mixer->find_bus("SFX")));
}

TEST(SoundManager, RunsWithoutAMixerOrResources) {
    TempFolder user;
    // No mixer is attached here, so the service has to start and take calls without one. Players
    // exist but never play, the volume is still kept, and nothing is logged, since a missing mixer
    // is not treated as an error.
    ServiceEnv env(kSoundTree, user.path());
    auto& service = env.root().add_child<SoundManager>();
    service.play_music(nullptr);
    service.play_sfx("select.mp3");
    EXPECT_FALSE(service.music_player()->is_playing());
    service.set_music_volume(0.4);
    EXPECT_DOUBLE_EQ(service.get_music_volume(), 0.4);
    EXPECT_TRUE(env.logged().entries().empty());
}

// The real device path: SDL's dummy driver plays MP3 in real time without a sound card.
class SoundManagerOnSdl : public testing::Test {
protected:
    static std::unique_ptr<platform::AudioOutput> device() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        return platform::sdl::SdlMixer::open();
    }
    // Waits in real time without stepping the loop, since the device advances playback on its own
    // clock. It gives up after five seconds so that a stuck device fails the test instead of
    // hanging it.
    static bool wait_for(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
};

TEST_F(SoundManagerOnSdl, PlaysMusicAndEffectsOnTheirBuses) {
    TempFolder user;
    auto output = device();
    ASSERT_TRUE(output);
    Sound s(kSoundTree, user.path(), std::move(output));
    ASSERT_FALSE(s.mixer->is_silent());
    const auto wald = theme_in("resources/themes/wald/");
    s.service->play_music(wald.get());
    s.service->play_sfx("select.mp3", wald.get());
    auto* music = s.service->music_player();
    auto* sfx = s.service->sfx_player();
    EXPECT_TRUE(music->is_playing());
    EXPECT_TRUE(sfx->is_playing());
    // A position above zero on both players shows that the two streams really advance side by
    // side.
    EXPECT_TRUE(wait_for([&] { return music->playback_position() > 0.05 && sfx->playback_position() > 0.05; }));
    EXPECT_TRUE(wait_for([&] { return !sfx->is_playing(); })) << "the effect plays once";
    // The effect has run out by now, but the music loops and must go on until it is stopped.
    EXPECT_TRUE(music->is_playing());
    s.service->stop_music();
    EXPECT_FALSE(music->is_playing());
}

TEST_F(SoundManagerOnSdl, AStreamThatDoesNotLoadChangesNothing) {
    TempFolder resources, user;
    // Works on a copy because the broken files must not be written into the shared fixture tree.
    fs::copy(kSoundTree / "resources", resources.path() / "resources", fs::copy_options::recursive);
    resources.write("resources/themes/kaputt/music.mp3", "kein Ton");
    resources.write("resources/themes/kaputt/select.mp3", "kein Ton");
    auto output = device();
    ASSERT_TRUE(output);
    Sound s(resources.path(), user.path(), std::move(output));
    const auto kaputt = theme_in("resources/themes/kaputt/");
    s.service->play_music(nullptr);
    s.service->play_sfx("fallen.mp3");
    // Both files exist, so they are chosen over the defaults, and the failure comes only when the
    // device tries to decode them. The streams loaded just before must survive that, just as they
    // do when no file is found at all.
    s.service->play_music(kaputt.get());
    s.service->play_sfx("select.mp3", kaputt.get());
    EXPECT_EQ(s.source(s.service->music_player()), "resources/sound/music.mp3");
    EXPECT_EQ(s.source(s.service->sfx_player()), "resources/sound/fallen.mp3");
    EXPECT_TRUE(s.service->music_player()->is_playing());
}

// Silence of `seconds` encoded by lame (which scripts/setup installs for the sound tools) as an
// MP3 at 8 kHz and 8 kbit/s, the cheapest a theme maker's file can be; false without lame.
bool write_silent_mp3(const fs::path& file, int seconds) {
    if (std::system("command -v lame >/dev/null 2>&1") != 0) return false;
    // Raw input of two bytes per sample at 8000 samples a second: 601 seconds come to 601 * 8000 *
    // 2 = 9,616,000 zero bytes. The single quotes keep a path with spaces in one piece.
    const std::string command = "head -c " + std::to_string(seconds * 8000 * 2) +
                                " /dev/zero | lame --quiet -r -s 8 -m m --bitwidth 16 -b 8 - '" + file.string() +
                                "' 2>/dev/null";
    // The size is asked for only after the command has succeeded, because file_size throws when
    // there is no file.
    return std::system(command.c_str()) == 0 && fs::file_size(file) > 0;
}

// A real MP3 one second over the limit is refused as the guides say: the theme's music is not
// played, the default music goes on, and the log names the file and the limit once.
TEST_F(SoundManagerOnSdl, ASoundOverTenMinutesIsRefusedAndTheLogNamesTheLimit) {
    TempFolder resources, user;
    fs::copy(kSoundTree / "resources", resources.path() / "resources", fs::copy_options::recursive);
    fs::create_directories(resources.path() / "resources/themes/lang");
    const fs::path long_music = resources.path() / "resources/themes/lang/music.mp3";
    // Skipping returns from the test at once, so a machine without lame neither fails nor opens
    // the device.
    if (!write_silent_mp3(long_music, 601)) GTEST_SKIP() << "lame is missing (scripts/setup installs it)";
    auto output = device();
    ASSERT_TRUE(output);
    Sound s(resources.path(), user.path(), std::move(output));
    const auto lang = theme_in("resources/themes/lang/");
    s.service->play_music(nullptr);
    s.service->play_music(lang.get());
    // The second try is deliberate: the file is refused again, but the warning must not be
    // repeated.
    s.service->play_music(lang.get());
    EXPECT_EQ(s.source(s.service->music_player()), "resources/sound/music.mp3");
    EXPECT_TRUE(s.service->music_player()->is_playing());
    const auto warnings = s.env.logged().warnings();
    ASSERT_EQ(warnings.size(), 1u) << "named once, however often the theme's music is tried";
    EXPECT_EQ(warnings[0], "sound resources/themes/lang/music.mp3 plays 601 s; a sound may be at most 600 s long; "
                           "it is not played");
}

}  // namespace
