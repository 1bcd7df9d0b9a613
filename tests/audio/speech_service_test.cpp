/*
 * Checks how the speech service reads a question and its answers aloud, in order and with pauses,
 * and how it stops, is replaced, is muted or reports that it cannot speak. Two ways to speak are
 * covered. With the Speech fixture a scripted synthesiser renders each part on a worker and the
 * silent mixer plays it; with VoiceSpeech a scripted system voice says the parts itself. Both
 * fixtures record every part_changed signal with its game time, so tests compare sequences of part
 * numbers, where 0 is the question, 1 and up are the answers and -1 is nothing. Frames are stepped
 * by hand, while rendering runs in real time beside them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/sound_manager.h"
#include "audio/speech_service.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/scripted_synthesizer.h"
#include "platform/audio/scripted_voice.h"
#include "platform/audio/silent_output.h"
#include "support/service_env.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using game::SoundManager;
using game::SpeechService;
using platform::ScriptedSynthesizer;

const fs::path kSoundTree = fs::path(BQ_FIXTURES_DIR) / "sound";
constexpr double kFrame = platform::MainLoop::kFrameTime;

// The sound service with a scripted synthesiser (or none) and a silent mixer, recording every
// change of the part being heard with the game time it happened at.
struct Speech {
    struct Heard {
        int part;
        double time;
        double duration;  // of what the voice player was given, 0 for nothing
    };

    // With with_synthesizer false the synthesiser is kept in the fixture instead of the loop. The
    // service then finds none, yet synth stays valid and a test can still check that it was never
    // called.
    explicit Speech(std::unique_ptr<ScriptedSynthesizer> scripted = std::make_unique<ScriptedSynthesizer>(),
                    bool with_synthesizer = true)
        : env(kSoundTree, user.path()) {
        auto output = std::make_unique<platform::SilentOutput>();
        silent = output.get();
        mixer = &env.loop().attach(std::make_unique<platform::AudioMixer>(std::move(output)));
        synth = scripted.get();
        if (with_synthesizer) {
            env.loop().attach<platform::SpeechSynthesizer>(std::move(scripted));
        } else {
            unattached = std::move(scripted);
        }
        sound = &env.root().add_child<SoundManager>();
        speech = sound->speech();
        speech->part_changed.connect([this](int part) {
            // Looks at the voice player's stream at the moment of the signal, which ties each part
            // number to the length of the speech given to the player for it.
            const auto stream = silent->stream(kVoice);
            heard.push_back({part, env.loop().time(), stream ? stream->duration() : 0.0});
        });
    }
    // The tree also has to be emptied while heard still exists. Members are destroyed in reverse
    // order, heard first and env later, so a service left to env could emit part_changed into a
    // list that is already gone.
    ~Speech() {
        // The services go before the backends, as when the program ends.
        while (env.root().child_count() > 0) env.root().take_child(env.root().child(0));
    }

    // Steps frames, giving the worker a moment between them, until `done` holds; false when
    // `seconds` of game time pass first.
    bool run_until(const std::function<bool()>& done, double seconds = 20.0) {
        const double end = env.loop().time() + seconds;
        while (env.loop().time() < end) {
            if (done()) return true;
            env.loop().step_frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    void run_for(double seconds) {
        // The condition never holds, so this steps the full time and its false result means
        // nothing.
        run_until([] { return false; }, seconds);
    }
    std::vector<int> parts() const {
        std::vector<int> out;
        for (const Heard& h : heard) out.push_back(h.part);
        return out;
    }
    double voice_gain() const { return silent->gain(kVoice); }
    bool voice_playing() const { return silent->is_playing(kVoice); }

    // Voices are numbered as the sound service opens its players: music, effects, speech.
    static constexpr int kVoice = 2;

    // Must stay above env: members are initialised in the order they are declared, and env is
    // built from user.path().
    testing_support::TempFolder user;
    testing_support::ServiceEnv env;
    platform::SilentOutput* silent;
    platform::AudioMixer* mixer;
    ScriptedSynthesizer* synth;
    std::unique_ptr<ScriptedSynthesizer> unattached;
    SoundManager* sound;
    SpeechService* speech;
    std::vector<Heard> heard;
};

const std::vector<std::string> kAnimals = {"Hund", "Katze", "Maus"};

TEST(SpeechService, ReadsTheQuestionThenTheAnswersInOrderWithPauses) {
    Speech s;
    ASSERT_TRUE(s.speech->is_available());
    EXPECT_EQ(s.speech->unavailable_reason(), "");
    s.speech->speak_question("Wer bellt?", kAnimals);
    EXPECT_TRUE(s.speech->is_speaking());
    ASSERT_TRUE(s.run_until([&] { return !s.speech->is_speaking(); }));
    // The closing -1 is announced once, after the last part; between the parts the number goes
    // straight from one to the next.
    ASSERT_EQ(s.parts(), (std::vector<int>{0, 1, 2, 3, -1}));

    const std::vector<std::string> texts = {"Wer bellt?", "Erstens: Hund", "zweitens: Katze", "drittens: Maus"};
    const auto calls = s.synth->calls();
    ASSERT_EQ(calls.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(calls[i].text, texts[i]);
        EXPECT_EQ(calls[i].language, "de");
        // Parts and renderings pair up by index here because each part is in one language and so
        // takes a single call.
        EXPECT_DOUBLE_EQ(s.heard[i].duration, s.synth->seconds_for(texts[i])) << "part " << i << " plays its own speech";
    }
    // Each part starts when the one before has been heard and its pause is over.
    const double pauses[] = {SpeechService::PAUSE_AFTER_QUESTION, SpeechService::PAUSE_BETWEEN_ANSWERS,
                             SpeechService::PAUSE_BETWEEN_ANSWERS, 0.0};
    for (std::size_t i = 0; i + 1 < s.heard.size(); ++i) {
        const double expected = s.synth->seconds_for(texts[i]) + pauses[i];
        // A part starts on a frame, never between two, so the gap can miss the exact sum by about
        // a frame. The tolerance of one and a half frames allows for that and still catches a lost
        // or doubled pause. The last pause is 0.0, since the end is announced as soon as the last
        // answer has been heard.
        EXPECT_NEAR(s.heard[i + 1].time - s.heard[i].time, expected, 1.5 * kFrame) << "after part " << i;
    }
    EXPECT_EQ(s.speech->current_part(), -1);
}

TEST(SpeechService, RenderingNeverHoldsUpAFrame) {
    Speech s;
    // Holding keeps a rendering from finishing until release or until it is cancelled, which gives
    // tests a worker that is busy for as long as they like.
    s.synth->hold();
    s.speech->speak_question("Wer bellt?", kAnimals);
    ASSERT_TRUE(s.synth->wait_for_calls(1));
    const auto before = std::chrono::steady_clock::now();
    s.env.loop().step_frames(120);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1)) << "two seconds of frames run at once";
    EXPECT_TRUE(s.speech->is_speaking());
    // Speaking and being heard are separate states: the request counts as speaking from the call
    // on, but no part is current until its sound starts.
    EXPECT_EQ(s.speech->current_part(), -1);
    EXPECT_TRUE(s.heard.empty());
    EXPECT_FALSE(s.voice_playing());
    s.synth->release();
    ASSERT_TRUE(s.run_until([&] { return s.speech->current_part() == 0; }, 2.0)) << "once rendered, it is heard";
}

TEST(SpeechService, ANewTextReplacesTheOneBeingReadAtOnce) {
    Speech s;
    s.speech->speak_question("Wer bellt?", kAnimals);
    ASSERT_TRUE(s.run_until([&] { return s.speech->current_part() == 1; }));
    s.speech->speak("Neue Frage");
    // Checked without stepping a frame, so the old part must end inside the call itself.
    EXPECT_EQ(s.speech->current_part(), -1) << "the answer is no longer being read";
    EXPECT_FALSE(s.voice_playing());
    ASSERT_TRUE(s.run_until([&] { return !s.speech->is_speaking(); }));
    // The first -1 is the old question being cut off in part 1, so the new text's part 0 is the
    // fourth entry, heard[3].
    EXPECT_EQ(s.parts(), (std::vector<int>{0, 1, -1, 0, -1})) << "nothing of the old question comes back";
    EXPECT_DOUBLE_EQ(s.heard[3].duration, s.synth->seconds_for("Neue Frage"));
    // Runs on well past the end, because a leftover answer of the old question would only show up
    // after its pause.
    s.run_for(5.0);
    EXPECT_EQ(s.heard.size(), 5u);
}

TEST(SpeechService, ATextReplacedWhileRenderingIsNeverHeard) {
    Speech s;
    s.synth->hold();
    s.speech->speak_question("Wer bellt?", kAnimals);
    ASSERT_TRUE(s.synth->wait_for_calls(1));
    s.speech->speak_question("Wer miaut?", kAnimals);
    s.synth->release();
    ASSERT_TRUE(s.run_until([&] { return !s.speech->is_speaking(); }));
    // No leading -1 here, unlike when a part is already audible: the old question was never
    // announced, so there is nothing to take back.
    EXPECT_EQ(s.parts(), (std::vector<int>{0, 1, 2, 3, -1}));
    EXPECT_DOUBLE_EQ(s.heard[0].duration, s.synth->seconds_for("Wer miaut?"));
    EXPECT_EQ(s.synth->cancelled(), 1) << "the old rendering ended early";
    const auto calls = s.synth->calls();
    // One call for the abandoned question and four for the new one.
    ASSERT_EQ(calls.size(), 5u) << "the old question's answers were never rendered";
    EXPECT_EQ(calls[0].text, "Wer bellt?");
    EXPECT_EQ(calls[1].text, "Wer miaut?");
}

// The old question's part, cancelled by the new one, reaches the main loop a frame before the
// new question's first part: it must not stand in for it.
TEST(SpeechService, AnOutdatedRenderArrivingAFrameBeforeTheNewOneIsDropped) {
    Speech s;
    s.synth->hold();
    s.speech->speak_question("Wer bellt?", kAnimals);
    ASSERT_TRUE(s.synth->wait_for_calls(1));
    s.speech->speak_question("Wer miaut?", kAnimals);
    // The old render has ended and the new one has begun (and waits): the old part is handed over.
    ASSERT_TRUE(s.synth->wait_for_calls(2));
    // A few frames pass with the outdated part already handed over and the new one still held. A
    // service that took whatever arrives next as part 0 would be heard here.
    s.run_for(0.1);
    EXPECT_TRUE(s.heard.empty());
    s.synth->release();
    ASSERT_TRUE(s.run_until([&] { return !s.speech->is_speaking(); }));
    ASSERT_EQ(s.parts(), (std::vector<int>{0, 1, 2, 3, -1}));
    EXPECT_DOUBLE_EQ(s.heard[0].duration, s.synth->seconds_for("Wer miaut?"));
}

// A part in two languages stops between its stretches once it is outdated.
TEST(SpeechService, AnOutdatedPartRendersNoFurtherStretch) {
    Speech s;
    s.synth->hold();
    s.speech->speak("Was bedeutet „[en:Happy birthday!]“?");
    ASSERT_TRUE(s.synth->wait_for_calls(1));
    // The text splits into a German and an English stretch, and the first is held. Stopping before
    // the release means the worker learns that the part is outdated between the two, so the
    // English call must never come.
    s.speech->stop();
    s.synth->release();
    s.run_for(0.5);
    const auto calls = s.synth->calls();
    ASSERT_EQ(calls.size(), 1u) << calls.back().text;
    EXPECT_EQ(calls[0].text, "Was bedeutet „");
}

// An answer the voice finds nothing to say in is passed over: no part is announced for it and
// the next answer follows after one pause, not two.
TEST(SpeechService, AnEmptyMiddleAnswerIsPassedOver) {
    Speech s;
    // The match is on the text as it is spoken, with its ordinal in front, not on the bare answer.
    s.synth->say_nothing_for("zweitens: Katze");
    s.speech->speak_question("Wer bellt?", kAnimals);
    ASSERT_TRUE(s.run_until([&] { return !s.speech->is_speaking(); }));
    // The numbers are not closed up: the third answer stays part 3, so whoever follows the signal
    // still points at the right answer.
    ASSERT_EQ(s.parts(), (std::vector<int>{0, 1, 3, -1}));
    const double expected = s.synth->seconds_for("Erstens: Hund") + SpeechService::PAUSE_BETWEEN_ANSWERS;
    EXPECT_NEAR(s.heard[2].time - s.heard[1].time, expected, 1.5 * kFrame);
}

// Once rendered, the first part is heard at once: within two frames of the request.
TEST(SpeechService, TheFirstPartIsHeardWithinTwoFrames) {
    Speech s;
    s.synth->hold();
    const double asked = s.env.loop().time();
    s.speech->speak_question("Wer bellt?", kAnimals);
    ASSERT_TRUE(s.synth->wait_for_calls(1));
    s.synth->release();
    // The worker renders the short text in far less than this, without a frame being stepped.
    ASSERT_TRUE(s.synth->wait_for_calls(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (int frame = 0; frame < 2 && s.heard.empty(); ++frame) s.env.loop().step_frames(1);
    ASSERT_FALSE(s.heard.empty()) << "the first part waited";
    EXPECT_EQ(s.heard[0].part, 0);
    // No frame was stepped since the request, so game time stood still during the waiting and the
    // difference counts only the frames needed to notice the finished part.
    EXPECT_LE(s.heard[0].time - asked, 2 * kFrame + 1e-9);
}

struct StopCase {
    const char* name;
    bool hold_rendering;
    // Runs the speech up to the moment of the stop.
    std::function<void(Speech&)> until;
};

class SpeechStop : public testing::TestWithParam<StopCase> {};

TEST_P(SpeechStop, EndsEverythingAtOnce) {
    Speech s;
    if (GetParam().hold_rendering) s.synth->hold();
    s.speech->speak_question("Wer bellt?", kAnimals);
    GetParam().until(s);
    s.speech->stop();
    EXPECT_FALSE(s.speech->is_speaking());
    EXPECT_EQ(s.speech->current_part(), -1);
    EXPECT_FALSE(s.voice_playing());
    const auto heard = s.heard.size();
    // In the rendering case no part was ever announced, so the list is empty and no -1 may be
    // added. In the other cases the stop must have announced it.
    if (!s.heard.empty()) {
        EXPECT_EQ(s.heard.back().part, -1);
    }
    s.synth->release();
    // Long enough for a pending pause to run out and for a released rendering to arrive; either
    // could bring back a part that was stopped.
    s.run_for(8.0);
    EXPECT_EQ(s.heard.size(), heard) << "no part follows";
    EXPECT_FALSE(s.voice_playing());
    s.speech->speak("Weiter");
    ASSERT_TRUE(s.run_until([&] { return s.speech->current_part() == 0; })) << "and it speaks again";
}

INSTANTIATE_TEST_SUITE_P(
    Moments, SpeechStop,
    testing::Values(StopCase{"WhileRendering", true,
                             [](Speech& s) {
                                 ASSERT_TRUE(s.synth->wait_for_calls(1));
                                 s.run_for(0.5);
                             }},
                    StopCase{"WhileTheQuestionIsHeard", false,
                             [](Speech& s) { ASSERT_TRUE(s.run_until([&] { return s.speech->current_part() == 0; })); }},
                    StopCase{"InThePauseAfterTheQuestion", false,
                             [](Speech& s) {
                                 ASSERT_TRUE(s.run_until([&] { return s.speech->current_part() == 0; }));
                                 // Lands in the middle of the pause: the length of the question
                                 // plus half the pause after it. During a pause the part just
                                 // heard remains the current one, hence the check for 0.
                                 s.run_for(s.synth->seconds_for("Wer bellt?") + SpeechService::PAUSE_AFTER_QUESTION / 2);
                                 ASSERT_EQ(s.speech->current_part(), 0);
                             }},
                    StopCase{"WhileTheLastAnswerIsHeard", false,
                             [](Speech& s) { ASSERT_TRUE(s.run_until([&] { return s.speech->current_part() == 3; })); }}),
    [](const testing::TestParamInfo<StopCase>& p) { return std::string(p.param.name); });

TEST(SpeechService, TheVoiceFollowsTheEffectsVolumeAndMute) {
    Speech s;
    // The text is long so that the voice is still playing during the checks. No frame is stepped
    // between a change and its check, so volume and mute must reach the running voice at once.
    s.speech->speak("Eine lange Frage, die eine Weile dauert");
    ASSERT_TRUE(s.run_until([&] { return s.speech->current_part() == 0; }));
    EXPECT_NEAR(s.voice_gain(), 0.8, 1e-9) << "the effects volume at start";
    s.sound->set_sfx_volume(0.25);
    EXPECT_NEAR(s.voice_gain(), 0.25, 1e-9);
    s.sound->set_music_volume(0.1);
    EXPECT_NEAR(s.voice_gain(), 0.25, 1e-9) << "the music volume is not the voice's";
    const int sfx = s.mixer->find_bus(SoundManager::SFX_BUS);
    s.mixer->set_bus_mute(sfx, true);
    EXPECT_DOUBLE_EQ(s.voice_gain(), 0.0) << "muted effects mute the voice";
    EXPECT_TRUE(s.voice_playing()) << "and it reads on silently";
    s.mixer->set_bus_mute(sfx, false);
    EXPECT_NEAR(s.voice_gain(), 0.25, 1e-9);
    s.sound->set_sfx_volume(0.0);
    // Volume zero is not the same as mute: the floor of -60 dB is 10^(-60/20) = 0.001 as a gain,
    // while a muted bus gives exactly 0.
    EXPECT_NEAR(s.voice_gain(), 0.001, 1e-9) << "the quietest volume, -60 dB";
}

TEST(SpeechService, WordsMarkedForAnotherLanguageAreReadInItsVoice) {
    Speech s;
    s.speech->speak_question("Was bedeutet „[en:Happy birthday!]“?", {"[en:dog]", "Hund", "[fr:chien]"});
    ASSERT_TRUE(s.run_until([&] { return !s.speech->is_speaking(); }));
    const auto calls = s.synth->calls();
    // Four parts become seven calls. The closing quote and question mark after the marked words go
    // with the English stretch instead of making a third one, and an ordinal before a marked
    // answer is a German stretch of its own. The mark never reaches the spoken text.
    const std::vector<ScriptedSynthesizer::Call> expected = {
        {"Was bedeutet „", "de"}, {"Happy birthday!“?", "en"}, {"Erstens: ", "de"}, {"dog", "en"},
        {"zweitens: Hund", "de"}, {"drittens: ", "de"},        {"chien", "de"},  // no French voice: German
    };
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i].text, expected[i].text) << i;
        EXPECT_EQ(calls[i].language, expected[i].language) << i;
    }
    EXPECT_EQ(s.parts(), (std::vector<int>{0, 1, 2, 3, -1}));
    // The expected length is that of the joined text, so both renderings must be played as one
    // sound under a single part number.
    EXPECT_DOUBLE_EQ(s.heard[1].duration, s.synth->seconds_for("Erstens: dog")) << "one part, both voices";
}

TEST(SpeechService, ATextWithNothingToSayIsNotRead) {
    Speech s;
    // Empty, only spaces, and only punctuation: each is turned away in the call itself, before the
    // synthesiser is asked.
    for (const char* text : {"", "   ", "„…“ – ?"}) {
        s.speech->speak(text);
        EXPECT_FALSE(s.speech->is_speaking()) << text;
    }
    s.run_for(1.0);
    EXPECT_TRUE(s.heard.empty());
    EXPECT_TRUE(s.synth->calls().empty());
}

struct UnavailableCase {
    const char* name;
    std::vector<std::string> languages;
    bool attached;
    // The text shown to the player. A synthesiser without a single voice gives the same reason as
    // none at all; one that has voices but no German one gives its own.
    std::string_view reason;
};

class SpeechUnavailable : public testing::TestWithParam<UnavailableCase> {};

TEST_P(SpeechUnavailable, SaysWhyAndReadsNothing) {
    const UnavailableCase& c = GetParam();
    Speech s(std::make_unique<ScriptedSynthesizer>(c.languages), c.attached);
    EXPECT_FALSE(s.speech->is_available());
    EXPECT_EQ(s.speech->unavailable_reason(), c.reason);
    s.speech->speak_question("Wer bellt?", kAnimals);
    EXPECT_FALSE(s.speech->is_speaking());
    s.run_for(3.0);
    EXPECT_TRUE(s.heard.empty());
    EXPECT_TRUE(s.synth->calls().empty());
    // Stopping when nothing was ever started has to be harmless too.
    s.speech->stop();
    EXPECT_EQ(s.mixer->find_bus(SpeechService::VOICE_BUS), 3) << "the bus is there all the same";
}

INSTANTIATE_TEST_SUITE_P(
    Machines, SpeechUnavailable,
    testing::Values(UnavailableCase{"NoSynthesizer", {"de"}, false, SpeechService::NO_SYNTHESIZER_TEXT},
                    UnavailableCase{"NoVoicesAtAll", {}, true, SpeechService::NO_SYNTHESIZER_TEXT},
                    UnavailableCase{"NoGermanVoice", {"en"}, true, SpeechService::NO_GERMAN_VOICE_TEXT}),
    [](const testing::TestParamInfo<UnavailableCase>& p) { return std::string(p.param.name); });

TEST(SpeechService, LeavingWhileRenderingEndsTheWorker) {
    Speech s;
    s.synth->hold();
    s.speech->speak_question("Wer bellt?", kAnimals);
    ASSERT_TRUE(s.synth->wait_for_calls(1));
    const auto before = std::chrono::steady_clock::now();
    // Taking the child out hands its ownership to gone, so sound and speech stay valid for the
    // next check and dangle after the reset. The fixture's destructor then finds an empty tree.
    auto gone = s.env.root().take_child(*s.sound);
    EXPECT_FALSE(s.speech->is_speaking()) << "leaving the tree stops";
    gone.reset();
    // The hold is never released in this test, so the worker can only end because its rendering is
    // cancelled. Without that, destroying the service would wait for it.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2)) << "the worker did not wait for the hold";
    EXPECT_EQ(s.synth->cancelled(), 1);
}

// --- a system that speaks by itself (the browser)

// The sound service with a scripted system voice in place of a synthesiser.
struct VoiceSpeech {
    explicit VoiceSpeech(std::vector<std::string> languages = {"de", "en"}) : env(kSoundTree, user.path()) {
        mixer = &env.loop().attach(std::make_unique<platform::AudioMixer>(std::make_unique<platform::SilentOutput>()));
        auto scripted = std::make_unique<platform::ScriptedVoice>(std::move(languages));
        voice = scripted.get();
        // Only a system voice goes into the loop, no synthesiser, so the service has to speak
        // through it.
        env.loop().attach<platform::SpeechVoice>(std::move(scripted));
        sound = &env.root().add_child<SoundManager>();
        speech = sound->speech();
        // The duration is always 0.0, since the voice speaks for itself and the mixer gets no
        // stream to measure.
        speech->part_changed.connect([this](int part) { heard.push_back({part, env.loop().time(), 0.0}); });
    }
    ~VoiceSpeech() {
        while (env.root().child_count() > 0) env.root().take_child(env.root().child(0));
    }
    // The texts of what the voice was asked to say, each stretch as "language:text".
    std::vector<std::string> said() const {
        std::vector<std::string> out;
        for (const auto& said : voice->said()) {
            std::string line;
            // Stretches of one part are joined with " | ". The two spaces in "de:Erstens:  |
            // en:dog" are the one that ends the German text and the one that begins the separator.
            for (const auto& stretch : said.stretches) line += (line.empty() ? "" : " | ") + stretch.language + ":" + stretch.text;
            out.push_back(line);
        }
        return out;
    }
    std::vector<int> parts() const {
        std::vector<int> out;
        for (const Speech::Heard& h : heard) out.push_back(h.part);
        return out;
    }
    // Steps frames until the voice is asked for its `count`th part; false after `seconds`.
    bool run_until_said(std::size_t count, double seconds = 5.0) {
        // Counts game time in frames, so a limit of 2 * kFrame allows two steps at most. No sleep
        // is needed, as no worker is involved.
        for (double t = 0.0; t < seconds && voice->said().size() < count; t += kFrame) env.loop().step_frames(1);
        return voice->said().size() >= count;
    }

    // Has to be declared before env, which takes its path while being built.
    testing_support::TempFolder user;
    testing_support::ServiceEnv env;
    platform::AudioMixer* mixer;
    platform::ScriptedVoice* voice;
    SoundManager* sound;
    SpeechService* speech;
    std::vector<Speech::Heard> heard;
};

TEST(SpeechServiceWithSystemVoice, SaysEachPartWhenTheOneBeforeIsDoneAndItsPauseIsOver) {
    VoiceSpeech s;
    ASSERT_TRUE(s.speech->is_available());
    EXPECT_EQ(s.speech->unavailable_reason(), "");
    s.speech->speak_question("Wer bellt?", kAnimals);
    EXPECT_TRUE(s.speech->is_speaking());
    ASSERT_TRUE(s.run_until_said(1, 2 * kFrame)) << "the question is said in the next frame";
    const std::vector<std::string> texts = {"de:Wer bellt?", "de:Erstens: Hund", "de:zweitens: Katze", "de:drittens: Maus"};
    const double pauses[] = {SpeechService::PAUSE_AFTER_QUESTION, SpeechService::PAUSE_BETWEEN_ANSWERS,
                             SpeechService::PAUSE_BETWEEN_ANSWERS};
    for (std::size_t part = 0; part < texts.size(); ++part) {
        EXPECT_EQ(s.speech->current_part(), static_cast<int>(part));
        // The scripted voice keeps saying a part until finish is called, so the service must wait
        // for that however many frames go by, instead of going by an estimated length.
        s.env.loop().step_frames(60);
        EXPECT_EQ(s.voice->said().size(), part + 1) << "nothing more while part " << part << " is being said";
        s.voice->finish();
        // Leaves before the pause is looked up, since there are only three pauses for four parts.
        if (part + 1 == texts.size()) break;
        const double done = s.env.loop().time();
        ASSERT_TRUE(s.run_until_said(part + 2));
        EXPECT_NEAR(s.env.loop().time() - done, pauses[part], 2 * kFrame) << "the pause after part " << part;
    }
    // The end is noticed in the frame after the voice has finished, not inside finish.
    s.env.loop().step_frames(1);
    EXPECT_FALSE(s.speech->is_speaking());
    EXPECT_EQ(s.said(), texts);
    EXPECT_EQ(s.parts(), (std::vector<int>{0, 1, 2, 3, -1}));
}

TEST(SpeechServiceWithSystemVoice, MarkedWordsGoToTheirLanguagesVoice) {
    VoiceSpeech s;
    s.speech->speak_question("Was bedeutet „[en:Happy birthday!]“?", {"[en:dog]", "Hund", "[fr:chien]"});
    for (std::size_t part = 1; part <= 4; ++part) {
        ASSERT_TRUE(s.run_until_said(part));
        s.voice->finish();
    }
    // All stretches of a part reach the voice in one request, each with its own language, whereas
    // the synthesiser gets one call per stretch. The marked French word falls back to German here
    // as well.
    EXPECT_EQ(s.said(), (std::vector<std::string>{"de:Was bedeutet „ | en:Happy birthday!“?", "de:Erstens:  | en:dog",
                                                  "de:zweitens: Hund", "de:drittens:  | de:chien"}))
        << "no French voice: German";
}

TEST(SpeechServiceWithSystemVoice, ANewTextOrAStopEndsWhatIsBeingSaidAtOnce) {
    VoiceSpeech s;
    s.speech->speak_question("Wer bellt?", kAnimals);
    ASSERT_TRUE(s.run_until_said(1));
    s.speech->speak("Neue Frage");
    // Counted before another frame is stepped: replacing the text must silence the voice within
    // the call, and the stop below must do the same.
    EXPECT_EQ(s.voice->cancelled(), 1);
    EXPECT_EQ(s.speech->current_part(), -1);
    ASSERT_TRUE(s.run_until_said(2));
    EXPECT_EQ(s.said().back(), "de:Neue Frage");
    s.speech->stop();
    EXPECT_EQ(s.voice->cancelled(), 2);
    EXPECT_FALSE(s.voice->saying());
    EXPECT_FALSE(s.speech->is_speaking());
    s.env.loop().step_frames(300);
    EXPECT_EQ(s.voice->said().size(), 2u) << "nothing of the old question comes back";
    // Each cut-off part is closed by its own -1, the first by the new text and the second by the
    // stop.
    EXPECT_EQ(s.parts(), (std::vector<int>{0, -1, 0, -1}));
}

TEST(SpeechServiceWithSystemVoice, SpeaksAtTheEffectsVolumeAndFallsSilentWithTheirMute) {
    VoiceSpeech s;
    s.sound->set_sfx_volume(0.25);
    s.speech->speak_question("Wer bellt?", kAnimals);
    ASSERT_TRUE(s.run_until_said(1));
    EXPECT_NEAR(s.voice->said()[0].volume, 0.25, 1e-9);
    s.mixer->set_bus_mute(s.mixer->find_bus(SoundManager::SFX_BUS), true);
    s.env.loop().step_frames(1);
    // Here the mute cancels the running request, while a rendered voice plays on at zero gain. The
    // test never calls finish, so the cancelled question has to count as done on its own for the
    // first answer to follow.
    EXPECT_EQ(s.voice->cancelled(), 1) << "the question breaks off at the mute";
    ASSERT_TRUE(s.run_until_said(2)) << "the answers follow at their pace";
    // Answers are still sent to the voice while muted, at volume zero, so the part numbers keep
    // moving on.
    EXPECT_DOUBLE_EQ(s.voice->said()[1].volume, 0.0);
    EXPECT_EQ(s.speech->current_part(), 1);
}

TEST(SpeechServiceWithSystemVoice, WithoutAGermanVoiceSaysTheBrowserCannotRead) {
    // No voice at all and only a foreign one lead to the same text here, unlike with a
    // synthesiser, which tells the two apart.
    for (const std::vector<std::string>& languages : {std::vector<std::string>{}, std::vector<std::string>{"en"}}) {
        VoiceSpeech s(languages);
        EXPECT_FALSE(s.speech->is_available()) << languages.size();
        EXPECT_EQ(s.speech->unavailable_reason(), "Dieser Browser kann nicht vorlesen.");
        s.speech->speak_question("Wer bellt?", kAnimals);
        EXPECT_FALSE(s.speech->is_speaking());
        s.env.loop().step_frames(10);
        EXPECT_TRUE(s.voice->said().empty());
    }
}

TEST(SpeechServiceWithSystemVoice, VoicesFoundLateMakeItAvailableAndVoicesGoneStopIt) {
    // Starts without voices, as on a system that reports them only later, so the service must
    // listen for changes instead of asking once at the start.
    VoiceSpeech s(std::vector<std::string>{});
    int changes = 0;
    s.speech->availability_changed.connect([&] { ++changes; });
    ASSERT_FALSE(s.speech->is_available());
    s.voice->change_voices({"en", "de"});
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(s.speech->is_available());
    s.speech->speak("Hallo");
    ASSERT_TRUE(s.run_until_said(1));
    // The German voice disappears in the middle of a part. The service has to announce the change
    // and end the speech at once, with no frame stepped before the checks.
    s.voice->change_voices({"en"});
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(s.speech->is_speaking());
    EXPECT_FALSE(s.voice->saying());
}

}  // namespace
