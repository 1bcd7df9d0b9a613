// The services start on a resource tree full of damaged theme folders, as a theme author or a
// broken copy might leave them, with the real image decoder and mixer: nothing crashes or
// hangs, and every good theme stays playable.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/draw/fixed_text_metrics.h"
#include "platform/draw/text_layout.h"
#include "platform/scene/behaviour_registry.h"
#include "platform/scene/scene_loader.h"
#include "platform/sdl/sdl_image_loader.h"
#include "platform/sdl/sdl_mixer.h"
#include "quiz/name_forms.h"
#include "quiz/question_manager.h"
#include "support/service_env.h"
#include "support/temp_folder.h"
#include "themes/theme_manager.h"

namespace {

namespace fs = std::filesystem;
using platform::Json;
using testing_support::TempFolder;

// Both fixture folders are only read. Whatever the test damages is a copy or a new file in a
// temporary folder, so other tests can share the fixtures.
const fs::path kSoundFixture = fs::path(BQ_FIXTURES_DIR) / "sound/resources/sound";
const fs::path kPictureFixture = fs::path(BQ_FIXTURES_DIR) / "themes/resources/themes/maerchen";

// Builds a question file with ids from 1 and difficulties cycling through 1, 2, 3, so the fourth
// question is back at 1. The first answer is an object flagged correct and the other two are bare
// strings, which puts both answer notations in each record. Without a text, each question gets its
// own numbered sentence; a given text is repeated in every question.
std::string questions_json(const std::string& folder, int count, const std::string& text = "") {
    Json questions = Json::array();
    for (int i = 0; i < count; ++i) {
        questions.push_back({{"id", i + 1},
                             {"question", text.empty() ? "Frage " + std::to_string(i + 1) + " aus " + folder + "?" : text},
                             {"answers", Json::array({Json{{"text", "richtig"}, {"correct", true}}, "falsch", "auch falsch"})},
                             {"difficulty", 1 + i % 3}});
    }
    return platform::write_json(Json{{"questions", questions}});
}

// What a good theme must still offer.
struct GoodTheme {
    std::string folder;
    // Number of records written to the folder's question file. The test compares it with the
    // theme's own count and adds it to the grand total.
    int questions;
    bool pictures;  // its overlay, background and seven blocks decode
};

// Builds the whole tree in its constructor and notes in good_ what each usable folder must still
// deliver, so the test needs no second list of expectations. The constructor uses EXPECT because
// gtest's fatal assertions return early and cannot stand in a constructor.
class DamagedThemeTree {
public:
    DamagedThemeTree() {
        fs::create_directories(root() / "resources/themes");
        // The default sounds go into the same tree, since a theme whose own sound is unusable must
        // fall back to them.
        fs::copy(kSoundFixture, root() / "resources/sound", fs::copy_options::recursive);
        const auto themes = root() / "resources/themes";

        // Good themes, some with damaged assets beside their questions.
        good("gut", 4);
        // The three bytes in front are the UTF-8 byte order mark, which some editors put before
        // the text. The file is written by hand because good() adds no prefix, so its record has
        // to be pushed by hand too.
        dir_.write("resources/themes/bom/bom.json", "\xEF\xBB\xBF" + questions_json("bom", 3));
        good_.push_back({"bom", 3, false});
        // One question of 204800 characters without a single space. The layout check further down
        // needs it to show that the number of lines stays bounded.
        good("riesig", 1, std::string(200 * 1024, 'x'));
        good("bilder", 2);
        // Changes the record that good("bilder") has just pushed, so no other good() call may come
        // between the two lines.
        good_.back().pictures = true;
        for (const char* name : {"overlay.png", "bg.png", "Block1.png", "Block2.png", "Block3.png", "Block4.png",
                                 "Block5.png", "Block6.png", "Block7.png"}) {
            fs::copy_file(kPictureFixture / name, themes / "bilder" / name);
        }
        fs::copy_file(kSoundFixture / "music.mp3", themes / "bilder/music.mp3");

        good("kaputte_dateien", 2);
        dir_.write("resources/themes/kaputte_dateien/overlay.png", "not a picture");
        // The explicit length of 16 is needed because the literal contains zero bytes; without it
        // the string would end after the 8 signature bytes. The file holds the signature, a 4-byte
        // chunk length and the chunk name, then stops, so a check of the signature alone would
        // accept it.
        dir_.write("resources/themes/kaputte_dateien/bg.png", std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR", 16));  // cut short
        dir_.write("resources/themes/kaputte_dateien/Block1.png", "");
        // An MPEG audio frame starts with a run of set bits, and the alternating bits of 0x55
        // never form one, so a decoder finds no frame in all 5000 bytes.
        dir_.write("resources/themes/kaputte_dateien/music.mp3", std::string(5000, '\x55'));
        dir_.write("resources/themes/kaputte_dateien/select.mp3", "");
        // The text breaks off inside an open array. The file itself exists, so the theme still
        // names it as its skin; only loading it fails.
        dir_.write("resources/themes/kaputte_dateien/skin.scene", "{\"type\": \"node2d\", \"children\": [");

        good("rohre", 3);
        for (const char* name : {"overlay.png", "bg.png", "Block2.png", "music.mp3", "select.mp3", "skin.scene"}) {
            // Opening a pipe for reading blocks until someone opens it for writing, and nobody
            // does here. Any service that opened one of these like a normal file would hang the
            // test.
            EXPECT_EQ(::mkfifo((themes / "rohre" / name).c_str(), 0644), 0) << name;
        }

        good("ordner", 2);
        for (const char* name : {"overlay.png", "bg.png", "Block3.png", "music.mp3", "fallen.mp3", "skin.scene",
                                 "premium_skin.scene", "aaa.json"}) {
            // A folder passes a plain test for existence, so these names catch code that does not
            // ask for a regular file. The entry aaa.json sorts before ordner.json and must not be
            // taken for the question file.
            fs::create_directories(themes / "ordner" / name);
        }

        good("geraete", 2);
        // These devices never reach an end of file, so reading one whole would not finish. The
        // links make them look like ordinary entries of the theme folder.
        fs::create_symlink("/dev/zero", themes / "geraete/music.mp3");
        fs::create_symlink("/dev/zero", themes / "geraete/overlay.png");
        fs::create_symlink("/dev/urandom", themes / "geraete/bg.png");
        fs::create_symlink("/dev/zero", themes / "geraete/geraete_skin.scene");

        good("tiefer_skin", 1);
        // The brackets balance, so this is well-formed JSON, but at 100000 levels a parser that
        // recurses without a depth limit would run out of stack. The theme's one question must
        // survive it.
        dir_.write("resources/themes/tiefer_skin/skin.scene", std::string(100000, '[') + std::string(100000, ']'));

        // Question files no reader can use; the folders give no playable theme.
        dir_.write("resources/themes/leer/leer.json", "");
        dir_.write("resources/themes/abgeschnitten/abgeschnitten.json", questions_json("abgeschnitten", 3).substr(0, 50));
        // NaN is no JSON literal, so this is a syntax error, whereas the 1e400 of the next file is
        // valid syntax for a number beyond the range of a double.
        dir_.write("resources/themes/nan/nan.json", R"({"questions":[{"question":"?","answers":["a","b","c"],"difficulty":NaN}]})");
        dir_.write("resources/themes/zu_gross/zu_gross.json",
                   R"({"questions":[{"question":"?","answers":["a","b","c"],"difficulty":1e400}]})");
        dir_.write("resources/themes/tief/tief.json",
                   "{\"questions\":[{\"question\":\"?\",\"answers\":" + std::string(100000, '[') +
                       std::string(100000, ']') + "}]}");
        // The bytes 0xFF and 0xFE occur nowhere in valid UTF-8, though the JSON around them is
        // well formed.
        dir_.write("resources/themes/utf8/utf8.json", "{\"questions\":[{\"question\":\"\xff\xfe\",\"answers\":[\"a\",\"b\",\"c\"]}]}");
        dir_.write("resources/themes/falsche_typen/falsche_typen.json", R"({"questions":{"question":"?"}})");
        // Here the file parses and "questions" is an array, but no element is an object, so each
        // one has to be turned down on its own.
        dir_.write("resources/themes/keine_records/keine_records.json", R"({"questions":[1,"zwei",null,[]]})");
        dir_.write("resources/themes/null/null.json", "null");
        fs::create_directories(themes / "rohr_fragen");
        // mkfifo does not create parent folders, hence the line before it.
        EXPECT_EQ(::mkfifo((themes / "rohr_fragen/rohr_fragen.json").c_str(), 0644), 0);
        fs::create_directories(themes / "ordner_fragen/ordner_fragen.json");
    }

    const fs::path& root() const { return dir_.path(); }
    const std::vector<GoodTheme>& good_themes() const { return good_; }

private:
    // Folder and file share one name. Pictures start as false; a caller that adds decodable ones
    // corrects the record afterwards.
    void good(const std::string& folder, int count, const std::string& text = "") {
        dir_.write("resources/themes/" + folder + "/" + folder + ".json", questions_json(folder, count, text));
        good_.push_back({folder, count, false});
    }

    TempFolder dir_;
    std::vector<GoodTheme> good_;
};

// Runs the three managers on a given tree. The image loader and mixer are attached before the
// managers are added, so they are in place from the managers' first moment. The raw pointers refer
// to children of env's root and are valid only as long as env is.
struct Services {
    Services(const fs::path& resources, const fs::path& user) : env(resources, user) {
        env.loop().attach<platform::ImageLoader>(std::make_unique<platform::sdl::SdlImageLoader>());
        env.loop().attach(std::make_unique<platform::AudioMixer>(platform::sdl::SdlMixer::open()));
        sound = &env.root().add_child<game::SoundManager>();
        questions = &env.root().add_child<game::QuestionManager>();
        themes = &env.root().add_child<game::ThemeManager>();
    }
    // Compares the full path including the closing slash, and returns null when the folder gave no
    // theme at all, which is a permitted outcome for the broken ones.
    game::ThemeData* theme(const std::string& folder) const {
        for (const auto& t : themes->get_all_themes()) {
            if (t->folder_path == "resources/themes/" + folder + "/") return t.get();
        }
        return nullptr;
    }
    testing_support::ServiceEnv env;
    game::SoundManager* sound;
    game::QuestionManager* questions;
    game::ThemeManager* themes;
};

TEST(DamagedThemes, EveryGoodThemeStaysPlayable) {
    // The tree and user folder are declared before the services, so they are destroyed after them
    // and the files outlast their readers.
    DamagedThemeTree tree;
    TempFolder user;
    Services s(tree.root(), user.path());
    ASSERT_TRUE(s.sound->has_started() && s.questions->has_started() && s.themes->has_started());
    ASSERT_NE(s.themes->current_theme(), nullptr);

    const platform::BehaviourRegistry behaviours;
    const platform::SceneLoader skins(s.env.resources(), behaviours, nullptr, &s.env.loop().log());
    int all_questions = 0;
    for (const GoodTheme& good : tree.good_themes()) {
        SCOPED_TRACE(good.folder);
        all_questions += good.questions;
        game::ThemeData* theme = s.theme(good.folder);
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(theme->theme_name, game::capitalised_form(good.folder));
        EXPECT_EQ(theme->question_count, good.questions);

        // Its questions are asked, each with its text and three answers.
        s.questions->set_active_themes({good.folder});
        // Fatal, because the loop below draws exactly this many questions and expects each to
        // belong to the one active theme.
        ASSERT_EQ(s.questions->get_question_count(), static_cast<std::size_t>(good.questions));
        for (int i = 0; i < good.questions; ++i) {
            const Json& q = s.questions->get_next_question();
            EXPECT_EQ(platform::json_string(q, "_theme"), good.folder);
            ASSERT_TRUE(q.contains("answers") && q["answers"].is_array());
            EXPECT_GE(q["answers"].size(), 3u);
            platform::FixedTextMetrics metrics;
            const platform::TextLayout shown(metrics, platform::TextStyle{}, platform::json_string(q, "question"), 900.0);
            EXPECT_LE(shown.lines().size(), platform::MAX_LAYOUT_LINES);
        }

        // It dresses the game: pictures where they decode, none where they do not.
        s.themes->apply_theme(theme);
        EXPECT_EQ(s.themes->current_theme(), theme);
        // Only the theme manager was told to switch, so this shows that the change also reaches
        // the question manager.
        EXPECT_EQ(s.questions->current_theme(), good.folder);
        // Comparing two booleans checks both directions: good pictures must be there, and damaged
        // ones must leave a null texture.
        EXPECT_EQ(theme->overlay_texture != nullptr, good.pictures);
        EXPECT_EQ(theme->background_texture != nullptr, good.pictures);
        // The list keeps seven places even when nothing decodes; the missing blocks are null
        // entries.
        ASSERT_EQ(theme->block_textures.size(), 7u);
        for (const auto& block : theme->block_textures) EXPECT_EQ(block != nullptr, good.pictures);
        if (!theme->skin_scene_path.empty()) {
            // A skin that does not load is reported, never built half.
            const platform::SceneResult skin = skins.instantiate(theme->skin_scene_path);
            // Either there is no root, or there is one and no error was recorded. A root together
            // with errors would be a half-built skin.
            EXPECT_TRUE(skin.root == nullptr || skin.errors.empty());
        }

        // Its sounds play, or the default ones stand in.
        const std::string music = s.sound->_resolve_music_path(theme);
        EXPECT_TRUE(music == theme->folder_path + "music.mp3" || music == game::SoundManager::DEFAULT_MUSIC_PATH) << music;
        s.sound->play_music(theme);
        for (const char* effect : {"select.mp3", "startgame.mp3", "fallen.mp3", "gameover.mp3"}) {
            EXPECT_FALSE(s.sound->_resolve_sfx_path(effect, theme).empty()) << effect;
            // Playing goes through the real decoder, so empty and garbage sound files are actually
            // opened here, not just looked up.
            s.sound->play_sfx(effect, theme);
        }
        s.env.test().step(2);
    }

    // Folders, pipes and devices named like assets are no assets: the defaults stand in.
    for (const char* folder : {"rohre", "ordner", "geraete"}) {
        game::ThemeData* theme = s.theme(folder);
        ASSERT_NE(theme, nullptr);
        // The folder kaputte_dateien is left out of this list because its music.mp3 is a regular
        // file, and the loop above accepts either path for it.
        EXPECT_EQ(s.sound->_resolve_music_path(theme), game::SoundManager::DEFAULT_MUSIC_PATH) << folder;
        EXPECT_EQ(theme->skin_scene_path, "") << folder;
    }
    EXPECT_EQ(s.sound->_resolve_sfx_path("select.mp3", s.theme("rohre")), "resources/sound/select.mp3");
    EXPECT_EQ(s.sound->_resolve_sfx_path("fallen.mp3", s.theme("ordner")), "resources/sound/fallen.mp3");
    EXPECT_EQ(s.theme("bilder")->skin_scene_path, "");
    EXPECT_EQ(s.theme("kaputte_dateien")->skin_scene_path, "resources/themes/kaputte_dateien/skin.scene");

    // The damaged files give no questions; every question the game holds is a good theme's.
    s.questions->set_active_themes({});
    // The good folders hold 4 + 3 + 1 + 2 + 2 + 3 + 2 + 2 + 1 = 20 questions, and an empty
    // selection must offer exactly these.
    EXPECT_EQ(s.questions->get_all_themes_question_count(), static_cast<std::size_t>(all_questions));
    for (const char* folder : {"leer", "abgeschnitten", "nan", "zu_gross", "tief", "utf8", "falsche_typen",
                               "keine_records", "null", "rohr_fragen", "ordner_fragen"}) {
        const game::ThemeData* theme = s.theme(folder);
        // A broken folder may be missing from the list or be listed with no questions; both are
        // accepted.
        if (theme) {
            EXPECT_EQ(theme->question_count, 0) << folder;
        }
    }
    // A selection of broken themes alone falls back to every good question.
    s.questions->set_active_themes({"leer", "tief"});
    EXPECT_EQ(s.questions->get_question_count(), static_cast<std::size_t>(all_questions));
    EXPECT_FALSE(s.questions->get_next_question().empty());
}

}  // namespace
