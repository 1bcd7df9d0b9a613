// What the learning memory costs after each answer: the answer is recorded and the player's
// part of "learning_memory.json" written, on the main loop, between the answer and the next
// question. Measured for one player and for a full device (30 players, the most the player
// list takes), each having answered every shipped question (643), in a fresh folder below
// $BQ_BENCH_DIR (default: the system's temporary folder; put it on the disk the user folder
// lives on, since the write is flushed to the disk). Goal: well under a frame (16 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/io/user_data_folder.h"
#include "storage/learning_memory.h"

namespace {

namespace fs = std::filesystem;

constexpr int kQuestions = 643;

// A fresh folder, removed at the end.
class BenchFolder {
public:
    BenchFolder() {
        const char* base = std::getenv("BQ_BENCH_DIR");
        std::string pattern = ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "bq-memory-XXXXXX";
        path_ = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    }
    ~BenchFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string player_name(int i) { return "Kind " + std::to_string(i); }

std::string question_key(int q) { return "theme" + std::to_string(q % 8) + "/id:" + std::to_string(q); }

// A question text as long as a typical shipped one, with umlauts.
std::string question_text(int q) {
    return "Wie viele Beine hat ein Käfer, und wie heißt das Tier Nummer " + std::to_string(q) + " im Märchen?";
}

// `players` players who each answered every question a few times, saved to the file.
game::LearningMemory full_memory(const platform::UserDataFolder& folder, int players) {
    game::LearningMemory memory;
    for (int p = 0; p < players; ++p) {
        game::PlayerMemory& m = memory.player(player_name(p));
        for (int round = 0; round < 3; ++round) {
            for (int q = 0; q < kQuestions; ++q) {
                m.record_answer(question_key(q), question_text(q), (q + round + p) % 3 != 0, 1767000000 + q);
            }
        }
        for (int g = 0; g < 60; ++g) m.record_game(1767000000 + g, 100 * g);
        memory.save_player(&folder, player_name(p));
    }
    return memory;
}

void BM_AnswerAndSave(benchmark::State& state) {
    const int players = static_cast<int>(state.range(0));
    BenchFolder dir;
    if (dir.path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const platform::UserDataFolder folder(dir.path());
    game::LearningMemory memory = full_memory(folder, players);
    const std::string child = player_name(0);
    int q = 0;
    for (auto _ : state) {
        memory.player(child).record_answer(question_key(q), question_text(q), q % 2 == 0, 1767100000 + q);
        if (!memory.save_player(&folder, child)) {
            state.SkipWithError("the save failed");
            return;
        }
        q = (q + 1) % kQuestions;
    }
    state.counters["file_kB"] = static_cast<double>(fs::file_size(dir.path() / game::LearningMemory::SAVE_PATH)) / 1024.0;
}

}  // namespace

BENCHMARK(BM_AnswerAndSave)->Name("learning_memory/answer_and_save/players")->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
