/*
 * Checks that a package index is parsed whole or refused with a reason, and that a package's bytes
 * are cut into the files it lists. The tests parse the index first, look a package up by the path
 * it is for, then hand that package, its raw bytes and a target folder to the unpacking. Two
 * string helpers build small index texts around one faulty part, which a parameterized test feeds
 * to the parser.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/io/package_index.h"
#include "platform/io/whole_file.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::PackageIndex;
using testing_support::TempFolder;

// One package of two files, "ab" and "cde", for a theme's folder.
const char* const kIndex = R"({"packages": [
  {"name": "theme-tiere", "file": "packages/theme-tiere.data", "bytes": 5, "integrity": "sha256-x",
   "for": "resources/themes/tiere/", "after_start": false,
   "files": [{"path": "resources/themes/tiere/bg.png", "offset": 0, "bytes": 2},
             {"path": "resources/themes/tiere/skin/eye.png", "offset": 2, "bytes": 3}]},
  {"name": "music", "file": "packages/music.data", "bytes": 0, "integrity": "sha256-y",
   "for": "resources/sound/music.mp3", "after_start": true, "files": []}]})";

TEST(PackageIndex, ReadsEachPackageWithItsFilesAndFindsItByThePathItIsFor) {
    const auto index = PackageIndex::parse(kIndex);
    ASSERT_TRUE(index);
    ASSERT_EQ(index->packages().size(), 2u);
    // The whole path is compared: the same folder without its trailing slash, or its parent, gives
    // a null pointer, so the result needs a check before use.
    const PackageIndex::Package* tiere = index->package_for("resources/themes/tiere/");
    ASSERT_TRUE(tiere);
    EXPECT_EQ(tiere->file, "packages/theme-tiere.data");
    EXPECT_EQ(tiere->integrity, "sha256-x");
    EXPECT_FALSE(tiere->after_start);
    ASSERT_EQ(tiere->files.size(), 2u);
    EXPECT_EQ(tiere->files[1].path, "resources/themes/tiere/skin/eye.png");
    EXPECT_EQ(tiere->files[1].offset, 2u);
    EXPECT_TRUE(index->package_for("resources/sound/music.mp3")->after_start);
    EXPECT_EQ(index->package_for("resources/themes/tiere"), nullptr) << "the path as written, nothing near it";
    EXPECT_EQ(index->package_for("resources/themes/"), nullptr);
}

TEST(PackageIndex, UnpacksTheFilesBelowTheTreeAndRefusesBytesOfAnotherSize) {
    const auto index = PackageIndex::parse(kIndex);
    ASSERT_TRUE(index);
    const PackageIndex::Package& tiere = *index->package_for("resources/themes/tiere/");
    TempFolder tree;
    std::string error;
    // One byte short of the five the index declares. The size has to be compared before the first
    // write, since bg.png alone could still be cut from these four bytes; the missing resources
    // folder below shows that nothing was written.
    EXPECT_FALSE(PackageIndex::unpack(tiere, "abcd", tree.path(), &error)) << "cut short";
    EXPECT_NE(error.find("4 bytes, not 5"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(tree.path() / "resources"));
    EXPECT_FALSE(PackageIndex::unpack(tiere, "abcdef", tree.path()));

    ASSERT_TRUE(PackageIndex::unpack(tiere, "abcde", tree.path(), &error)) << error;
    // Offsets count from the start of the package data: the two bytes from offset 0 of abcde are
    // ab, the three from offset 2 are cde. The folders did not exist before, so unpacking creates
    // them as well.
    EXPECT_EQ(platform::read_whole_file(tree.path() / "resources/themes/tiere/bg.png"), "ab");
    EXPECT_EQ(platform::read_whole_file(tree.path() / "resources/themes/tiere/skin/eye.png"), "cde");
}

TEST(PackageIndex, AFileThatCannotBeWrittenFailsTheUnpacking) {
    const auto index = PackageIndex::parse(kIndex);
    ASSERT_TRUE(index);
    TempFolder tree;
    // A file where the package needs a folder.
    tree.write("resources/themes/tiere/skin", "in the way");
    std::string error;
    // The size is right here, so the call gets as far as writing; skin is a regular file, so
    // skin/eye.png has no folder to go into.
    EXPECT_FALSE(PackageIndex::unpack(*index->package_for("resources/themes/tiere/"), "abcde", tree.path(), &error));
    EXPECT_FALSE(error.empty());
}

// A faulty index text and the name of its case. The name becomes part of a GoogleTest name, so it
// must be unique in the list and hold only letters, digits and underscores.
struct BadIndex {
    const char* name;
    std::string text;
};

// Puts the given text between the list brackets unchecked, so it can be a bare number or, as in
// TwoForOnePath, two objects with a comma between them.
std::string one_package(const std::string& package) { return R"({"packages": [)" + package + "]}"; }
// Lists one file in a package of ten bytes that is otherwise well formed, so that a refusal comes
// from the file entry itself.
std::string with_file(const std::string& file, const std::string& bytes = "10") {
    return one_package(R"({"name": "p", "file": "packages/p.data", "bytes": )" + bytes +
                       R"(, "for": "resources/p/", "files": [)" + file + "]}");
}

class PackageIndexRefuses : public testing::TestWithParam<BadIndex> {};

TEST_P(PackageIndexRefuses, AnIndexThatIsNotWellFormed) {
    std::string error;
    EXPECT_FALSE(PackageIndex::parse(GetParam().text, &error));
    EXPECT_FALSE(error.empty());
}

// The file ranges are measured against the ten bytes of with_file: offset 8 plus 3 bytes ends at
// 11, and offset 11 lies outside even with 0 bytes. In SumThatWouldWrap 2 + 18446744073709551615
// gives 1 in 64 bits, which a plain sum would let through.
INSTANTIATE_TEST_SUITE_P(
    Texts, PackageIndexRefuses,
    testing::Values(
        BadIndex{"Empty", ""}, BadIndex{"NotJson", "{\"packages\": ["}, BadIndex{"AList", "[]"},
        BadIndex{"NoPackages", "{}"}, BadIndex{"PackagesNotAList", R"({"packages": {}})"},
        BadIndex{"InvalidUtf8", "{\"packages\": [\"\xff\xfe\"]}"},
        BadIndex{"DeepNesting", std::string(100000, '[') + std::string(100000, ']')},
        BadIndex{"PackageNotAnObject", one_package("3")},
        BadIndex{"NoName", one_package(R"({"file": "p.data", "bytes": 0, "for": "a/", "files": []})")},
        BadIndex{"NoSize", one_package(R"({"name": "p", "file": "p.data", "for": "a/", "files": []})")},
        BadIndex{"NegativeSize", one_package(R"({"name": "p", "file": "p.data", "bytes": -1, "for": "a/", "files": []})")},
        BadIndex{"FractionalSize", one_package(R"({"name": "p", "file": "p.data", "bytes": 1.5, "for": "a/", "files": []})")},
        BadIndex{"HugeSize", one_package(R"({"name": "p", "file": "p.data", "bytes": 1e300, "for": "a/", "files": []})")},
        BadIndex{"NoFiles", one_package(R"({"name": "p", "file": "p.data", "bytes": 0, "for": "a/"})")},
        BadIndex{"FileOutsideTheSite", one_package(R"({"name": "p", "file": "../p.data", "bytes": 0, "for": "a/", "files": []})")},
        BadIndex{"ForAnAbsolutePath", one_package(R"({"name": "p", "file": "p.data", "bytes": 0, "for": "/etc/", "files": []})")},
        BadIndex{"TwoForOnePath", one_package(R"({"name": "p", "file": "p.data", "bytes": 0, "for": "a/", "files": []},
                                                {"name": "q", "file": "q.data", "bytes": 0, "for": "a/", "files": []})")},
        BadIndex{"FileGoingUp", with_file(R"({"path": "resources/../../etc/passwd", "offset": 0, "bytes": 1})")},
        BadIndex{"FileAbsolute", with_file(R"({"path": "/etc/passwd", "offset": 0, "bytes": 1})")},
        BadIndex{"FileWithBackslash", with_file(R"({"path": "resources\\..\\x", "offset": 0, "bytes": 1})")},
        BadIndex{"FileWithNul", with_file(R"({"path": "resources/a\u0000b", "offset": 0, "bytes": 1})")},
        BadIndex{"FileIsAFolder", with_file(R"({"path": "resources/a/", "offset": 0, "bytes": 1})")},
        BadIndex{"EmptyName", with_file(R"({"path": "resources//a", "offset": 0, "bytes": 1})")},
        BadIndex{"FileBeyondThePackage", with_file(R"({"path": "resources/a", "offset": 8, "bytes": 3})")},
        BadIndex{"OffsetBeyondThePackage", with_file(R"({"path": "resources/a", "offset": 11, "bytes": 0})")},
        BadIndex{"SumThatWouldWrap", with_file(R"({"path": "resources/a", "offset": 2, "bytes": 18446744073709551615})")},
        BadIndex{"FileNotAnObject", with_file(R"("resources/a")")}),
    [](const testing::TestParamInfo<BadIndex>& p) { return std::string(p.param.name); });

}  // namespace
