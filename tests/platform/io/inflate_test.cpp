// The game's own DEFLATE decoder against zlib's encoder: every kind of block zlib writes comes
// back byte for byte, and streams that are cut, broken or far larger than allowed stop cleanly.
#include <zlib.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/io/inflate.h"

namespace {

using platform::Inflate;

// Packs in a single call. The negative window size asks zlib for a bare DEFLATE stream without its
// header and checksum, which is the form the decoder is given here.
std::string zlib_deflate(const std::string& data, int level, int strategy) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, -15, 9, strategy), Z_OK);
    // deflateBound gives the largest possible result, so one call with Z_FINISH must reach the end
    // of the stream. The unused rest is cut off afterwards.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The same seed gives the same bytes on every platform, as the standard fixes the output of
// mt19937 and no distribution is involved.
std::string random_bytes(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(random() & 0xffu);
    return out;
}

// The changing digit keeps the sentences from being all alike, so the packed text mixes long
// copies with single letters.
std::string sample_text() {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "Welches Tier hat " + std::to_string(i % 9) + " Beine? Die Spinne, der Käfer, der Bär. ";
    return text;
}

// Bits least significant first, as the format packs them; Huffman codes go most significant
// bit first.
class BitWriter {
public:
    // For plain numbers: put(1, 2) writes a 1 and then a 0.
    void put(unsigned value, int count) {
        for (int i = 0; i < count; ++i) bit((value >> i) & 1u);
    }
    // For Huffman codes: code(1, 7) writes six zeros and then a 1.
    void code(unsigned value, int length) {
        for (int i = length - 1; i >= 0; --i) bit((value >> i) & 1u);
    }
    // A byte begun but not filled is added with zeros in its upper bits; when the bits end on a
    // byte boundary nothing is added.
    std::string bytes() const { return out_ + (used_ ? std::string(1, static_cast<char>(current_)) : std::string()); }

private:
    // Fills the current byte from its lowest bit up and moves it to the output once eight bits are
    // in.
    void bit(unsigned b) {
        current_ |= static_cast<unsigned char>(b << used_);
        if (++used_ == 8) {
            out_.push_back(static_cast<char>(current_));
            current_ = 0;
            used_ = 0;
        }
    }
    std::string out_;
    unsigned char current_ = 0;
    int used_ = 0;
};

TEST(Inflate, GivesBackWhatZlibPackedInEveryKindOfBlock) {
    struct Case {
        const char* what;
        std::string data;
        int level;
        int strategy;
    };
    // Level 0 makes zlib store the data. The noise is longer than the 65535 bytes one stored block
    // can hold, so it needs several, and the run of one letter makes copies that overlap their own
    // output.
    const Case cases[] = {
        {"nothing", "", Z_BEST_COMPRESSION, Z_DEFAULT_STRATEGY},
        {"one letter", "a", Z_BEST_COMPRESSION, Z_DEFAULT_STRATEGY},
        {"text, dynamic codes", sample_text(), Z_BEST_COMPRESSION, Z_DEFAULT_STRATEGY},
        {"text, fixed codes", sample_text(), Z_BEST_COMPRESSION, Z_FIXED},
        {"text, codes without copies", sample_text(), Z_BEST_COMPRESSION, Z_HUFFMAN_ONLY},
        {"text, runs", sample_text(), Z_BEST_COMPRESSION, Z_RLE},
        {"text, stored blocks", sample_text(), 0, Z_DEFAULT_STRATEGY},
        {"noise, stored by zlib itself", random_bytes(200000, 7), Z_BEST_COMPRESSION, Z_DEFAULT_STRATEGY},
        {"long runs of one byte", std::string(300000, 'x'), Z_BEST_COMPRESSION, Z_DEFAULT_STRATEGY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string packed = zlib_deflate(c.data, c.level, c.strategy);
        // The bound is exactly the original size, so output that just reaches it must still count
        // as done, even with a bound of 0 for the empty case.
        const auto result = Inflate::decode(packed, c.data.size());
        EXPECT_EQ(result.outcome, Inflate::Outcome::Done);
        // Compared outside EXPECT_EQ so that a failure does not print hundreds of kilobytes.
        EXPECT_TRUE(result.output == c.data);
        // The decoder must also report where the stream ended, here at its last byte.
        EXPECT_EQ(result.used, packed.size());
    }
}

TEST(Inflate, StopsAtTheBoundInsteadOfUnpackingABomb) {
    // 8 MiB of zeros in under 20000 bytes is a ratio above 400 to one, so the packed size says
    // little about the space needed.
    const std::string bomb = zlib_deflate(std::string(8u << 20, '\0'), Z_BEST_COMPRESSION, Z_DEFAULT_STRATEGY);
    ASSERT_LT(bomb.size(), 20000u);
    const auto result = Inflate::decode(bomb, 1000);
    EXPECT_EQ(result.outcome, Inflate::Outcome::TooLong);
    EXPECT_LE(result.output.size(), 1000u);
    // Exactly the bound is still whole.
    const auto exact = Inflate::decode(zlib_deflate(std::string(1000, 'z'), 9, Z_DEFAULT_STRATEGY), 1000);
    EXPECT_EQ(exact.outcome, Inflate::Outcome::Done);
}

TEST(Inflate, EveryCutOfAStreamIsMalformed) {
    const std::string packed = zlib_deflate(sample_text().substr(0, 3000), Z_BEST_COMPRESSION, Z_DEFAULT_STRATEGY);
    // Starts with no bytes and ends with just the last one missing. Even then part of the
    // end-of-block code is lost, so text that may already be complete must not pass as done.
    for (std::size_t length = 0; length < packed.size(); ++length) {
        const auto result = Inflate::decode(std::string_view(packed).substr(0, length), 1u << 20);
        ASSERT_EQ(result.outcome, Inflate::Outcome::Malformed) << "cut at " << length;
    }
}

TEST(Inflate, RefusesStreamsThatBreakTheFormat) {
    BitWriter reserved_type;
    // A block opens with one bit for "last block" and two for its type. The types 0 to 2 are
    // stored, fixed and dynamic, which leaves 3 without a meaning.
    reserved_type.put(1, 1);
    reserved_type.put(3, 2);

    BitWriter copy_before_start;  // a fixed block whose first code copies from before the start
    // In the fixed table the seven-bit codes count up from 0 at symbol 256, so 257 is code 1 and
    // the end of block is code 0. No output exists yet, so even a distance of one reaches too far
    // back.
    copy_before_start.put(1, 1);
    copy_before_start.put(1, 2);
    copy_before_start.code(1, 7);  // length code 257: three bytes
    copy_before_start.code(0, 5);  // distance code 0: one back
    copy_before_start.code(0, 7);  // end of block

    BitWriter unused_length_code;  // fixed codes 286 and 287 exist but mean nothing
    unused_length_code.put(1, 1);
    unused_length_code.put(1, 2);
    // 0xc0 is symbol 280, so six further is symbol 286.
    unused_length_code.code(0xc0 + 6, 8);  // symbols 280 to 287 have the codes 0xc0 to 0xc7

    // The first byte marks a last, stored block. The length 05 00 is 5, whose complement would be
    // fa ff and not 00 00. The size of 10 is given because the zero bytes would otherwise end the
    // string early.
    const std::string stored_bad_complement("\x01\x05\x00\x00\x00hello", 10);

    BitWriter too_many_lengths;  // a dynamic header with 30 + 257 literal lengths
    too_many_lengths.put(1, 1);
    too_many_lengths.put(2, 2);
    // The five-bit field can express up to 31 + 257 = 288 lengths, so the decoder has to check the
    // limit of 286 itself; this asks for 287.
    too_many_lengths.put(30, 5);
    too_many_lengths.put(0, 5);
    too_many_lengths.put(0, 4);

    const std::pair<const char*, std::string> cases[] = {
        {"the reserved block type", reserved_type.bytes()},
        {"a copy from before the start", copy_before_start.bytes()},
        {"a length code that means nothing", unused_length_code.bytes()},
        {"a stored block whose length and complement disagree", stored_bad_complement},
        {"more than 286 literal lengths", too_many_lengths.bytes()},
        {"nothing at all", ""},
    };
    for (const auto& [what, stream] : cases) {
        EXPECT_EQ(Inflate::decode(stream, 1u << 20).outcome, Inflate::Outcome::Malformed) << what;
    }
}

TEST(Inflate, ChecksumsAgreeWithTheFormatsCheckValueAndWithZlib) {
    EXPECT_EQ(platform::crc32_of("123456789"), 0xcbf43926u);
    EXPECT_EQ(platform::crc32_of(""), 0u);
    const std::string noise = random_bytes(10000, 3);
    // Random bytes exercise far more of the checksum than the short strings above, with zlib's own
    // function as the reference.
    EXPECT_EQ(platform::crc32_of(noise),
              static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(noise.data()), static_cast<uInt>(noise.size()))));
}

}  // namespace
