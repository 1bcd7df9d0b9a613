// "learning_memory.json" as the question bank meets it: read (a damaged file kept aside), a
// player's answers and a game recorded, the player's part saved and read back, then saved once
// more after the next answer. Whatever the file held, every box stays 1 to 5, counts add up,
// the saved part reads back unchanged and the other players' parts stay as they were.

#include <string>

#include "fuzz_support.h"
#include "platform/io/user_data_folder.h"
#include "storage/learning_memory.h"
#include "storage/learning_memory_csv.h"
#include "storage/player_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::write_file("memory/learning_memory.json", text);
    const platform::UserDataFolder folder(fuzz::scratch() / "memory");

    game::LearningMemory memory = game::LearningMemory::load(&folder);
    FUZZ_CHECK(memory.players().size() <= game::LearningMemory::MAX_PLAYERS);
    for (const auto& [name, player] : memory.players()) {
        FUZZ_CHECK(!name.empty());
        FUZZ_CHECK(player.games.size() <= game::PlayerMemory::MAX_GAMES);
        for (const auto& [key, q] : player.questions) {
            FUZZ_CHECK(q.box >= game::QuestionMemory::FIRST_BOX && q.box <= game::QuestionMemory::MASTERED_BOX);
            FUZZ_CHECK(q.right >= 0 && q.wrong >= 0 && q.right + q.wrong <= q.asked);
            FUZZ_CHECK(q.last_turn < player.turn);
        }
    }
    // The CSV export copes with whatever names and texts the file brought.
    FUZZ_CHECK(game::LearningMemoryCsv::to_csv(memory).rfind("\xEF\xBB\xBF", 0) == 0);

    const std::string name = memory.players().empty() ? std::string("Mia") : memory.players().begin()->first;
    game::PlayerMemory& player = memory.player(name);
    player.record_answer("tiere/id:1", "Wie viele Beine hat ein Hund?", false, 1767000000);
    player.record_answer("tiere/id:1", "Wie viele Beine hat ein Hund?", true, 1767000001);
    player.record_game(1767000002, 420);
    FUZZ_CHECK(player.questions.at("tiere/id:1").box == 2);
    FUZZ_CHECK(memory.save_player(&folder, name));
    const game::LearningMemory again = game::LearningMemory::load(&folder);
    const game::PlayerMemory* read = again.find(name);
    FUZZ_CHECK(read != nullptr);
    FUZZ_CHECK(game::LearningMemory::to_json(*read) == game::LearningMemory::to_json(*memory.find(name)));
    // The next answer's save finds the file as it was left and keeps the other players' part
    // from that write: it reads back as the same players.
    player.record_answer("tiere/id:2", "Wie viele Beine hat ein Huhn?", true, 1767000003);
    FUZZ_CHECK(memory.save_player(&folder, name));
    const game::LearningMemory later = game::LearningMemory::load(&folder);
    FUZZ_CHECK(later.players().size() == again.players().size());
    FUZZ_CHECK(later.find(name) && game::LearningMemory::to_json(*later.find(name)) == game::LearningMemory::to_json(player));
    for (const auto& [other, part] : again.players()) {
        if (game::PlayerList::same_name(other, name)) continue;
        FUZZ_CHECK(later.find(other) && game::LearningMemory::to_json(*later.find(other)) == game::LearningMemory::to_json(part));
    }
    return 0;
}
