/*
 * Checks how argument lists, given without the program name, become options, without starting the
 * game. A refusal shows as a non-empty error text in the result, so the tests read that field for
 * good and bad input alike. One test covers accepted spellings and defaults, the other a table of
 * refused lines and the size limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

using app::CommandLine;

TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    const CommandLine c = CommandLine::parse({"--windowed", "--data=/srv/themes", "--size", "720x1280",
                                              "--screenshot", "shot.png", "--theme=Tiere", "--screen", "game"});
    EXPECT_TRUE(c.error.empty()) << c.error;
    // Compared as an optional because unset, true and false are three different answers.
    EXPECT_EQ(c.fullscreen, std::optional<bool>(false));
    EXPECT_EQ(CommandLine::parse({"--fullscreen"}).fullscreen, std::optional<bool>(true));
    EXPECT_EQ(c.data_dir, std::optional<std::filesystem::path>("/srv/themes"));
    EXPECT_EQ(c.size.x, 720);
    EXPECT_EQ(c.size.y, 1280);
    EXPECT_EQ(c.screenshot, std::optional<std::filesystem::path>("shot.png"));
    EXPECT_EQ(c.theme, "Tiere");
    EXPECT_EQ(c.screen, CommandLine::Screen::Game);

    const CommandLine plain = CommandLine::parse({});
    EXPECT_TRUE(plain.error.empty());
    // Tests that no choice was made: an optional holding false would fail here.
    EXPECT_FALSE(plain.fullscreen);
    EXPECT_FALSE(plain.screenshot);
    EXPECT_EQ(plain.screen, CommandLine::Screen::Landing);
    // The last of --fullscreen and --windowed counts.
    EXPECT_EQ(CommandLine::parse({"--fullscreen", "--windowed"}).fullscreen, std::optional<bool>(false));
    // A real window may start straight into a game too, for testers and measurements.
    const CommandLine game = CommandLine::parse({"--screen", "game"});
    EXPECT_TRUE(game.error.empty()) << game.error;
    EXPECT_EQ(game.screen, CommandLine::Screen::Game);
    EXPECT_TRUE(CommandLine::parse({"-h"}).help);
    EXPECT_TRUE(CommandLine::parse({"--version"}).version);
}

TEST(CommandLine, RefusesWhatItDoesNotUnderstand) {
    // Each row should fail for one reason. A theme without a screenshot is refused by itself, so
    // the rows with an empty theme add one to leave the empty value as the only fault. The long
    // number does not fit into 64 bits, and 8193 is one above the largest side.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"stray"},
        {"-x"},
        {"--data"},
        {"--data", ""},
        {"--size", "720"},
        {"--size", "0x1280"},
        {"--size", "720x99999"},
        {"--size", "8193x1280"},
        {"--size", "16384x16384"},
        {"--theme=", "--screenshot", "a.png"},
        {"--theme", "", "--screenshot", "a.png"},
        {"--screen=", "--screenshot", "a.png"},
        {"--screenshot="},
        {"--size", "72ax1280"},
        {"--size", "99999999999999999999x1"},
        {"--screen", "menu", "--screenshot", "a.png"},
        {"--theme", "tiere"},
        {"--fullscreen", "--screenshot", "a.png"},
        {"--help=yes"},
        {"--screenshot"},
        {std::string("--data\xff\xfe")},
    };
    for (const auto& args : cases) {
        // Names the failing row in the test output.
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_FALSE(CommandLine::parse(args).error.empty()) << joined;
    }
    EXPECT_NE(CommandLine::usage("blockquiz").find("--screenshot FILE"), std::string::npos);
    EXPECT_NE(CommandLine::usage("blockquiz").find("at most 8192"), std::string::npos);
    // With the 8193 row above, this fixes the limit as inclusive.
    EXPECT_EQ(CommandLine::parse({"--size", "8192x8192", "--screenshot", "a.png"}).size.x, 8192);
}

}  // namespace
