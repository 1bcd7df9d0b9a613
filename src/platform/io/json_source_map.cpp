/*
 * Links places in JSON text to JSON pointers, for messages that must name a line. A recursive walk
 * fills one flat list of values and one of members, plus a string holding the keys, and the line
 * starts are noted beside them. A lookup follows a pointer token by token from the first node,
 * then turns the offset it reaches into line and column by binary search. A syntax fault is
 * located without a map, by a plain scan up to its offset.
 */
#include "platform/io/json_source_map.h"

#include <algorithm>
#include <limits>

#include "platform/core/utf8_codec.h"
#include "platform/io/json.h"

namespace platform {

TextPosition position_of(std::string_view text, std::size_t offset) {
    TextPosition p;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

namespace {

bool json_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A walk over JSON text that records where each value begins. It trusts the text to be valid
// (the parser checks it first) and simply stops at anything unexpected. Its recursion ends at
// MAX_JSON_DEPTH, the bound every reader of JSON keeps.
class Walker {
public:
    using Node = JsonSourceMap::Node;
    using Child = JsonSourceMap::Child;

    // Holds references to the map's own containers, which must outlive the walk.
    Walker(std::string_view text, std::vector<Node>& nodes, std::vector<Child>& children, std::string& keys)
        : text_(text), nodes_(nodes), children_(children), keys_(keys) {}

    void run() {
        // The parser reads past a UTF-8 byte-order mark, and so does the map.
        if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
        value();
    }

private:
    void skip_space() {
        while (at_ < text_.size() && json_space(text_[at_])) ++at_;
    }

    // Moves past the digits only when all four are valid; otherwise gives the replacement
    // character U+FFFD and leaves `at_` where it was.
    std::uint32_t hex4() {
        if (at_ + 4 > text_.size()) return 0xFFFD;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hex_value(text_[at_ + static_cast<std::size_t>(i)]);
            if (h < 0) return 0xFFFD;
            v = v * 16 + static_cast<std::uint32_t>(h);
        }
        at_ += 4;
        return v;
    }

    // Reads a string; with `into`, decodes it there as the parser would.
    bool string(std::string* into) {
        if (at_ >= text_.size() || text_[at_] != '"') return false;
        ++at_;
        while (at_ < text_.size() && text_[at_] != '"') {
            const char c = text_[at_++];
            if (c != '\\') {
                if (into) *into += c;
                continue;
            }
            if (at_ >= text_.size()) return false;
            const char e = text_[at_++];
            if (!into) {
                continue;
            }
            switch (e) {
                case 'b': *into += '\b'; break;
                case 'f': *into += '\f'; break;
                case 'n': *into += '\n'; break;
                case 'r': *into += '\r'; break;
                case 't': *into += '\t'; break;
                case 'u': {
                    std::uint32_t cp = hex4();
                    if (cp >= 0xD800 && cp < 0xDC00 && at_ + 1 < text_.size() && text_[at_] == '\\' &&
                        text_[at_ + 1] == 'u') {
                        at_ += 2;
                        const std::uint32_t low = hex4();
                        // Joins a surrogate pair: D83D and DE00 give 10000 + F400 + 200 = 1F600,
                        // all in hex.
                        cp = low >= 0xDC00 && low < 0xE000 ? 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00) : 0xFFFD;
                    }
                    utf8::append(*into, static_cast<char32_t>(cp));
                    break;
                }
                // A quote, backslash or slash stands for itself.
                default: *into += e; break;
            }
        }
        if (at_ >= text_.size()) return false;
        ++at_;
        return true;
    }

    // Records the value that starts here and returns its node, or nullopt at a fault.
    std::optional<std::uint32_t> value() {
        skip_space();
        if (at_ >= text_.size() || depth_ > MAX_JSON_DEPTH) return std::nullopt;
        // The node is kept by index, not by reference, because nested values push to `nodes_` and
        // may move its storage. Taking the id before the children also makes the root node 0,
        // where find() starts.
        const auto id = static_cast<std::uint32_t>(nodes_.size());
        nodes_.push_back(Node{static_cast<std::uint32_t>(at_), 0, 0, false});
        bool ok = true;
        const char c = text_[at_];
        if (c == '{' || c == '[') {
            ++depth_;
            ok = container(id, c == '{');
            --depth_;
        } else if (c == '"') {
            ok = string(nullptr);
        } else {
            // A number or literal runs to the next space, comma or closer; its spelling is not
            // checked here.
            while (at_ < text_.size() && !json_space(text_[at_]) && text_[at_] != ',' && text_[at_] != ']' &&
                   text_[at_] != '}') {
                ++at_;
            }
        }
        if (!ok) return std::nullopt;
        return id;
    }

    bool container(std::uint32_t id, bool object) {
        const char close = object ? '}' : ']';
        ++at_;
        // Gathered here first, since nested containers append their own runs to `children_`
        // meanwhile. For [[1],2] the inner run goes in at 0 with one child, then the outer at 1
        // with two, so each run stays contiguous.
        std::vector<Child> members;
        bool ok = false;
        skip_space();
        if (at_ < text_.size() && text_[at_] == close) {
            ++at_;
            ok = true;
        }
        while (!ok && at_ < text_.size()) {
            Child child;
            if (object) {
                skip_space();
                std::string key;
                if (!string(&key)) break;
                skip_space();
                if (at_ >= text_.size() || text_[at_] != ':') break;
                ++at_;
                // Offsets into the shared `keys_`, as views would dangle when it grows. Members of
                // an array leave both at 0.
                child.key_begin = static_cast<std::uint32_t>(keys_.size());
                child.key_length = static_cast<std::uint32_t>(key.size());
                keys_ += key;
            }
            const auto member = value();
            if (!member) break;
            child.node = *member;
            members.push_back(child);
            skip_space();
            if (at_ < text_.size() && text_[at_] == ',') {
                ++at_;
                continue;
            }
            if (at_ < text_.size() && text_[at_] == close) {
                ++at_;
                ok = true;
            }
            break;
        }
        // What was read is kept, so a broken text still maps the values before its fault.
        Node& node = nodes_[id];
        node.is_object = object;
        node.children_begin = static_cast<std::uint32_t>(children_.size());
        node.children_count = static_cast<std::uint32_t>(members.size());
        children_.insert(children_.end(), members.begin(), members.end());
        return ok;
    }

    std::string_view text_;
    std::vector<Node>& nodes_;
    std::vector<Child>& children_;
    std::string& keys_;
    std::size_t at_ = 0;
    std::size_t depth_ = 0;
};

// A pointer's next reference token, unescaped; `at` is just past the "/" that starts it.
std::string next_token(const std::string& pointer, std::size_t& at) {
    std::string token;
    while (at < pointer.size() && pointer[at] != '/') {
        // Both escapes are decoded in one pass, so "~01" gives "~1" and not "/"; a "~" before
        // anything else is kept as it is.
        if (pointer[at] == '~' && at + 1 < pointer.size() && (pointer[at + 1] == '0' || pointer[at + 1] == '1')) {
            token += pointer[at + 1] == '0' ? '~' : '/';
            at += 2;
        } else {
            token += pointer[at++];
        }
    }
    return token;
}

std::optional<std::uint32_t> array_index(const std::string& token) {
    // Ten digits are enough for 4294967295 and cannot overflow the 64-bit sum; a leading zero, as
    // in "01", names no index.
    if (token.empty() || token.size() > 10 || (token.size() > 1 && token[0] == '0')) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : token) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (v > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return static_cast<std::uint32_t>(v);
}

}  // namespace

JsonSourceMap::JsonSourceMap(std::string_view text) {
    // Offsets are kept in 32 bits; no file the readers take comes near that.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max()) return;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') line_starts_.push_back(static_cast<std::uint32_t>(i + 1));
    }
    Walker(text, nodes_, children_, keys_).run();
}

TextPosition JsonSourceMap::position_at(std::uint32_t offset) const {
    // line_starts_ holds where lines 2, 3, ... begin.
    const auto after = std::upper_bound(line_starts_.begin(), line_starts_.end(), offset);
    const std::size_t line = static_cast<std::size_t>(after - line_starts_.begin()) + 1;
    const std::uint32_t start = line == 1 ? 0 : *(after - 1);
    return TextPosition{line, static_cast<std::size_t>(offset - start) + 1};
}

std::optional<TextPosition> JsonSourceMap::find(const std::string& pointer) const {
    // Empty when the text was too long to map or held no value at all.
    if (nodes_.empty()) return std::nullopt;
    // The empty pointer names the whole document, while "/" names a member whose key is empty.
    if (!pointer.empty() && pointer[0] != '/') return std::nullopt;
    std::uint32_t current = 0;
    std::size_t at = 0;
    while (at < pointer.size()) {
        ++at;  // the "/"
        const std::string token = next_token(pointer, at);
        const Node& node = nodes_[current];
        // A scalar has no children and is not an object, so a pointer that goes on below one fails
        // the index check.
        const Child* first = children_.data() + node.children_begin;
        const Child* last = first + node.children_count;
        if (node.is_object) {
            // Of repeated keys the parser keeps the last value, so the map names that one.
            const Child* found = nullptr;
            for (const Child* c = last; c != first; --c) {
                if (std::string_view(keys_).substr((c - 1)->key_begin, (c - 1)->key_length) == token) {
                    found = c - 1;
                    break;
                }
            }
            if (!found) return std::nullopt;
            current = found->node;
        } else {
            const auto index = array_index(token);
            if (!index || *index >= node.children_count) return std::nullopt;
            current = first[*index].node;
        }
    }
    return position_at(nodes_[current].offset);
}

std::optional<std::pair<TextPosition, std::string>> JsonSourceMap::syntax_error(std::string_view text) {
    const auto fault = json_fault(text);
    if (!fault) return std::nullopt;
    return std::make_pair(position_of(text, fault->offset), fault->what);
}

}  // namespace platform
