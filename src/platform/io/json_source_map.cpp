#include "platform/io/json_source_map.h"

#include <cctype>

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

// A small recursive walk over JSON text that records where each value begins. It trusts the
// text to be valid (nlohmann parses it first) and simply stops at anything unexpected.
class Walker {
public:
    Walker(std::string_view text, std::unordered_map<std::string, TextPosition>& out) : text_(text), out_(out) {}

    void run() { value(""); }

private:
    void skip_space() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }

    bool string(std::string* into) {
        if (at_ >= text_.size() || text_[at_] != '"') return false;
        ++at_;
        while (at_ < text_.size() && text_[at_] != '"') {
            if (text_[at_] == '\\') {
                ++at_;
                if (into && at_ < text_.size()) into->push_back(text_[at_] == 'n' ? '\n' : text_[at_]);
            } else if (into) {
                into->push_back(text_[at_]);
            }
            ++at_;
        }
        if (at_ >= text_.size()) return false;
        ++at_;
        return true;
    }

    static std::string escape_pointer(const std::string& key) {
        std::string out;
        for (char c : key) {
            if (c == '~') out += "~0";
            else if (c == '/') out += "~1";
            else out += c;
        }
        return out;
    }

    bool value(const std::string& pointer) {
        skip_space();
        if (at_ >= text_.size() || ++depth_ > kMaxDepth) return false;
        out_.emplace(pointer, position_of_cached(at_));
        bool ok = true;
        const char c = text_[at_];
        if (c == '{') {
            ok = object(pointer);
        } else if (c == '[') {
            ok = array(pointer);
        } else if (c == '"') {
            ok = string(nullptr);
        } else {
            while (at_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[at_])) &&
                   text_[at_] != ',' && text_[at_] != ']' && text_[at_] != '}') {
                ++at_;
            }
        }
        --depth_;
        return ok;
    }

    bool object(const std::string& pointer) {
        ++at_;
        skip_space();
        if (at_ < text_.size() && text_[at_] == '}') return ++at_, true;
        while (at_ < text_.size()) {
            skip_space();
            std::string key;
            if (!string(&key)) return false;
            skip_space();
            if (at_ >= text_.size() || text_[at_] != ':') return false;
            ++at_;
            if (!value(pointer + "/" + escape_pointer(key))) return false;
            skip_space();
            if (at_ < text_.size() && text_[at_] == ',') {
                ++at_;
                continue;
            }
            if (at_ < text_.size() && text_[at_] == '}') return ++at_, true;
            return false;
        }
        return false;
    }

    bool array(const std::string& pointer) {
        ++at_;
        skip_space();
        if (at_ < text_.size() && text_[at_] == ']') return ++at_, true;
        for (std::size_t index = 0; at_ < text_.size(); ++index) {
            if (!value(pointer + "/" + std::to_string(index))) return false;
            skip_space();
            if (at_ < text_.size() && text_[at_] == ',') {
                ++at_;
                continue;
            }
            if (at_ < text_.size() && text_[at_] == ']') return ++at_, true;
            return false;
        }
        return false;
    }

    // Positions are asked for in increasing order, so counting lines goes on from the last one.
    TextPosition position_of_cached(std::size_t offset) {
        for (; counted_ < offset; ++counted_) {
            if (text_[counted_] == '\n') {
                ++pos_.line;
                pos_.column = 1;
            } else {
                ++pos_.column;
            }
        }
        return pos_;
    }

    static constexpr int kMaxDepth = 512;
    std::string_view text_;
    std::unordered_map<std::string, TextPosition>& out_;
    std::size_t at_ = 0;
    std::size_t counted_ = 0;
    TextPosition pos_;
    int depth_ = 0;
};

}  // namespace

JsonSourceMap::JsonSourceMap(std::string_view text) { Walker(text, starts_).run(); }

std::optional<TextPosition> JsonSourceMap::find(const std::string& pointer) const {
    auto it = starts_.find(pointer);
    if (it == starts_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::pair<TextPosition, std::string>> JsonSourceMap::syntax_error(std::string_view text) {
    // The parser's own exception carries the byte offset; it stays inside this function.
    try {
        const Json parsed = Json::parse(text.begin(), text.end());
        (void)parsed;
    } catch (const Json::parse_error& e) {
        const std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..."
        const auto colon = what.find(": ", what.find("parse error"));
        if (colon != std::string::npos) what = what.substr(colon + 2);
        return std::make_pair(position_of(text, offset), what);
    }
    return std::nullopt;
}

}  // namespace platform
