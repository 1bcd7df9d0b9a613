/*
 * Checks sound loading, playback, muting and gain against SDL on its dummy device. A fixture test
 * loads a file or raw samples through the attached mixer, gives the stream to a player under the
 * root, and polls the player's position or playing state. The loop is not stepped here, so
 * progress comes from the device in real time, and the tests wait with a bound instead of counting
 * frames. The two tests at the end call static gain helpers and need no device.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_stream_player.h"
#include "platform/sdl/sdl_mixer.h"
#include "support/temp_folder.h"
#include "support/test_loop.h"

namespace {

namespace fs = std::filesystem;
using platform::AudioMixer;
using platform::AudioStreamPlayer;
using platform::sdl::SdlMixer;

const fs::path kSounds = fs::path(BQ_FIXTURES_DIR) / "sound/resources/sound";

// Waits, up to a bound, until `done` holds; the device plays in real time.
bool wait_for(const std::function<bool()>& done, double seconds = 5.0) {
    // The steady clock does not jump when the system time is set, so the bound holds. Adding a
    // floating duration lets callers pass fractions of a second.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the deadline, so it runs at least once and costs no sleep if
    // it already holds. A false result lets the caller fail the test instead of hanging.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The mixer on SDL's dummy device, which consumes sound in real time without a sound card.
class SdlMixerTest : public testing::Test {
protected:
    // The last argument 0 keeps a driver already named in the environment. The variable has to be
    // set before open(), because SDL reads it when audio is initialised.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        auto output = SdlMixer::open();
        // A fatal failure in SetUp makes gtest skip the test body, so no test dereferences a null
        // `mixer`. TearDown still runs and therefore uses only the loop.
        ASSERT_TRUE(output) << "the dummy device opens";
        // The loop takes ownership; `mixer` merely borrows and is valid as long as `t`.
        mixer = &t.loop().attach(std::make_unique<AudioMixer>(std::move(output)));
        // Muting takes the returned index, while players choose their bus by its name, so both
        // must refer to the same bus.
        music_bus = mixer->append_bus("Music");
        sfx_bus = mixer->append_bus("SFX");
    }
    void TearDown() override {
        // Players go before the device closes, as in the program.
        while (t.root().child_count() > 0) t.root().take_child(t.root().child(0));
    }

    // Holds the root and the mixer. gtest builds a new fixture for each test, so buses and players
    // do not carry over.
    testing_support::TestLoop t;
    AudioMixer* mixer = nullptr;
    int music_bus = -1;
    int sfx_bus = -1;
};

TEST_F(SdlMixerTest, DecodesMp3AndRefusesWhatIsNoSound) {
    EXPECT_FALSE(mixer->is_silent());
    EXPECT_TRUE(mixer->load_stream(kSounds / "select.mp3"));
    testing_support::TempFolder dir;
    // The text begins with the marker of an MP3 tag, so looking at the first bytes alone would not
    // be enough to refuse it.
    dir.write("kaputt.mp3", "ID3 das ist kein Ton");
    EXPECT_FALSE(mixer->load_stream(dir.path() / "kaputt.mp3"));
    EXPECT_FALSE(mixer->load_stream(dir.path() / "fehlt.mp3"));
}

// One silent MPEG-2.5 layer III frame at 8 kbit/s: 576 samples at 8 kHz in 72 bytes.
std::string silent_frame() {
    // The length is given because the data contains zero bytes; a string built from the pointer
    // alone would end at the first of them.
    return std::string("\xff\xe3\x18\xc4\x3b\x00\x00\x03\x48\x00\x00\x00\x00\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55", 72);
}

// A sound is decoded whole, so length is memory: a 660 kB file of eleven minutes would decode
// to 117 MB, an hour to over 600 MB. It is refused by its length; a short one still loads.
TEST_F(SdlMixerTest, RefusesSoundsLongerThanTenMinutesBeforeDecodingThem) {
    testing_support::TempFolder dir;
    const auto write_seconds = [&](const char* name, double seconds) {
        std::string data;
        // A frame lasts 576 / 8000 = 0.072 s and the cast drops the fraction: 30 s gives 416
        // frames, eleven minutes give 9166, or 659,952 bytes.
        for (int i = 0; i < static_cast<int>(seconds * 8000.0 / 576.0); ++i) data += silent_frame();
        dir.write(name, data);
        return dir.path() / name;
    };
    EXPECT_TRUE(mixer->load_stream(write_seconds("kurz.mp3", 30.0)));
    EXPECT_FALSE(mixer->load_stream(write_seconds("lang.mp3", 11 * 60.0)));
}

// A file of silent frames that plays `seconds`.
fs::path silent_mp3(const testing_support::TempFolder& dir, const char* name, double seconds) {
    std::string data;
    for (int i = 0; i < static_cast<int>(seconds * 8000.0 / 576.0); ++i) data += silent_frame();
    dir.write(name, data);
    return dir.path() / name;
}

// Music is read from its file while it plays, so a theme's music takes no memory for its
// length; effects stay decoded, to start at once.
TEST_F(SdlMixerTest, LongSoundsAreStreamedAndShortOnesDecoded) {
    testing_support::TempFolder dir;
    // Three and thirty seconds lie on either side of the length at which streaming begins; the
    // exact limit is not pinned down here.
    const auto effect = mixer->load_stream(silent_mp3(dir, "kurz.mp3", 3.0));
    const auto music = mixer->load_stream(silent_mp3(dir, "lang.mp3", 30.0));
    ASSERT_TRUE(effect);
    ASSERT_TRUE(music);
    EXPECT_FALSE(effect->streamed());
    EXPECT_TRUE(music->streamed());
    // The 416 whole frames last 29.952 s, well inside the tolerance. A streamed sound has to know
    // its length without having been decoded whole.
    EXPECT_NEAR(music->duration(), 30.0, 0.5);
}

// SDL_mixer streams one sound at a time: a second streamed sound takes over, while decoded
// effects play beside it.
TEST_F(SdlMixerTest, AStreamedSoundPlaysMutedOnAndGivesWayToTheNextOne) {
    testing_support::TempFolder dir;
    auto& music = t.root().add_child<AudioStreamPlayer>("MusicPlayer", "Music");
    auto& other = t.root().add_child<AudioStreamPlayer>("OtherPlayer", "Music");
    auto& effect = t.root().add_child<AudioStreamPlayer>("SfxPlayer", "SFX");
    auto first = mixer->load_stream(silent_mp3(dir, "eins.mp3", 20.0));
    auto second = mixer->load_stream(silent_mp3(dir, "zwei.mp3", 20.0));
    // Streaming is a precondition: if the first sound were decoded, the takeover below would not
    // be put to the test.
    ASSERT_TRUE(first && second && first->streamed());
    // Looping keeps the music from ending by itself during the waits, so when it stops later, the
    // second streamed sound is the cause.
    first->set_loop(true);
    music.set_stream(first);
    music.play();
    EXPECT_TRUE(music.is_playing());
    ASSERT_TRUE(wait_for([&] { return music.playback_position() > 0.05; })) << "it plays on";
    mixer->set_bus_mute(music_bus, true);
    const double at_mute = music.playback_position();
    ASSERT_TRUE(wait_for([&] { return music.playback_position() > at_mute + 0.2; })) << "muted, it plays on";
    mixer->set_bus_mute(music_bus, false);

    effect.set_stream(mixer->load_stream(kSounds / "select.mp3"));
    effect.play();
    EXPECT_TRUE(effect.is_playing());
    EXPECT_TRUE(music.is_playing()) << "an effect plays beside it";

    other.set_stream(second);
    other.play();
    EXPECT_TRUE(other.is_playing());
    // The takeover shows as soon as play() returns, without a loop step. The displaced player
    // reports exactly 0.0 instead of the place it had reached.
    EXPECT_FALSE(music.is_playing()) << "the second streamed sound took over";
    EXPECT_EQ(music.playback_position(), 0.0);
    other.stop();
    EXPECT_FALSE(other.is_playing());
    music.play();
    EXPECT_TRUE(music.is_playing()) << "and the first plays again when asked";
    // The music had passed at_mute + 0.2 before it was displaced, so resuming there would fail
    // this check; only a restart gives a smaller position.
    EXPECT_LT(music.playback_position(), at_mute) << "from its start";
}

TEST_F(SdlMixerTest, ARealMp3PlaysOnEachBus) {
    for (const char* bus : {"Music", "SFX"}) {
        auto& player = t.root().add_child<AudioStreamPlayer>(std::string(bus) + "Player", bus);
        auto stream = mixer->load_stream(kSounds / "music.mp3");
        ASSERT_TRUE(stream);
        player.set_stream(stream);
        player.play();
        EXPECT_TRUE(player.is_playing()) << bus;
        EXPECT_TRUE(wait_for([&] { return player.playback_position() > 0.05; })) << bus << " plays on";
        player.stop();
        EXPECT_FALSE(player.is_playing()) << bus;
    }
}

TEST_F(SdlMixerTest, MutedMusicRunsOnAndIsHeardAgainWhereItHasGotTo) {
    auto& player = t.root().add_child<AudioStreamPlayer>("MusicPlayer", "Music");
    auto stream = mixer->load_stream(kSounds / "music.mp3");
    ASSERT_TRUE(stream);
    stream->set_loop(true);
    player.set_stream(stream);
    player.play();
    ASSERT_TRUE(wait_for([&] { return player.playback_position() > 0.05; }));
    mixer->set_bus_mute(music_bus, true);
    const double at_mute = player.playback_position();
    ASSERT_TRUE(wait_for([&] { return player.playback_position() > at_mute + 0.2; })) << "muted, it plays on";
    EXPECT_TRUE(player.is_playing());
    mixer->set_bus_mute(music_bus, false);
    const double at_unmute = player.playback_position();
    // The wait ended beyond at_mute + 0.2, so a lower reading would mean that unmuting had rewound
    // the sound.
    EXPECT_GT(at_unmute, at_mute + 0.2) << "unmuted, it goes on from where it has got to";
    ASSERT_TRUE(wait_for([&] { return player.playback_position() > at_unmute + 0.05; }));
}

TEST_F(SdlMixerTest, AnEffectEndsAndALoopingOneStartsAgain) {
    auto& once = t.root().add_child<AudioStreamPlayer>("SfxPlayer", "SFX");
    once.set_stream(mixer->load_stream(kSounds / "select.mp3"));
    once.play();
    EXPECT_TRUE(once.is_playing());
    EXPECT_TRUE(wait_for([&] { return !once.is_playing(); })) << "a 0.25 s effect ends";

    auto& looping = t.root().add_child<AudioStreamPlayer>("LoopPlayer", "SFX");
    auto stream = mixer->load_stream(kSounds / "fallen.mp3");
    stream->set_loop(true);
    looping.set_stream(stream);
    looping.play();
    double highest = 0.0;
    bool wrapped = false;
    ASSERT_TRUE(wait_for([&] {
        const double p = looping.playback_position();
        // The margin of 0.05 s keeps a small backward wobble from counting as a wrap. With a
        // highest position of 0.90, a reading of 0.02 counts, one of 0.88 does not. The flag stays
        // set once raised.
        if (p + 0.05 < highest) wrapped = true;
        highest = std::max(highest, p);
        return wrapped;
    })) << "the position comes round to the start";
    EXPECT_TRUE(looping.is_playing());
}

TEST_F(SdlMixerTest, PlayingAgainStartsFromTheBeginning) {
    auto& player = t.root().add_child<AudioStreamPlayer>("MusicPlayer", "Music");
    player.set_stream(mixer->load_stream(kSounds / "music.mp3"));
    player.play();
    ASSERT_TRUE(wait_for([&] { return player.playback_position() > 0.3; }));
    player.play();
    // The second play() comes while the sound is past 0.3 s, so a call that was ignored for a
    // playing sound would be caught here.
    EXPECT_LT(player.playback_position(), 0.3);
    EXPECT_TRUE(player.is_playing());
}

TEST_F(SdlMixerTest, SamplesPlayAtTheirOwnRateOnTheDevice) {
    // This bus feeds SFX instead of being one of the fixture's two, so the sound reaches the
    // device through a chain of buses.
    const int voice_bus = mixer->append_bus("Voice");
    mixer->set_bus_send(voice_bus, "SFX");
    // A 440 Hz tone of 0.3 s at 22050 samples per second, as speech comes.
    std::vector<std::int16_t> tone(6615);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] = static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i) / 22050.0));
    }
    auto stream = mixer->load_pcm(tone, 22050);
    ASSERT_TRUE(stream);
    // 6615 samples / 22050 per second = 0.3 s.
    EXPECT_DOUBLE_EQ(stream->duration(), 0.3);
    auto& player = t.root().add_child<AudioStreamPlayer>("VoicePlayer", "Voice");
    player.set_stream(stream);
    player.play();
    EXPECT_TRUE(player.is_playing());
    double last = 0.0;
    ASSERT_TRUE(wait_for([&] {
        // The position is read before the playing state and the maximum is kept, so a reset to 0.0
        // at the end cannot erase the last reading.
        last = std::max(last, player.playback_position());
        return !player.is_playing();
    })) << "the sound ends";
    // Converted to the device's rate, it still lasts 0.3 s.
    EXPECT_NEAR(last, 0.3, 0.03);
    // With no samples, or with a rate of 0, there is no length to work out, so loading yields
    // nothing.
    EXPECT_FALSE(mixer->load_pcm({}, 22050));
    EXPECT_FALSE(mixer->load_pcm(tone, 0));
}

struct VolumeCase {
    double gain;
    int volume;
};

TEST(SdlMixer, ChannelVolumeOfAGain) {
    // Gains map onto SDL_mixer's scale of 0 to 128: 0.5 gives 64, and 0.001 gives 0.128, which
    // becomes 0. Values outside 0 to 1 are clamped. NaN needs an answer of its own, since it fails
    // every ordered comparison and converting it to an integer is undefined.
    for (const VolumeCase c : {VolumeCase{0.0, 0}, VolumeCase{1.0, 128}, VolumeCase{0.5, 64}, VolumeCase{0.001, 0},
                               VolumeCase{2.0, 128}, VolumeCase{-1.0, 0},
                               VolumeCase{std::numeric_limits<double>::quiet_NaN(), 0}}) {
        EXPECT_EQ(SdlMixer::channel_volume(c.gain), c.volume) << c.gain;
    }
}

// Channel volume stops at 128, so louder gains are applied to the samples. Doubling 20000 gives
// 40000, which does not fit 16 bits and would wrap to -25536; it is held at 32767, and the
// negative side at -32768.
TEST(SdlMixer, GainsAboveOneAmplifyAndSaturate) {
    std::int16_t samples[] = {1000, -1000, 20000, -20000, 0};
    SdlMixer::amplify(samples, 5, 2.0f);
    EXPECT_EQ(samples[0], 2000);
    EXPECT_EQ(samples[1], -2000);
    EXPECT_EQ(samples[2], 32767);
    EXPECT_EQ(samples[3], -32768);
    EXPECT_EQ(samples[4], 0);
}

}  // namespace
