// Every picture, sound and skin that ships in the resource tree: pictures decode at the sizes the
// game lays them out at, sounds decode with the game's decoder, stay clear of clipping, sit at
// one loudness and loop without a gap or a click, and the skins build, fit onto the field and
// animate. A screenshot of each theme's game screen goes to the build folder.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "platform/anim/animation_player.h"
#include "platform/draw/sprite.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_image_loader.h"
#include "playfield/tetris_game.h"
#include "screens/game/main_screen.h"
#include "screens/screen_fixture.h"
#include "support/temp_folder.h"
#include "themes/theme_data.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

const fs::path kData = BQ_DATA_DIR;
// The size table, the block and frame checks and the screenshots all go by this list, so a new
// theme is covered by them only once it is added here.
const std::vector<std::string> kThemes = {"allgemein", "deutsch", "englisch", "gaming",
                                          "maerchen",  "rechnen", "tiere",    "unterwasser"};

// Searches all levels and matches the extension exactly, dot and case included. The result is
// sorted because directory iteration has no defined order, and a stable order keeps test output
// comparable.
std::vector<fs::path> files_below(const fs::path& dir, const std::string& extension) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) out.push_back(entry.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Gives the path relative to the data folder with forward slashes, the same form as the keys of
// expected_sizes(), so that lookups match.
std::string resource_path(const fs::path& p) { return fs::relative(p, kData).generic_string(); }

// --- pictures

struct Size {
    int w, h;
};

// The size every picture of the game is laid out at, by its path in the resource tree.
std::map<std::string, Size> expected_sizes() {
    // The table ends up with 4 general pictures, 7 default blocks, 9 pictures for each of the 8
    // themes and 7 icons, 90 entries in all.
    std::map<std::string, Size> sizes = {
        {"resources/bg.png", {640, 1280}},      {"resources/Menu2.png", {900, 520}},
        {"resources/bubble.png", {720, 420}},   {"resources/frau_idle.png", {1024, 400}},
    };
    for (int n = 1; n <= 7; ++n) sizes["resources/blocks/Block" + std::to_string(n) + ".png"] = {64, 64};
    for (const std::string& theme : kThemes) {
        const std::string dir = "resources/themes/" + theme + "/";
        sizes[dir + "bg.png"] = {640, 1280};
        // The frame is the 640 x 1280 field plus a band of 24 on every side: 640 + 48 = 688 and
        // 1280 + 48 = 1328.
        sizes[dir + "overlay.png"] = {688, 1328};
        for (int n = 1; n <= 7; ++n) sizes[dir + "Block" + std::to_string(n) + ".png"] = {64, 64};
    }
    for (int s : {16, 32, 48, 64, 128, 256, 512}) sizes["resources/icon/blockquiz-" + std::to_string(s) + ".png"] = {s, s};
    return sizes;
}

// Pixels lie row by row, four bytes each with alpha last. In a picture 64 wide, the pixel at 2, 1
// has its alpha at (64 + 2) * 4 + 3 = 267. There is no bounds check, so x and y must lie inside
// the picture.
std::uint8_t alpha_at(const Image& image, int x, int y) {
    return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
}

TEST(ShippedPictures, EveryPictureDecodesAtItsSize) {
    sdl::SdlImageLoader loader;
    const auto sizes = expected_sizes();
    std::size_t checked = 0;
    // Walks the files on disk rather than the table, so a picture without an entry must still
    // decode, though its size is not compared.
    for (const fs::path& file : files_below(kData / "resources", ".png")) {
        SCOPED_TRACE(resource_path(file));
        const ImageRef image = loader.load(file);
        ASSERT_NE(image, nullptr);
        EXPECT_GT(image->width, 0);
        EXPECT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width) * image->height * 4);
        if (auto it = sizes.find(resource_path(file)); it != sizes.end()) {
            EXPECT_EQ(image->width, it->second.w);
            EXPECT_EQ(image->height, it->second.h);
            ++checked;
        }
    }
    // Each file can match one key at most, so a lower count means that a picture named in the
    // table is absent from the disk.
    EXPECT_EQ(checked, sizes.size()) << "every theme has its background, frame and seven blocks";
}

TEST(ShippedPictures, BlocksAreOpaqueAndFramesLeaveTheFieldClear) {
    sdl::SdlImageLoader loader;
    std::vector<std::string> dirs = {"resources/blocks/"};
    for (const std::string& theme : kThemes) dirs.push_back("resources/themes/" + theme + "/");
    for (const std::string& dir : dirs) {
        for (int n = 1; n <= 7; ++n) {
            const std::string path = dir + "Block" + std::to_string(n) + ".png";
            SCOPED_TRACE(path);
            const ImageRef block = loader.load(kData / path);
            ASSERT_NE(block, nullptr);
            // Every pixel is tested, since a single translucent one would let the background show
            // through a block.
            for (int y = 0; y < block->height; ++y)
                for (int x = 0; x < block->width; ++x) ASSERT_EQ(alpha_at(*block, x, y), 255) << x << "," << y;
        }
    }
    for (const std::string& theme : kThemes) {
        const std::string path = "resources/themes/" + theme + "/overlay.png";
        SCOPED_TRACE(path);
        const ImageRef frame = loader.load(kData / path);
        ASSERT_NE(frame, nullptr);
        // The fixed coordinates below are laid out for this width, so there is no point in going
        // on with another.
        ASSERT_EQ(frame->width, 688);
        // The field (640 x 1280 from 24, 24) shows through everywhere; the band around it is painted.
        for (int y = 24; y < 24 + 1280; ++y)
            for (int x = 24; x < 24 + 640; ++x) ASSERT_EQ(alpha_at(*frame, x, y), 0) << x << "," << y;
        // One point near the outer edge of each side, left, right, top and bottom, well within the
        // 24-pixel band. More than half opaque counts as painted.
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{2, 600}, {685, 600}, {344, 2}, {344, 1325}})
            EXPECT_GT(alpha_at(*frame, x, y), 128) << x << "," << y;
    }
}

// --- sounds

// Decodes with SDL_mixer at the mixer's own format, as the game's mixer loads every sound.
class ShippedSounds : public ::testing::Test {
protected:
    static constexpr int kRate = 44100;

    void SetUp() override {
        // The dummy driver lets the tests run on machines without a sound device. The hint must be
        // set before the audio subsystem starts, because that is when the driver is chosen.
        SDL_SetHint("SDL_AUDIODRIVER", "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        // Signed 16-bit stereo is what decode() relies on when it reads the raw buffer; another
        // format here would need other arithmetic there.
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Both channels averaged, in -1..1; empty when the file does not decode.
    static std::vector<double> decode(const fs::path& file) {
        // Despite its name, Mix_LoadWAV also reads MP3 and converts the result to the format of
        // the open device, so SetUp must have opened it first.
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) return {};
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        // alen counts bytes, and one stereo frame is two channels of two bytes each.
        const std::size_t frames = chunk->alen / 4;
        std::vector<double> out(frames);
        // Dividing the sum by 65536 averages the channels and scales them in one go: two samples
        // of 16384 give 0.5. The values are copied out because the buffer goes away with the
        // chunk.
        for (std::size_t i = 0; i < frames; ++i) out[i] = (samples[2 * i] + samples[2 * i + 1]) / 65536.0;
        Mix_FreeChunk(chunk);
        return out;
    }
    // Amplitude to decibels, where 1.0 is 0 dB and 0.5 about -6 dB. The lower bound turns silence
    // into -180 dB instead of the logarithm of zero.
    static double db(double v) { return 20.0 * std::log10(std::max(v, 1e-9)); }
    static double peak(const std::vector<double>& s) {
        double p = 0.0;
        for (double v : s) p = std::max(p, std::abs(v));
        return p;
    }
    // The range from + count must lie within s. A count of zero gives 0 instead of a division by
    // zero.
    static double rms(const std::vector<double>& s, std::size_t from, std::size_t count) {
        double sum = 0.0;
        for (std::size_t i = from; i < from + count; ++i) sum += s[i] * s[i];
        return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(count, 1)));
    }
    // The loudness of an effect: RMS of its loudest 200 ms.
    static double loudest_window(const std::vector<double>& s) {
        // The window is 44100 / 5 = 8820 samples and moves on by 441, or 10 ms. A shorter sound is
        // measured once as a whole, and an empty one gives 0.
        const std::size_t w = std::min<std::size_t>(s.size(), kRate / 5);
        double best = 0.0;
        for (std::size_t from = 0; from + w <= s.size(); from += kRate / 100) best = std::max(best, rms(s, from, w));
        return best;
    }
};

TEST_F(ShippedSounds, EffectsAreEquallyLoudAndNeverClip) {
    std::vector<std::pair<std::string, double>> loudness;
    for (const fs::path& file : files_below(kData / "resources", ".mp3")) {
        if (file.filename() == "music.mp3") continue;
        SCOPED_TRACE(resource_path(file));
        const std::vector<double> s = decode(file);
        // Also catches a file that does not decode, because decode() then returns no samples.
        ASSERT_GT(s.size(), static_cast<std::size_t>(kRate / 20)) << "decodes to more than 50 ms";
        EXPECT_LT(s.size(), static_cast<std::size_t>(kRate * 3)) << "an effect is short";
        EXPECT_LT(db(peak(s)), -1.0) << "no clipping";
        // The wrong-answer sound is soft on purpose; it is weighed against the right one below.
        if (file.filename() != "falsch.mp3") loudness.emplace_back(resource_path(file), db(loudest_window(s)));
    }
    // A mean over very few sounds would say little about whether they match, and with none there
    // would be nothing to compare.
    ASSERT_GE(loudness.size(), 4u);
    double mean = 0.0;
    for (const auto& l : loudness) mean += l.second / static_cast<double>(loudness.size());
    // Each level may stray 2 dB from the mean, so any two effects are at most 4 dB apart.
    for (const auto& [name, level] : loudness) EXPECT_NEAR(level, mean, 2.0) << name;
}

TEST_F(ShippedSounds, AWrongAnswerSoundsSofterThanARightOneButIsStillHeard) {
    const double right = db(loudest_window(decode(kData / "resources/sound/richtig.mp3")));
    const double wrong = db(loudest_window(decode(kData / "resources/sound/falsch.mp3")));
    // The two limits leave a span of 3 to 9 dB below the right answer, roughly 0.71 to 0.35 times
    // its amplitude. If the wrong sound failed to decode, it would count as -180 dB and miss the
    // lower limit.
    EXPECT_LT(wrong, right - 3.0);
    EXPECT_GT(wrong, right - 9.0);
}

TEST_F(ShippedSounds, MusicLoopsWithoutGapOrClickAndSitsUnderTheEffects) {
    // One effect serves as the yardstick for all music, which works because the effects are held
    // to nearly equal loudness by their own test.
    const double effects = db(loudest_window(decode(kData / "resources/sound/select.mp3")));
    std::size_t tracks = 0;
    for (const fs::path& file : files_below(kData / "resources", ".mp3")) {
        if (file.filename() != "music.mp3") continue;
        SCOPED_TRACE(resource_path(file));
        ++tracks;
        const std::vector<double> s = decode(file);
        const double seconds = static_cast<double>(s.size()) / kRate;
        // Fatal, since the index arithmetic below subtracts from the sample count and would wrap
        // around on an empty track.
        ASSERT_GE(seconds, 30.0);
        EXPECT_LE(seconds, 60.0);
        EXPECT_LT(db(peak(s)), -1.0) << "no clipping";
        // Music is measured over its whole length, not by its loudest window as the effects are,
        // because it plays continuously beneath them.
        const double level = db(rms(s, 0, s.size()));
        EXPECT_LT(level, effects - 2.0) << "music stays under the effects";
        EXPECT_GT(level, effects - 10.0) << "but is still heard";
        // A gap (the encoder's delay or padding left in) would be near silence at an end.
        const std::size_t ten_ms = kRate / 100;
        EXPECT_GT(db(rms(s, 0, ten_ms)), -50.0) << "sound from the first sample";
        EXPECT_GT(db(rms(s, s.size() - ten_ms, ten_ms)), -50.0) << "sound to the last sample";
        // A click is a step far beyond what the music itself makes from one sample to the next.
        std::vector<double> steps(s.size() - 1);
        for (std::size_t i = 0; i + 1 < s.size(); ++i) steps[i] = std::abs(s[i + 1] - s[i]);
        // Puts the 99.9th percentile in its place without sorting everything. A 30 second track
        // has 1322999 steps, so the index is 1321676 and 1322 steps lie beyond it. The steps are
        // no longer in time order afterwards.
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000), steps.end());
        const double usual = steps[steps.size() * 999 / 1000];
        // When the track loops, the last sample is followed by the first, so their difference is
        // the step heard at the seam.
        EXPECT_LE(std::abs(s.front() - s.back()), usual) << "the seam is as smooth as the music";
    }
    EXPECT_GE(tracks, 4u) << "the default and at least three themes' own";
}

// --- skins and screens

std::string theme_folder(const game::ThemeData& theme) {
    // Turns "resources/themes/tiere/" into "tiere". Without any slash, find_last_of returns npos,
    // and adding 1 wraps to 0, so the whole text is kept.
    std::string f = theme.folder_path;
    if (!f.empty() && f.back() == '/') f.pop_back();
    return f.substr(f.find_last_of('/') + 1);
}

// The game screen with each theme, as the player sees it: skins fitted and moving.
class ThemedScreens : public ::testing::Test {
protected:
    // Called by each test itself rather than from SetUp, because only the screenshots need a
    // window. The window is opened before the screen, and without one backend_ stays null.
    void open(bool with_window) {
        fixture_ = std::make_unique<testing_support::ScreenFixture>(BQ_DATA_DIR, user_.path());
        if (with_window) {
            backend_ = fixture_->open_window({1080, 1920});
            ASSERT_NE(backend_, nullptr);
        }
        screen_ = dynamic_cast<game::MainScreen*>(fixture_->open(game::MainScreen::DESCRIPTION));
        ASSERT_NE(screen_, nullptr);
        field_ = fixture_->find_as<game::TetrisGame>("TetrisGame");
        ASSERT_NE(field_, nullptr);
    }
    game::ThemeData* theme(const std::string& folder) {
        for (const auto& t : fixture_->themes().available_themes())
            if (theme_folder(*t) == folder) return t.get();
        return nullptr;
    }

    // Declared before the fixture so that it is destroyed after it, and the user folder outlasts
    // everything that uses it.
    testing_support::TempFolder user_;
    std::unique_ptr<testing_support::ScreenFixture> fixture_;
    sdl::SdlBackend* backend_ = nullptr;
    game::MainScreen* screen_ = nullptr;
    game::TetrisGame* field_ = nullptr;
};

TEST_F(ThemedScreens, SkinsFitTheFieldAndAnimate) {
    open(false);
    for (const std::string folder : {"maerchen", "unterwasser", "tiere", "rechnen", "deutsch"}) {
        SCOPED_TRACE(folder);
        game::ThemeData* t = theme(folder);
        ASSERT_NE(t, nullptr);
        fixture_->themes().apply_theme(t);
        // The steps give the playfield time to take up the new theme's skin before it is fetched;
        // a skin pointer from before the change must not be reused.
        fixture_->step(2);
        Element* skin = field_->get_active_skin();
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->scale(), (Vec2{1.0, 1.0})) << "drawn in the field's own units";
        EXPECT_EQ(skin->position(), (Vec2{0.0, 0.0}));
        ASSERT_NE(skin->find_child("Playbackground"), nullptr);
        EXPECT_FALSE(skin->find_child("Playbackground")->visible());
        const auto players = AnimationPlayer::find_all(*skin);
        ASSERT_FALSE(players.empty());
        for (AnimationPlayer* p : players) EXPECT_TRUE(p->is_playing()) << p->name();

        // Several of its pictures visibly change within a few seconds: they move, turn, grow,
        // fade or flip their frames.
        const auto looks = [](const Sprite& s) {
            // The global position also shows the movement of a sprite whose parent is what gets
            // animated.
            const Vec2 at = s.global_position();
            // The factors bring the values to comparable sizes: radians become degrees, opacity
            // becomes percent, and a single frame flip counts 100.
            return std::vector<double>{at.x, at.y, s.scale().x, s.rotation() * 57.3, s.opacity() * 100.0,
                                       static_cast<double>(s.frame()) * 100.0};
        };
        std::vector<std::pair<Sprite*, std::vector<double>>> before;
        std::vector<Element*> stack = {skin};
        // Visits the whole skin with an explicit stack and notes the look of each sprite. The
        // pointers are used again after the run, so the skin has to stay in place meanwhile.
        while (!stack.empty()) {
            Element* e = stack.back();
            stack.pop_back();
            if (auto* s = dynamic_cast<Sprite*>(e)) before.emplace_back(s, looks(*s));
            for (Element* c : e->children()) stack.push_back(c);
        }
        fixture_->run_for(3.0);
        int changed = 0;
        for (const auto& [sprite, then] : before) {
            const std::vector<double> now = looks(*sprite);
            double difference = 0.0;
            for (std::size_t i = 0; i < now.size(); ++i) difference += std::abs(now[i] - then[i]);
            // The differences of all values are added up. Moving by 5 units, turning by 5 degrees
            // or flipping one frame each suffices, while tiny drifts do not count.
            if (difference > 4.0) ++changed;
        }
        EXPECT_GE(changed, 3);
    }
    // Checked once after all five themes, so a warning from any of them fails the test.
    for (const std::string& w : fixture_->logged().warnings()) ADD_FAILURE() << w;
}

TEST_F(ThemedScreens, TheSquirrelComesBackEveryMinute) {
    open(false);
    game::ThemeData* t = theme("maerchen");
    ASSERT_NE(t, nullptr);
    fixture_->themes().apply_theme(t);
    fixture_->step(2);
    Element* skin = field_->get_active_skin();
    ASSERT_NE(skin, nullptr);
    auto* player = dynamic_cast<AnimationPlayer*>(skin->find_child("AnimationPlayer"));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->current_animation(), "move") << "the playfield's choice after the skin's own start";
    // Half a second past the minute, so the check falls after the change of animation and while
    // the squirrel is still running.
    fixture_->run_for(60.5);
    EXPECT_EQ(player->current_animation(), "Eichhörnchen");
    // The animation is spelled with an umlaut and the node with "oe"; the two names are separate
    // and must each be written as they are.
    EXPECT_TRUE(fixture_->find("Eichhoernchen")->visible()) << "the squirrel runs";
}

TEST_F(ThemedScreens, ScreenshotOfEveryTheme) {
#ifdef BQ_SANITIZED
    // Pictures for people to look at; the themed tests above run under the sanitizers too.
    GTEST_SKIP() << "screenshots are taken by the ordinary build";
#endif
    open(true);
    fs::create_directories(BQ_SCREENSHOT_DIR);
    for (const std::string& folder : kThemes) {
        SCOPED_TRACE(folder);
        game::ThemeData* t = theme(folder);
        ASSERT_NE(t, nullptr);
        fixture_->themes().apply_theme(t);
        for (int i = 0; i < 3; ++i) {
            // The index counts from 0 and the buttons from 1, so index 2 presses ButtonAnswer3. It
            // is read anew each round because the right answer can change with the question.
            fixture_->press("ButtonAnswer" + std::to_string(1 + screen_->correct_answer_index()));
            // Three rounds of 2.2 seconds let about 6.6 seconds of play pass before the picture is
            // taken, so it shows a game under way.
            fixture_->run_for(2.2);
        }
        fixture_->step();
        ASSERT_TRUE(backend_->window().save_screenshot(fs::path(BQ_SCREENSHOT_DIR) / ("theme_" + folder + ".png")));
    }
}

}  // namespace
