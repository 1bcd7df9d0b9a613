// A question file as a theme folder holds it: counted by the theme record and loaded, filtered
// and handed out by the question bank, as at every start of the game, with the language marks
// of the questions handed out read as the game screen and the voice read them.

#include <memory>
#include <string>

#include "fuzz_support.h"
#include "platform/io/resource_tree.h"
#include "platform/io/user_data_folder.h"
#include "quiz/language_marks.h"
#include "quiz/question_manager.h"
#include "themes/theme_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto root = fuzz::scratch() / "question_file";
    fuzz::write_file("question_file/resources/themes/fuzz/fuzz.json", text);

    fuzz::QuietLoop quiet;
    platform::MainLoop& loop = quiet.loop();
    const auto& tree = loop.attach(std::make_unique<platform::ResourceTree>(root));
    loop.attach(std::make_unique<platform::UserDataFolder>(root / "user"));

    game::ThemeData theme(&tree);
    theme.theme_name = "Fuzz";
    theme.folder_path = "resources/themes/fuzz/";
    const int count = theme.count_questions();
    FUZZ_CHECK(count >= 0);
    FUZZ_CHECK(theme.easy_count + theme.medium_count + theme.hard_count == count);

    auto& bank = loop.root().add_child<game::QuestionManager>();
    loop.run_frame(platform::MainLoop::kFrameTime);
    // The theme selector shows the record's count; the bank must hold as many questions.
    FUZZ_CHECK(bank.get_all_themes_question_count() == static_cast<std::size_t>(count));
    for (int i = 0; i < 3; ++i) {
        const platform::Json& question = bank.get_next_question();
        FUZZ_CHECK(question.is_object());
        if (count > 0) FUZZ_CHECK(platform::json_string(question, "_theme") == "fuzz");
        // The language marks of the text, as the game screen shows it and the voice reads it.
        const std::string asked = platform::json_string(question, "question");
        const std::string shown = game::without_language_marks(asked);
        FUZZ_CHECK(shown.size() <= asked.size());
        std::string spoken;
        for (const game::LanguageRun& run : game::language_runs(asked, "de")) {
            FUZZ_CHECK(!run.language.empty() && !run.text.empty());
            spoken += run.text;
        }
        FUZZ_CHECK(spoken.size() <= shown.size());
        (void)game::stray_language_brackets(asked);
    }
    bank.toggle_difficulty(1);
    bank.set_active_themes({"fuzz", "other"});
    (void)bank.get_next_question();
    (void)bank.load_theme_from_path("resources/themes/fuzz/fuzz.json");
    return 0;
}
