/*
 * Checks how a resource tree turns relative paths into files on disk: what it lists, what counts
 * as a resource, and which paths it refuses. The tests lay out a temporary folder, root a tree in
 * it and then ask by path; mounts put other folders at a path of the tree, and later mounts change
 * what earlier paths find. Two further tests cover JSON parsing, writing and the typed readers
 * with their defaults.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/io/json.h"
#include "platform/io/resource_tree.h"
#include "platform/io/whole_file.h"
#include "support/temp_folder.h"

namespace {

TEST(ResourceTree, ListsEntriesWithTheirFolderFlag) {
    testing_support::TempFolder dir;
    dir.write("resources/themes/tiere/tiere.json", "{}");
    dir.write("resources/themes/readme.txt", "x");
    platform::ResourceTree tree(dir.path());
    const auto entries = tree.list("resources/themes/");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    // A directory listing has no promised order, so entries are looked up by name.
    auto find = [&](const std::string& name) {
        return std::find_if(entries->begin(), entries->end(), [&](const auto& e) { return e.name == name; });
    };
    ASSERT_NE(find("tiere"), entries->end());
    EXPECT_TRUE(find("tiere")->is_folder);
    EXPECT_FALSE(find("readme.txt")->is_folder);
    EXPECT_FALSE(tree.list("resources/missing/")) << "a folder that cannot be opened has no listing";
    EXPECT_FALSE(tree.list("resources/themes/readme.txt"));
}

TEST(ResourceTree, ExistsReadsAndStaysInsideItsRoot) {
    testing_support::TempFolder dir;
    // The tree is rooted one level below the temporary folder, so outside.txt really exists next
    // to the root. The refusals below thus come from the path, not from a missing file.
    dir.write("root/resources/sound/select.txt", "Grüße");
    dir.write("outside.txt", "secret");
    platform::ResourceTree tree(dir.path() / "root");
    EXPECT_FALSE(tree.exists("resources/sound")) << "a folder is no resource";
    EXPECT_FALSE(tree.file_exists("resources/sound"));
    EXPECT_TRUE(tree.exists("resources/sound/select.txt"));
    EXPECT_TRUE(tree.file_exists("resources/sound/select.txt"));
    EXPECT_EQ(tree.read_text("resources/sound/select.txt"), "Grüße");
    EXPECT_FALSE(tree.read_text("resources/sound/none.txt"));
    EXPECT_FALSE(tree.read_text("../outside.txt"));
    EXPECT_FALSE(tree.exists("resources/../../outside.txt"));
    // An absolute path to an existing file: joined to the root with the filesystem library's
    // operator/, it would replace the root altogether.
    EXPECT_FALSE(tree.read_text((dir.path() / "outside.txt").string()));
}

TEST(ResourceTree, AMountedFolderShowsAtItsPathAndNothingAboveItIsReachable) {
    testing_support::TempFolder dir;
    dir.write("data/resources/themes/tiere/tiere.json", "shipped");
    dir.write("user/themes/planeten/planeten.json", "own");
    dir.write("user/settings.cfg", "private");
    platform::ResourceTree tree(dir.path() / "data");
    tree.mount("user/themes/", dir.path() / "user" / "themes");
    EXPECT_EQ(tree.read_text("user/themes/planeten/planeten.json"), "own");
    EXPECT_EQ(tree.read_text("resources/themes/tiere/tiere.json"), "shipped");
    const auto entries = tree.list("user/themes/");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ(entries->front().name, "planeten");
    EXPECT_TRUE(entries->front().is_folder);
    // The mount is a folder of its own: climbing out of it, or naming a neighbour, finds nothing.
    for (const char* outside : {"user/themes/../settings.cfg", "user/settings.cfg", "user/themes/planeten/../../settings.cfg",
                                "user/themesX/planeten/planeten.json"}) {
        // user/themesX begins with the same letters as the mount point, so a match has to end at a
        // path separator and not merely share a prefix.
        EXPECT_FALSE(tree.read_text(outside)) << outside;
    }
    // Written without the trailing slash, it still names the mount made with user/themes/ above.
    // The new folder does not exist, so there is nothing left to list.
    tree.mount("user/themes", dir.path() / "nowhere");
    EXPECT_FALSE(tree.list("user/themes/")) << "a second mount at the same place replaces the first";

    // A single folder mounted into a folder that has no place on disk is all that lists there.
    tree.mount("user/themes/eins", dir.path() / "user" / "themes" / "planeten");
    // The themes mount still points at a missing folder, so the listing comes from the mount below
    // it alone: eins is shown under its mounted name, though the folder on disk is called
    // planeten.
    const auto one = tree.list("user/themes");
    ASSERT_TRUE(one);
    ASSERT_EQ(one->size(), 1u);
    EXPECT_EQ(one->front().name, "eins");
    EXPECT_TRUE(one->front().is_folder);
    EXPECT_EQ(tree.read_text("user/themes/eins/planeten.json"), "own");

    tree.mount("resources/themes", {});
    EXPECT_FALSE(tree.list("resources/themes/")) << "a mount of no folder hides what is there";
    EXPECT_FALSE(tree.read_text("resources/themes/tiere/tiere.json"));
}

TEST(Json, ParseErrorsGiveNullAndWritingIsCompact) {
    EXPECT_TRUE(platform::parse_json("{\"questions\": [").is_null());
    EXPECT_TRUE(platform::parse_json("").is_null());
    EXPECT_TRUE(platform::parse_json("[1] trailing").is_null());
    const auto v = platform::parse_json("{ \"b\": 1, \"a\": [true, 2.5, \"ä\"] }");
    EXPECT_EQ(platform::write_json(v), "{\"b\":1,\"a\":[true,2.5,\"ä\"]}") << "keys keep their order";
    // A lone 0xFF byte is not valid UTF-8; it comes out as the three bytes of U+FFFD between the
    // quotes.
    EXPECT_EQ(platform::write_json(platform::Json("\xff")), "\"\xef\xbf\xbd\"") << "bad UTF-8 is replaced, not thrown";
}

TEST(Json, ReadersNameTheirDefault) {
    const auto q = platform::parse_json(R"({"question":"Wie viele Beine?","difficulty":2.0,"correct":"yes"})");
    EXPECT_EQ(platform::json_string(q, "question"), "Wie viele Beine?");
    EXPECT_DOUBLE_EQ(platform::json_number(q, "difficulty", 1), 2.0);
    EXPECT_DOUBLE_EQ(platform::json_number(q, "missing", 1), 1.0);
    EXPECT_FALSE(platform::json_bool(q, "correct", false)) << "a text is not a boolean";
    // An array has no named members, so the reader returns the default instead of failing.
    EXPECT_EQ(platform::json_string(platform::Json::array(), "question", "d"), "d");
}

}  // namespace

namespace {

// Special entries named like assets: none of them is a resource, and none makes a read wait.
TEST(ResourceTree, OnlyRegularFilesWithinTheBoundAreResources) {
    testing_support::TempFolder dir;
    dir.write("resources/themes/t/real.png", "png");
    const auto theme = dir.path() / "resources/themes/t";
    // Opening a FIFO that has no writer for plain reading blocks, so the type has to be known
    // before such an open.
    ASSERT_EQ(::mkfifo((theme / "overlay.png").c_str(), 0644), 0);
    std::filesystem::create_directory(theme / "music.mp3");
    // Links are judged by their target: /dev/zero is a device whose bytes do not end, whereas
    // link.png leads to a regular file and is accepted.
    std::filesystem::create_symlink("/dev/zero", theme / "zero.mp3");
    std::filesystem::create_symlink(theme / "real.png", theme / "link.png");
    {
        // Sparse, so the test writes almost nothing.
        std::ofstream big(theme / "big.mp3", std::ios::binary);
        // Seeking to the bound and writing one byte gives a file of MAX_FILE_BYTES + 1 bytes. The
        // braces close the stream, which writes the buffered byte out before the tree looks at the
        // size.
        big.seekp(static_cast<std::streamoff>(platform::MAX_FILE_BYTES));
        big.put('x');
    }
    {
        std::ofstream at_bound(theme / "bound.mp3", std::ios::binary);
        // One byte earlier than above, so the file is exactly MAX_FILE_BYTES long, which is still
        // accepted.
        at_bound.seekp(static_cast<std::streamoff>(platform::MAX_FILE_BYTES - 1));
        at_bound.put('x');
    }
    platform::ResourceTree tree(dir.path());
    for (const char* name : {"overlay.png", "music.mp3", "zero.mp3", "big.mp3", "missing.png"}) {
        const std::string path = std::string("resources/themes/t/") + name;
        EXPECT_FALSE(tree.exists(path)) << name;
        EXPECT_FALSE(tree.asset_file(path)) << name;
        EXPECT_FALSE(tree.read_text(path)) << name;
    }
    for (const char* name : {"real.png", "link.png"}) {
        const std::string path = std::string("resources/themes/t/") + name;
        EXPECT_TRUE(tree.exists(path)) << name;
        // The path comes back as it was asked for, below the root; link.png is not resolved to
        // real.png.
        EXPECT_EQ(tree.asset_file(path), theme / name);
        EXPECT_EQ(tree.read_text(path), "png") << name;
    }
    EXPECT_TRUE(tree.exists("resources/themes/t/bound.mp3"));
    EXPECT_EQ(tree.read_text("resources/themes/t/bound.mp3")->size(), platform::MAX_FILE_BYTES);
    // The bound holds for whoever reads files through the helper, the user folder included.
    EXPECT_FALSE(platform::read_whole_file(theme / "overlay.png"));
    EXPECT_FALSE(platform::read_whole_file(theme / "zero.mp3"));
}

}  // namespace
