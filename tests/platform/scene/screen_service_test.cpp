/*
 * Checks how ScreenService replaces one screen by another. A change reports its faults to the
 * caller at once, but the swap itself waits for the end of a frame, so the tests step the loop
 * before they look at the result. The probe screens write what happens to them into a Journal,
 * which they reach through a file-wide pointer because the behaviour registry creates them. The
 * fixture sets that pointer and clears it again before its members go.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/main_loop.h"
#include "platform/io/resource_tree.h"
#include "platform/scene/screen_service.h"
#include "platform/ui/panel.h"
#include "support/temp_folder.h"
#include "support/test_loop.h"

namespace {

using namespace platform;

// What the probe screens did, in order, and what "plays" now: a stand-in for the music that a
// game screen starts when it starts and stops when it leaves.
struct Journal {
    std::vector<std::string> events;
    // Each start overwrites it and each leave empties it. If the old screen left after the new one
    // had started, this would end up empty, which is how a wrong order shows.
    std::string playing;
};
// Null means that nobody is recording, and the hooks then do nothing.
Journal* journal = nullptr;

class ProbeScreen final : public Panel {
public:
    explicit ProbeScreen(std::string name = {}) : Panel(std::move(name)) {}
    // Shows in the start event, so a changed label there proves that the setup ran before
    // on_start.
    std::string label = "unnamed";

protected:
    void on_start() override {
        if (!journal) return;
        journal->events.push_back("start " + name() + " " + label);
        journal->playing = name();
    }
    void on_exit_tree() override {
        if (!journal) return;
        journal->events.push_back("leave " + name());
        journal->playing.clear();
    }
};

class ScreenServiceTest : public ::testing::Test {
protected:
    ScreenServiceTest() {
        journal = &journal_;
        write("scenes/landing.scene", R"({ "type": "panel", "name": "Landing", "behaviour": "probe" })");
        write("scenes/game.scene", R"({ "type": "panel", "name": "Game", "behaviour": "probe" })");
        write("scenes/broken.scene", R"({ "type": "panel", "name": "Broken", "props": { "nonsense": 1 } })");
        // Made here in the body and not in an initialiser list, so the descriptions are in the
        // folder before the tree and the service exist.
        tree_ = std::make_unique<ResourceTree>(folder_.path());
        screens_ = std::make_unique<ScreenService>(test_.loop(), *tree_, nullptr);
        screens_->behaviours().add<ProbeScreen>("probe");
    }
    // This body runs before the members are destroyed, and journal_ goes before test_. Screens
    // still in the loop leave only when test_ goes, and without the null they would write into a
    // dead journal.
    ~ScreenServiceTest() override { journal = nullptr; }

    void write(const std::string& path, const std::string& text) { folder_.write(path, text); }
    ScreenService& screens() { return *screens_; }
    void step(int frames = 1) { test_.step(frames); }

    testing_support::TempFolder folder_;
    testing_support::TestLoop test_;
    Journal journal_;
    std::unique_ptr<ResourceTree> tree_;
    std::unique_ptr<ScreenService> screens_;
};

struct SwitchCase {
    const char* name;
    const char* first;
    const char* second;  // nullptr: reload the first
    std::vector<std::string> expected;
};

TEST_F(ScreenServiceTest, TheOldScreenLeavesBeforeTheNewOneStarts) {
    const SwitchCase cases[] = {
        {"landing to game", "scenes/landing", "scenes/game",
         {"leave Landing", "start Game unnamed"}},
        {"game to game by reload", "scenes/game", nullptr,
         {"leave Game", "start Game unnamed"}},
        {"game to landing", "scenes/game", "scenes/landing",
         {"leave Game", "start Landing unnamed"}},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(screens().change_to(c.first).empty());
        step();
        // Forgets how the first screen started, and how the screen of the previous row left, so
        // only the events of the switch itself are compared.
        journal_ = {};
        const auto errors = c.second ? screens().change_to(c.second) : screens().reload_current();
        ASSERT_TRUE(errors.empty());
        step();
        EXPECT_EQ(journal_.events, c.expected);
        // What the new screen started is still on after the old one left.
        EXPECT_EQ(journal_.playing, screens().current()->name());
        // The old screen must be gone from the root, not just hidden behind the new one.
        EXPECT_EQ(test_.root().child_count(), 1u);
    }
}

TEST_F(ScreenServiceTest, SetupRunsBeforeTheStartAndTheOldScreenGoesAtTheEndOfTheFrame) {
    screens().change_to("scenes/landing");
    step();
    // This reference notices when its element dies and then tests as false, which a plain pointer
    // could not do.
    ElementRef<> landing = screens().current();
    // The cast holds because the description of the game names the behaviour "probe", which makes
    // a ProbeScreen.
    screens().change_to("scenes/game", [](Element& screen) { static_cast<ProbeScreen&>(screen).label = "Mia"; });
    EXPECT_EQ(screens().current(), landing.get());  // nothing changes before the frame's end
    step();
    EXPECT_EQ(journal_.events.back(), "start Game Mia");
    EXPECT_FALSE(landing);
    EXPECT_EQ(screens().current_path(), "scenes/game");
}

TEST_F(ScreenServiceTest, ADescriptionThatFailsKeepsTheCurrentScreenAndReportsTheFault) {
    screens().change_to("scenes/landing");
    step();
    Element* landing = screens().current();
    // The first file exists but has an unknown property; the second does not exist at all.
    for (const char* path : {"scenes/broken", "scenes/missing"}) {
        SCOPED_TRACE(path);
        const auto errors = screens().change_to(path);
        step();
        ASSERT_FALSE(errors.empty());
        // The message has the full file name with its extension, in which the shorter path is
        // still found.
        EXPECT_NE(errors.front().find(path), std::string::npos) << errors.front();
        EXPECT_EQ(screens().current(), landing);
        EXPECT_EQ(screens().current_path(), "scenes/landing");
    }
    // A single event means that the landing screen neither left nor started again, even though the
    // loop was stepped after each failed change.
    EXPECT_EQ(journal_.events, (std::vector<std::string>{"start Landing unnamed"}));
}

TEST_F(ScreenServiceTest, AQuietBuildHandsTheFaultToTheCallerWithoutLogging) {
    const SceneResult built = screens().loader().instantiate("scenes/broken", SceneLoader::Faults::Return);
    EXPECT_FALSE(built);
    EXPECT_FALSE(built.errors.empty());
    EXPECT_TRUE(test_.logged().entries().empty());
    // Without the second argument the same fault goes to the log as well.
    screens().loader().instantiate("scenes/broken");
    EXPECT_EQ(test_.logged().errors().size(), 1u);
}

TEST(ProgramEnd, LeaveHooksRunWhenTheLoopEnds) {
    Journal j;
    journal = &j;
    {
        testing_support::TestLoop test;
        auto screen = std::make_unique<ProbeScreen>("Game");
        screen->add_child<ProbeScreen>("Dialog");
        test.root().add_child(std::move(screen));
        test.step();
    }
    journal = nullptr;
    // Children come before their parent, both when starting and when leaving.
    EXPECT_EQ(j.events, (std::vector<std::string>{"start Dialog unnamed", "start Game unnamed", "leave Dialog",
                                                  "leave Game"}));
}

}  // namespace
