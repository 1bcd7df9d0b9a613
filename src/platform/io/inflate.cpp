/*
 * Decompresses a raw DEFLATE stream held in memory and computes CRC-32 checksums. Inflate::decode
 * runs one Decoder, whose loop reads a block header and passes the block to stored, fixed or
 * dynamic; the last two build Huffman codes and share codes() for the data. Input is read through
 * one position and bit buffer, and output goes to one string that also serves as the history for
 * back references. The two fault types are thrown from deep inside and become an outcome in
 * Inflate::decode.
 */
#include "platform/io/inflate.h"

#include <array>

namespace platform {

namespace {

constexpr int kMaxBits = 15;
constexpr int kMaxSymbols = 288;
constexpr int kLengthCodes = 29;
constexpr int kDistanceCodes = 30;

// The stream breaks a rule of the format, or ends before its final block does.
struct StreamFault {};
// The stream would write past the bound.
struct OutputFull {};

// A canonical Huffman code as the format defines it: how many codes there are of each length,
// and the symbols in code order.
struct HuffmanCode {
    std::array<std::uint16_t, kMaxBits + 1> count{};
    std::array<std::uint16_t, kMaxSymbols> symbol{};

    // 0 for a complete code, more for an incomplete one, less for one with more codes than
    // its lengths can hold.
    int build(const std::uint8_t* lengths, int symbols) {
        // dynamic builds the same object twice, so the counts start afresh; old entries in symbol
        // may stay, since the counts bound what decode reads.
        count.fill(0);
        for (int s = 0; s < symbols; ++s) ++count[lengths[s]];
        // No symbol in use counts as complete, so a block of literals alone needs no distance
        // code; decoding with such a code throws.
        if (count[0] == symbols) return 0;
        int left = 1;
        for (int length = 1; length <= kMaxBits; ++length) {
            // Each extra bit doubles the free codes. Lengths 1, 2, 2 leave 2 - 1 = 1, then 2 - 2 =
            // 0: complete. Lengths 1, 1, 1 give 2 - 3 = -1: too many.
            left <<= 1;
            left -= count[length];
            if (left < 0) return left;
        }
        std::array<std::uint16_t, kMaxBits + 1> offset{};
        // offset is where each length's symbols begin. Symbols 0, 1, 2 with lengths 2, 1, 2 give
        // offsets 0 and 1 for lengths 1 and 2, and symbol becomes 1, 0, 2.
        for (int length = 1; length < kMaxBits; ++length) offset[length + 1] = offset[length] + count[length];
        for (int s = 0; s < symbols; ++s) {
            if (lengths[s] != 0) symbol[offset[lengths[s]]++] = static_cast<std::uint16_t>(s);
        }
        return left;
    }
};

// Holds only a view of the input, so the caller's bytes must outlive it. The output is its own and
// keeps what was decoded before a fault.
class Decoder {
public:
    Decoder(std::string_view in, std::size_t max_output) : in_(in), max_(max_output) {}

    void run() {
        bool last = false;
        while (!last) {
            last = bits(1) == 1;
            switch (bits(2)) {
                case 0: stored(); break;
                case 1: fixed(); break;
                case 2: dynamic(); break;
                default: throw StreamFault{};
            }
        }
    }

    std::string& output() { return out_; }
    std::size_t used() const { return pos_; }

private:
    // Takes bits from the low end of each byte and keeps the unread rest, fewer than 8, in
    // buffer_. Asking for 0 bits returns 0, which table entries without extra bits rely on.
    int bits(int need) {
        std::uint32_t value = buffer_;
        while (count_ < need) {
            if (pos_ >= in_.size()) throw StreamFault{};
            value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(in_[pos_++])) << count_;
            count_ += 8;
        }
        buffer_ = value >> need;
        count_ -= need;
        return static_cast<int>(value & ((1u << need) - 1u));
    }

    // Reads a code bit by bit, first bit highest, until it falls among the codes of the current
    // length. With lengths 2, 1, 2 the bits 1, 1 fail at length 1, then give 3 against first = 2
    // and index = 1, so symbol[2].
    int decode(const HuffmanCode& code) {
        int bits_so_far = 0, first = 0, index = 0;
        for (int length = 1; length <= kMaxBits; ++length) {
            bits_so_far |= bits(1);
            const int count = code.count[length];
            if (bits_so_far - count < first) return code.symbol[index + (bits_so_far - first)];
            index += count;
            first = (first + count) << 1;
            bits_so_far <<= 1;
        }
        // A code the lengths leave unused.
        throw StreamFault{};
    }

    void room_for(std::size_t more) const {
        // Every append is checked first, so the output never exceeds max_ and this subtraction
        // cannot wrap.
        if (more > max_ - out_.size()) throw OutputFull{};
    }

    void stored() {
        // The block starts at the next byte; the rest of this one is padding.
        buffer_ = 0;
        // bits leaves less than a byte unread, so pos_ already stands at the next byte.
        count_ = 0;
        if (in_.size() - pos_ < 4) throw StreamFault{};
        const auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<std::uint8_t>(in_[pos_ + i])); };
        const unsigned length = byte(0) | (byte(1) << 8);
        const unsigned complement = byte(2) | (byte(3) << 8);
        // The length comes twice, the second time inverted: 5 is stored as 05 00 FA FF.
        if (length != (~complement & 0xffffu)) throw StreamFault{};
        pos_ += 4;
        if (in_.size() - pos_ < length) throw StreamFault{};
        room_for(length);
        out_.append(in_.substr(pos_, length));
        pos_ += length;
    }

    void codes(const HuffmanCode& lengths_code, const HuffmanCode& distances_code) {
        static constexpr std::array<std::uint16_t, kLengthCodes> kLengthBase = {
            3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr std::array<std::uint8_t, kLengthCodes> kLengthExtra = {
            0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static constexpr std::array<std::uint16_t, kDistanceCodes> kDistanceBase = {
            1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
            193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static constexpr std::array<std::uint8_t, kDistanceCodes> kDistanceExtra = {
            0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        for (;;) {
            int symbol = decode(lengths_code);
            if (symbol < 256) {
                room_for(1);
                out_.push_back(static_cast<char>(symbol));
                continue;
            }
            if (symbol == 256) return;
            // Symbol 266 becomes index 9: base 13 and one extra bit, so a length of 13 or 14. The
            // distance code follows those extra bits, so the reading order matters.
            symbol -= 257;
            if (symbol >= kLengthCodes) throw StreamFault{};
            const std::size_t length = kLengthBase[symbol] + static_cast<std::size_t>(bits(kLengthExtra[symbol]));
            const int distance_symbol = decode(distances_code);
            if (distance_symbol >= kDistanceCodes) throw StreamFault{};
            const std::size_t distance =
                kDistanceBase[distance_symbol] + static_cast<std::size_t>(bits(kDistanceExtra[distance_symbol]));
            // A distance may reach back to the first output byte but not before it.
            if (distance > out_.size()) throw StreamFault{};
            room_for(length);
            // Byte by byte: the copy may overlap what it writes (a run).
            const std::size_t from = out_.size() - distance;
            // An index stays valid when push_back moves the string. After "ab", distance 2 and
            // length 5 append "ababa".
            for (std::size_t i = 0; i < length; ++i) out_.push_back(out_[from + i]);
        }
    }

    void fixed() {
        std::array<std::uint8_t, kMaxSymbols> lengths{};
        for (int s = 0; s < kMaxSymbols; ++s) lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
        HuffmanCode lengths_code, distances_code;
        lengths_code.build(lengths.data(), kMaxSymbols);
        lengths.fill(5);
        // 30 of the 32 five-bit codes are used, so build reports an incomplete code, which is
        // expected here; decode throws on the other two.
        distances_code.build(lengths.data(), kDistanceCodes);
        codes(lengths_code, distances_code);
    }

    void dynamic() {
        static constexpr std::array<std::uint8_t, 19> kOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        const int length_count = bits(5) + 257;
        const int distance_count = bits(5) + 1;
        const int code_count = bits(4) + 4;
        if (length_count > 286 || distance_count > kDistanceCodes) throw StreamFault{};
        std::array<std::uint8_t, 286 + kDistanceCodes> lengths{};
        // Lengths arrive in kOrder, and those not sent stay 0.
        for (int i = 0; i < code_count; ++i) lengths[kOrder[i]] = static_cast<std::uint8_t>(bits(3));
        HuffmanCode lengths_code, distances_code;
        if (lengths_code.build(lengths.data(), 19) != 0) throw StreamFault{};
        const int total = length_count + distance_count;
        int at = 0;
        // The entries just used for the first code are overwritten here, since total is at least
        // 258 and that code already lives in lengths_code.
        while (at < total) {
            const int symbol = decode(lengths_code);
            if (symbol < 16) {
                lengths[at++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            std::uint8_t repeated = 0;
            int times = 0;
            if (symbol == 16) {
                if (at == 0) throw StreamFault{};
                repeated = lengths[at - 1];
                times = 3 + bits(2);
            } else if (symbol == 17) {
                times = 3 + bits(3);
            } else {
                times = 11 + bits(7);
            }
            // A repeat may run from the literal lengths into the distance lengths, which form one
            // sequence, but not past its end.
            if (at + times > total) throw StreamFault{};
            while (times-- > 0) lengths[at++] = repeated;
        }
        // Without a code for the end of the block the block could never end.
        if (lengths[256] == 0) throw StreamFault{};
        // An incomplete code is allowed only when it is a single code.
        const int literal_left = lengths_code.build(lengths.data(), length_count);
        if (literal_left < 0 || (literal_left > 0 && length_count - lengths_code.count[0] != 1)) throw StreamFault{};
        const int distance_left = distances_code.build(lengths.data() + length_count, distance_count);
        if (distance_left < 0 || (distance_left > 0 && distance_count - distances_code.count[0] != 1)) throw StreamFault{};
        codes(lengths_code, distances_code);
    }

    std::string_view in_;
    std::size_t max_;
    std::size_t pos_ = 0;
    std::uint32_t buffer_ = 0;
    int count_ = 0;
    std::string out_;
};

// Holds the effect of eight single-bit steps for each byte value, so crc32_of needs one lookup per
// byte.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

}  // namespace

Inflate::Result Inflate::decode(std::string_view stream, std::size_t max_output) {
    Decoder decoder(stream, max_output);
    Result result;
    try {
        decoder.run();
        result.outcome = Outcome::Done;
    } catch (const StreamFault&) {
        result.outcome = Outcome::Malformed;
    } catch (const OutputFull&) {
        result.outcome = Outcome::TooLong;
    }
    // Filled after a failure too; a partly read byte counts as used.
    result.used = decoder.used();
    result.output = std::move(decoder.output());
    return result;
}

std::uint32_t crc32_of(std::string_view bytes) {
    // Starting from all ones makes leading zero bytes count; empty input gives 0.
    std::uint32_t c = 0xffffffffu;
    for (const char b : bytes) c = kCrcTable[(c ^ static_cast<std::uint8_t>(b)) & 0xffu] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

}  // namespace platform
