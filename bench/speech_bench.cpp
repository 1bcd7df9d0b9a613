// How long a child waits for the voice: from speak_question() to the frame in which the first
// samples of the question go to the sound device, with espeak-ng rendering on its worker and
// the main loop running frames at 60 per second. Goal: under 150 ms on two cores
// (taskset -c 0,1 build/bench/speech_bench).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/sound_manager.h"
#include "audio/speech_service.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/clock.h"
#include "platform/core/main_loop.h"
#include "platform/sdl/sdl_mixer.h"

#if BLOCKQUIZ_SPEECH
#include "platform/espeak/espeak_synthesizer.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

struct Question {
    const char* text;
    std::vector<std::string> answers;
};

// The longest question of the shipped themes, a typical one, and one with English answers.
const Question kQuestions[] = {
    {"Wie heißen die Brüder, die viele deutsche Märchen gesammelt haben, mit Nachnamen?",
     {"Grimm", "Andersen", "Hauff"}},
    {"Was ist 7 mal 8?", {"56", "54", "64"}},
    {"Was heißt „Schmetterling“ auf Englisch?", {"[en:butterfly]", "[en:dragonfly]", "[en:ladybird]"}},
};

void BM_SpeakToFirstSample(benchmark::State& state) {
#if BLOCKQUIZ_SPEECH
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::SteadyClock steady;
    platform::MainLoop loop(steady);
    loop.attach(std::make_unique<platform::AudioMixer>(platform::sdl::SdlMixer::open()));
    loop.attach<platform::SpeechSynthesizer>(std::make_unique<platform::espeak::EspeakSynthesizer>());
    auto& sound = loop.root().add_child<game::SoundManager>();
    game::SpeechService* speech = sound.speech();
    if (!speech || !speech->is_available()) {
        state.SkipWithError("espeak-ng or its German voice is missing");
        return;
    }
    const Question& q = kQuestions[state.range(0)];
    // A second of frames, as the landing page shows before the first question: the service
    // starts and prepares its voice meanwhile.
    for (int i = 0; i < 60; ++i) {
        loop.run_frame(platform::MainLoop::kFrameTime);
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    std::vector<double> waits;
    for (auto _ : state) {
        // The press comes at a random moment within a frame; here, right after one.
        const auto pressed = Clock::now();
        speech->speak_question(q.text, q.answers);
        auto next_frame = pressed;
        while (speech->current_part() != 0) {
            next_frame += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next_frame);
            loop.run_frame(platform::MainLoop::kFrameTime);
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - pressed).count();
        state.SetIterationTime(seconds);
        waits.push_back(seconds * 1000.0);
        speech->stop();
    }
    state.counters["first_ms"] = waits.front();
    std::sort(waits.begin(), waits.end());
    state.counters["median_ms"] = waits[waits.size() / 2];
    state.counters["worst_ms"] = waits.back();
    while (loop.root().child_count() > 0) loop.root().take_child(loop.root().child(0));
#else
    state.SkipWithError("built without reading aloud (BLOCKQUIZ_SPEECH=OFF)");
#endif
}
BENCHMARK(BM_SpeakToFirstSample)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// The synthesiser alone: rendering a whole question, which the worker does before the first
// samples can play.
void BM_RenderQuestion(benchmark::State& state) {
#if BLOCKQUIZ_SPEECH
    platform::espeak::EspeakSynthesizer synth;
    if (!synth.available()) {
        state.SkipWithError("espeak-ng is missing");
        return;
    }
    const std::function<bool()> keep_going = [] { return true; };
    std::size_t samples = 0;
    for (auto _ : state) {
        samples = synth.render(kQuestions[state.range(0)].text, "de", keep_going).size();
        benchmark::DoNotOptimize(samples);
    }
    state.counters["speech_s"] = static_cast<double>(samples) / synth.sample_rate();
#else
    state.SkipWithError("built without reading aloud (BLOCKQUIZ_SPEECH=OFF)");
#endif
}
BENCHMARK(BM_RenderQuestion)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
