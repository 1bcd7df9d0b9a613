// Zip archives as a player might pick them from a device: made at test time by an ordinary
// writer, then bent the ways a hostile or damaged archive is. Each is read whole or refused
// with its reason, never unpacked past the limits.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/io/zip_archive.h"
#include "support/zip_builder.h"

namespace {

using platform::ZipArchive;
using Problem = ZipArchive::Problem;
using testing_support::ZipBuilder;

// At most 4 entries, 1000 bytes for one file and 1500 bytes together, so the cases below can pass
// a bound with little data.
constexpr ZipArchive::Limits kSmall{4, 1000, 1500};

ZipBuilder::Entry entry(std::string name, std::string data = "{}") {
    ZipBuilder::Entry e;
    e.name = std::move(name);
    e.data = std::move(data);
    return e;
}

TEST(ZipArchive, ReadsStoredAndDeflatedFilesWithTheirFolders) {
    const std::string questions = R"({"questions": [{"question": "Wie heißt das Junge der Kuh?"}]})";
    const std::string picture(5000, '\x7f');
    const std::string archive = ZipBuilder()
                                    .add("tiere/", "", ZipBuilder::Method::Stored)
                                    .add("tiere/tiere.json", questions)
                                    .add("tiere/Bär.png", picture, ZipBuilder::Method::Stored)
                                    .bytes();
    ASSERT_TRUE(ZipArchive::looks_like_zip(archive));
    const auto result = ZipArchive::read(archive);
    ASSERT_TRUE(result.ok()) << result.where;
    // The folder entry tiere/ is not returned as a file, so three entries give two files, in the
    // order they were added.
    ASSERT_EQ(result.files.size(), 2u);
    EXPECT_EQ(result.files[0].path, "tiere/tiere.json");
    EXPECT_EQ(result.files[0].data, questions);
    EXPECT_EQ(result.files[1].path, "tiere/Bär.png");
    EXPECT_EQ(result.files[1].data, picture);
}

TEST(ZipArchive, NamesOfOldZipToolsAreReadInTheirCodePage) {
    ZipBuilder::Entry dos = entry("GR\x9aN\\Gr\x81n.json");  // "GRÜN\Grün.json" in code page 437
    // Clears the bit that marks a name as UTF-8, so the reader falls back to the old code page.
    // The backslash in the name comes back as a slash.
    dos.flags = 0;
    const auto result = ZipArchive::read(ZipBuilder().add(dos).bytes());
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.files.at(0).path, "GRÜN/Grün.json");
}

TEST(ZipArchive, AnEmptyArchiveHoldsNoFiles) {
    // Even without entries a zip has its end record, which sets it apart from the empty text
    // refused as NotAZip further down.
    const auto result = ZipArchive::read(ZipBuilder().bytes());
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.files.empty());
}

TEST(ZipArchive, RefusesHostileArchivesByName) {
    // Builds an archive of one small entry after the given change, so that its header can claim
    // what the data does not bear out.
    const auto with = [](auto change) {
        ZipBuilder::Entry e = entry("tiere/tiere.json");
        change(e);
        return ZipBuilder().add(e).bytes();
    };
    // The name is marked as UTF-8, but these two bytes are not. The expected report shows them as
    // their code page 437 characters, so the name it gives is valid text.
    ZipBuilder::Entry bad_utf8 = entry("tiere/\xff\xfe.json");
    ZipBuilder five;
    for (int i = 0; i < 5; ++i) five.add("f" + std::to_string(i) + ".json", "{}");
    // 800 bytes are within the 1000 for one file, but two of them make 1600 and pass the total of
    // 1500, so the second file is the one reported.
    ZipBuilder::Entry large = entry("tiere/music.mp3", std::string(800, 'a'));
    ZipBuilder::Entry also_large = entry("tiere/bg.png", std::string(800, 'b'));
    // Zeros that unpack to a megabyte while the archive says 600 bytes.
    ZipBuilder::Entry bomb = entry("tiere/bg.png", std::string(1u << 20, '\0'));
    // 600 is below both size limits, so the declared size raises no objection. The excess shows
    // only in the unpacked data, hence Damaged and not FileTooLarge.
    bomb.declared_size = 600;

    struct Case {
        const char* what;
        std::string archive;
        Problem problem;
        std::string where;
    };
    // The last field is the name of the entry at fault, or empty when the archive as a whole is
    // refused. The name with a NUL is given its length of 11, as a string made from the bare
    // literal would end at a.json. Size 0xfffffff0 is merely huge, while 0xffffffff is the zip
    // format's marker for a ZIP64 size and so Unsupported. Separators are made equal before names
    // are compared, so t\a.json repeats t/a.json.
    const Case cases[] = {
        {"a parent folder in the path", ZipBuilder().add("tiere/../../evil.json", "{}").bytes(), Problem::UnsafeName,
         "tiere/../../evil.json"},
        {"a parent folder with backslashes", ZipBuilder().add("..\\evil.json", "{}").bytes(), Problem::UnsafeName, "..\\evil.json"},
        {"an absolute path", ZipBuilder().add("/etc/passwd", "x").bytes(), Problem::UnsafeName, "/etc/passwd"},
        {"a drive letter", ZipBuilder().add("C:\\Windows\\win.ini", "x").bytes(), Problem::UnsafeName,
         "C:\\Windows\\win.ini"},
        {"an empty part", ZipBuilder().add("tiere//tiere.json", "{}").bytes(), Problem::UnsafeName, "tiere//tiere.json"},
        {"a control character", ZipBuilder().add(std::string("tiere/a\nb.json"), "{}").bytes(), Problem::UnsafeName,
         "tiere/a\nb.json"},
        {"a NUL in the name", ZipBuilder().add(std::string("a.json\0.png", 11), "{}").bytes(), Problem::UnsafeName,
         std::string("a.json\0.png", 11)},
        {"an empty name", ZipBuilder().add("", "{}").bytes(), Problem::UnsafeName, ""},
        {"a name marked UTF-8 that is not", ZipBuilder().add(bad_utf8).bytes(), Problem::BadName, "tiere/\u00a0\u25a0.json"},
        {"the same file twice", ZipBuilder().add("a.json", "{}").add("a.json", "[]").bytes(), Problem::DuplicateName, "a.json"},
        {"the same file by both separators", ZipBuilder().add("t/a.json", "{}").add("t\\a.json", "[]").bytes(),
         Problem::DuplicateName, "t/a.json"},
        {"more entries than allowed", five.bytes(), Problem::TooManyEntries, ""},
        {"a file larger than allowed", with([](auto& e) { e.declared_size = 1001; }), Problem::FileTooLarge,
         "tiere/tiere.json"},
        {"a huge declared size", with([](auto& e) { e.declared_size = 0xfffffff0u; }), Problem::FileTooLarge,
         "tiere/tiere.json"},
        {"files together larger than allowed", ZipBuilder().add(large).add(also_large).bytes(), Problem::TotalTooLarge,
         "tiere/bg.png"},
        {"a bomb that says it is small", ZipBuilder().add(bomb).bytes(), Problem::Damaged, "tiere/bg.png"},
        {"less data than declared", with([](auto& e) { e.declared_size = 900; }), Problem::Damaged, "tiere/tiere.json"},
        {"a wrong checksum", with([](auto& e) { e.crc = 12345; }), Problem::Damaged, "tiere/tiere.json"},
        {"a stored file whose sizes differ", with([](auto& e) {
             // Stored data is not compressed, so both sizes must agree; here the entry holds 2
             // bytes and declares 1.
             e.method = ZipBuilder::Method::Stored;
             e.declared_size = 1;
         }),
         Problem::Damaged, "tiere/tiere.json"},
        {"an unknown method (bzip2)", with([](auto& e) { e.method_code = 12; }), Problem::Unsupported, "tiere/tiere.json"},
        {"a password", with([](auto& e) { e.flags |= 1; }), Problem::Encrypted, "tiere/tiere.json"},
        {"a ZIP64 size", with([](auto& e) { e.declared_size = 0xffffffffu; }), Problem::Unsupported, "tiere/tiere.json"},
        {"not an archive", "Das ist kein Archiv, nur Text.", Problem::NotAZip, ""},
        {"nothing at all", "", Problem::NotAZip, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = ZipArchive::read(c.archive, kSmall);
        EXPECT_EQ(result.problem, c.problem);
        EXPECT_EQ(result.where, c.where);
        // Nothing is handed out from a refused archive, not even a good entry before the fault,
        // such as the first a.json of the duplicate pair.
        EXPECT_TRUE(result.files.empty());
    }
}

TEST(ZipArchive, EveryCutOfAnArchiveIsRefused) {
    const std::string archive = ZipBuilder().add("tiere/tiere.json", std::string(300, 'q')).add("tiere/bg.png", "png").bytes();
    // Stops one short of the full length, which would be the intact archive. A zip ends with its
    // directory and end record, so even the loss of the last byte damages it.
    for (std::size_t length = 0; length < archive.size(); ++length) {
        const auto result = ZipArchive::read(std::string_view(archive).substr(0, length));
        ASSERT_FALSE(result.ok()) << "cut at " << length;
        ASSERT_TRUE(result.files.empty());
    }
}

// A deterministic taste of what the fuzz target does: random bytes changed anywhere either
// still read (within the limits) or are refused; nothing crashes.
TEST(ZipArchive, ChangedBytesAnywhereAreReadOrRefused) {
    const std::string archive =
        ZipBuilder().add("t/t.json", std::string(200, 'q')).add("t/a.png", "png", ZipBuilder::Method::Stored).bytes();
    // The seed is fixed and the standard defines the sequence of mt19937, so a failing round comes
    // back on the next run.
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        std::string bent = archive;
        // The draws may hit one place twice or put back the byte that was there, so a round can
        // also end up with an archive that still reads.
        for (int i = 0; i < 3; ++i) bent[random() % bent.size()] = static_cast<char>(random() & 0xffu);
        const auto result = ZipArchive::read(bent, kSmall);
        std::size_t total = 0;
        for (const auto& file : result.files) total += file.data.size();
        // Refused archives hold no files and pass with 0; the bounds matter for the ones that
        // still read, whose size fields may have been changed too.
        ASSERT_LE(total, kSmall.max_total_size);
        ASSERT_LE(result.files.size(), kSmall.max_entries);
    }
}

}  // namespace
