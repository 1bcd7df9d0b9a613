/*
 * Checks how volume and mute settings travel from named buses to the voices that sound, and how
 * stream players take, keep and give back those voices. A bus passes its sound on to another bus
 * until it reaches "Master", and the volumes along the way add up in decibels. Most player tests
 * run on a silent output attached to a test loop, which records the gain of a voice instead of
 * making sound. Bus settings reach it at once, so the tests read gains without advancing the loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_stream_player.h"
#include "platform/audio/silent_output.h"
#include "support/temp_folder.h"
#include "support/test_loop.h"

namespace {

namespace fs = std::filesystem;
using platform::AudioMixer;
using platform::AudioStreamPlayer;
using platform::SilentOutput;

const fs::path kSounds = fs::path(BQ_FIXTURES_DIR) / "sound/resources/sound";

// Turns decibels into a linear factor: -20 dB gives 0.1, and -6.0206 dB gives about 0.5. Adding
// decibels therefore multiplies factors.
double db_to_gain(double db) { return std::pow(10.0, db / 20.0); }

// A loop whose mixer is silent, with access to the gains the mixer sets on its voices.
struct SilentMixer {
    // The plain pointer has to be taken before the output moves into the mixer. The loop then
    // holds the mixer and the mixer the output, so both pointers are good only as long as t lives.
    SilentMixer() {
        auto output = std::make_unique<SilentOutput>();
        silent = output.get();
        mixer = &t.loop().attach(std::make_unique<AudioMixer>(std::move(output)));
    }
    testing_support::TestLoop t;
    SilentOutput* silent;
    AudioMixer* mixer;
};

TEST(AudioMixer, StartsWithTheMainBusAndAppendsNamedBuses) {
    AudioMixer mixer;
    EXPECT_TRUE(mixer.is_silent());
    ASSERT_EQ(mixer.bus_count(), 1);
    EXPECT_EQ(mixer.bus_name(0), "Master");
    EXPECT_EQ(mixer.find_bus("Music"), -1);
    EXPECT_EQ(mixer.append_bus("Music"), 1);
    EXPECT_EQ(mixer.append_bus("SFX"), 2);
    EXPECT_EQ(mixer.find_bus("SFX"), 2);
    EXPECT_EQ(mixer.find_bus("sfx"), -1) << "names compare exactly";
    mixer.set_bus_volume_db(1, -6.0);
    mixer.set_bus_mute(2, true);
    EXPECT_DOUBLE_EQ(mixer.bus_volume_db(1), -6.0);
    EXPECT_DOUBLE_EQ(mixer.bus_volume_db(2), 0.0);
    EXPECT_TRUE(mixer.is_bus_muted(2));
    EXPECT_FALSE(mixer.is_bus_muted(1));
    // With three buses the valid indexes are 0 to 2, so 3 is the first one past the end. Setting a
    // bad index does nothing, and reading one gives neutral values: not muted, 0 dB and an empty
    // name.
    for (int bad : {-1, 3, 99}) {
        mixer.set_bus_volume_db(bad, -3.0);
        mixer.set_bus_mute(bad, true);
        EXPECT_FALSE(mixer.is_bus_muted(bad));
        EXPECT_DOUBLE_EQ(mixer.bus_volume_db(bad), 0.0);
        EXPECT_EQ(mixer.bus_name(bad), "");
    }
}

// One row of the gain table: the settings of the main output and of one bus, and the linear gain
// expected from both.
struct GainCase {
    const char* name;
    double master_db, music_db;
    bool master_muted, music_muted;
    double expected;
};

class BusGain : public testing::TestWithParam<GainCase> {};

TEST_P(BusGain, CombinesTheBusWithTheMainOutput) {
    const GainCase& c = GetParam();
    AudioMixer mixer;
    const int music = mixer.append_bus("Music");
    mixer.set_bus_volume_db(0, c.master_db);
    mixer.set_bus_volume_db(music, c.music_db);
    mixer.set_bus_mute(0, c.master_muted);
    mixer.set_bus_mute(music, c.music_muted);
    EXPECT_NEAR(mixer.gain_of("Music"), c.expected, 1e-9);
}

// Two buses at -6.0206 dB make -12.0412 dB, a gain of about 0.25, while a mute on either one gives
// exactly 0 whatever the volumes. The row's name becomes part of the test name, so it must be
// unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Buses, BusGain,
    testing::Values(GainCase{"Unity", 0, 0, false, false, 1.0},
                    GainCase{"BusQuieter", 0, -6.0206, false, false, db_to_gain(-6.0206)},
                    GainCase{"BothAdd", -6.0206, -6.0206, false, false, db_to_gain(-12.0412)},
                    GainCase{"Louder", 0, 6.0, false, false, db_to_gain(6.0)},
                    GainCase{"BusMuted", 0, 0, false, true, 0.0}, GainCase{"MainMuted", 0, 0, true, false, 0.0}),
    [](const testing::TestParamInfo<GainCase>& p) { return std::string(p.param.name); });

// The route is Voice to SFX to Master. The player names only "Voice", so a change to either of the
// other buses has to reach it through the sends.
TEST(AudioMixer, ABusThatSendsToAnotherFollowsItsVolumeAndMute) {
    SilentMixer m;
    const int sfx = m.mixer->append_bus("SFX");
    const int voice_bus = m.mixer->append_bus("Voice");
    m.mixer->set_bus_send(voice_bus, "SFX");
    EXPECT_EQ(m.mixer->bus_send(voice_bus), "SFX");
    EXPECT_EQ(m.mixer->bus_send(sfx), "Master");
    auto& player = m.t.root().add_child<AudioStreamPlayer>("VoicePlayer", "Voice");
    player.set_stream(m.mixer->load_pcm(std::vector<std::int16_t>(100, 1000), 1000));
    player.play();
    // The tree's only player holds the first voice of the output, number 0, and its gain is read
    // there.
    const int voice = 0;
    m.mixer->set_bus_volume_db(sfx, -20.0);
    EXPECT_NEAR(m.silent->gain(voice), 0.1, 1e-9) << "the effects volume reaches the voice";
    m.mixer->set_bus_volume_db(voice_bus, -6.0);
    m.mixer->set_bus_volume_db(0, -6.0);
    // -20 for SFX, -6 for Voice and -6 for Master add up to -32 dB.
    EXPECT_NEAR(m.silent->gain(voice), db_to_gain(-32.0), 1e-9) << "every bus on the way counts";
    m.mixer->set_bus_mute(sfx, true);
    EXPECT_DOUBLE_EQ(m.silent->gain(voice), 0.0) << "muting the effects silences the voice";
    EXPECT_FALSE(m.mixer->is_bus_muted(voice_bus)) << "its own flag stays as it was";
    m.mixer->set_bus_mute(sfx, false);
    EXPECT_NEAR(m.silent->gain(voice), db_to_gain(-32.0), 1e-9);
    m.mixer->set_bus_send(voice_bus, "Master");
    // With SFX off the route, its -20 dB drops out and -6 and -6 remain.
    EXPECT_NEAR(m.silent->gain(voice), db_to_gain(-12.0), 1e-9);
}

// A bus may send only to one with a smaller index, so each route ends at Master at index 0. A
// refused send leaves the bus on its former target.
TEST(AudioMixer, SendsGoOnlyToEarlierBuses) {
    AudioMixer mixer;
    const int a = mixer.append_bus("A");
    const int b = mixer.append_bus("B");
    mixer.set_bus_volume_db(b, -6.0);
    // A send to a later bus, to itself or to no bus would let sound go round or nowhere.
    for (const char* target : {"B", "A", "Nirgends", ""}) {
        mixer.set_bus_send(a, target);
        EXPECT_EQ(mixer.bus_send(a), "Master") << target;
        EXPECT_DOUBLE_EQ(mixer.gain_of("A"), 1.0) << target;
    }
    // B may feed A, but the way back is refused, or the two would feed each other in a circle. B's
    // gain then is its own -6 dB plus 0 dB each for A and Master.
    mixer.set_bus_send(b, "A");
    mixer.set_bus_send(a, "B");
    EXPECT_EQ(mixer.bus_send(a), "Master");
    EXPECT_NEAR(mixer.gain_of("B"), db_to_gain(-6.0), 1e-9);
    mixer.set_bus_send(0, "A");
    EXPECT_EQ(mixer.bus_send(0), "Master") << "the main output feeds nothing";
    for (int bad : {-1, 99}) {
        mixer.set_bus_send(bad, "A");
        EXPECT_EQ(mixer.bus_send(bad), "Master");
    }
}

// Volume and mute act on the voice's gain and leave playback alone, so unmuting brings back the
// earlier 0.1 without a new play.
TEST(AudioStreamPlayer, FollowsItsBusWhilePlaying) {
    SilentMixer m;
    const int music = m.mixer->append_bus("Music");
    auto& player = m.t.root().add_child<AudioStreamPlayer>("MusicPlayer", "Music");
    auto stream = m.mixer->load_stream(kSounds / "music.mp3");
    ASSERT_TRUE(stream);
    stream->set_loop(true);
    player.set_stream(stream);
    player.play();
    ASSERT_TRUE(player.is_playing());
    const int voice = 0;
    m.mixer->set_bus_volume_db(music, -20.0);
    EXPECT_NEAR(m.silent->gain(voice), 0.1, 1e-9) << "a playing player takes the new volume";
    m.mixer->set_bus_mute(music, true);
    EXPECT_DOUBLE_EQ(m.silent->gain(voice), 0.0);
    EXPECT_TRUE(player.is_playing()) << "muted music plays on silently";
    m.mixer->set_bus_mute(music, false);
    EXPECT_NEAR(m.silent->gain(voice), 0.1, 1e-9);
    EXPECT_TRUE(player.is_playing());
    player.stop();
    EXPECT_FALSE(player.is_playing());
}

// The player keeps its bus by name. While no "SFX" exists it sounds at Master's -6 dB; once the
// bus is appended and set, the same voice moves to -12 dB. Nothing is played here: the voice has
// its gain as soon as the player is in the tree.
TEST(AudioStreamPlayer, ABusMadeLaterIsTakenUpAndAMissingOnePlaysOnTheMainOutput) {
    SilentMixer m;
    m.mixer->set_bus_volume_db(0, -6.0);
    auto& player = m.t.root().add_child<AudioStreamPlayer>("SfxPlayer", "SFX");
    EXPECT_NEAR(m.silent->gain(0), db_to_gain(-6.0), 1e-9);
    const int sfx = m.mixer->append_bus("SFX");
    m.mixer->set_bus_volume_db(sfx, -6.0);
    EXPECT_NEAR(m.silent->gain(0), db_to_gain(-12.0), 1e-9);
    player.set_bus("Master");
    EXPECT_NEAR(m.silent->gain(0), db_to_gain(-6.0), 1e-9);
}

// Setting a stream compares it with the present one: a different stream stops playback and waits
// for a new play, while the same one is left running.
TEST(AudioStreamPlayer, ANewStreamCutsOffTheOldOne) {
    SilentMixer m;
    auto& player = m.t.root().add_child<AudioStreamPlayer>("SfxPlayer", "SFX");
    auto first = m.mixer->load_stream(kSounds / "select.mp3");
    auto second = m.mixer->load_stream(kSounds / "fallen.mp3");
    player.set_stream(first);
    player.play();
    player.set_stream(second);
    EXPECT_FALSE(player.is_playing()) << "replacing the stream stops the old one";
    EXPECT_EQ(player.stream(), second);
    player.play();
    EXPECT_TRUE(player.is_playing());
    player.set_stream(second);
    EXPECT_TRUE(player.is_playing()) << "the same stream again changes nothing";
}

TEST(AudioStreamPlayer, PlaysNothingWithoutAMixerOrAStream) {
    testing_support::TestLoop t;
    auto& player = t.root().add_child<AudioStreamPlayer>("P", "Music");
    // Stands outside both loops, only to supply streams that belong to a different output.
    AudioMixer other;
    player.set_stream(other.load_stream(kSounds / "select.mp3"));
    player.play();
    EXPECT_FALSE(player.is_playing());
    EXPECT_DOUBLE_EQ(player.playback_position(), 0.0);

    SilentMixer m;
    auto& empty = m.t.root().add_child<AudioStreamPlayer>("P", "Music");
    empty.play();
    EXPECT_FALSE(empty.is_playing());
    empty.set_stream(other.load_stream(kSounds / "select.mp3"));
    empty.play();
    EXPECT_FALSE(empty.is_playing()) << "a stream from another mixer's output is not played";
}

TEST(AudioStreamPlayer, LeavingTheTreeStopsAndFreesItsVoice) {
    SilentMixer m;
    auto& player = m.t.root().add_child<AudioStreamPlayer>("P", "Music");
    player.set_stream(m.mixer->load_stream(kSounds / "select.mp3"));
    player.play();
    // The returned owner keeps the player alive outside the tree, so the reference can still be
    // asked after its voice is gone.
    auto owned = m.t.root().take_child(player);
    EXPECT_FALSE(m.silent->is_playing(0));
    EXPECT_FALSE(player.is_playing());
    auto& next = m.t.root().add_child<AudioStreamPlayer>("Q", "Music");
    next.set_stream(m.mixer->load_stream(kSounds / "fallen.mp3"));
    next.play();
    // Voice numbers are reused, so a number kept after its player has left may belong to another
    // player.
    EXPECT_TRUE(m.silent->is_playing(0)) << "the freed voice is used again";
}

TEST(SilentOutput, TakesSamplesAndTellsTheirLength) {
    SilentOutput out;
    // 22050 samples at 22050 per second last exactly 1 s. No file stands behind them, hence the
    // empty source, and a load without samples or with a rate of zero or below gives no stream.
    const auto stream = out.load_pcm(std::vector<std::int16_t>(22050, 500), 22050);
    ASSERT_TRUE(stream);
    EXPECT_DOUBLE_EQ(stream->duration(), 1.0);
    EXPECT_TRUE(stream->source().empty());
    EXPECT_FALSE(out.load_pcm({}, 22050));
    EXPECT_FALSE(out.load_pcm({1, 2, 3}, 0));
    EXPECT_FALSE(out.load_pcm({1, 2, 3}, -8000));
    const int voice = out.open_voice();
    out.play(voice, stream);
    EXPECT_EQ(out.stream(voice), stream);
    out.stop(voice);
    // Stopping also lets go of the stream, so a stopped voice reports none.
    EXPECT_FALSE(out.stream(voice));
}

// The silent output does not decode: any readable file gives a stream, even one whose text is no
// MP3. A missing file or a folder gives none.
TEST(SilentOutput, LoadsReadableFilesOnly) {
    SilentOutput out;
    testing_support::TempFolder dir;
    dir.write("a.mp3", "anything");
    EXPECT_TRUE(out.load(dir.path() / "a.mp3"));
    EXPECT_FALSE(out.load(dir.path() / "missing.mp3"));
    EXPECT_FALSE(out.load(dir.path()));
}

}  // namespace
