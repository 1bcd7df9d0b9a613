/*
 * Turns text into JSON values and back, with a limit on nesting enforced before the library parses
 * anything. One scan counts open brackets, and both the parse that yields a value and the one that
 * only locates a fault depend on it. Members are read through a shared lookup, which lets a
 * missing or mistyped one give the caller's fallback.
 */
#include "platform/io/json.h"

namespace platform {

std::optional<std::size_t> json_nesting_fault(std::string_view text) {
    std::size_t depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') {
                // Skips the escaped character too, so in "a\"[" the inner quote does not end the
                // string and the bracket stays uncounted.
                ++i;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_JSON_DEPTH) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer at depth 0 is ignored, since the unsigned count would wrap;
            // mismatched pairs such as "[}" are left to the parser.
            --depth;
        }
    }
    return std::nullopt;
}

Json parse_json(std::string_view text) {
    // The parser itself keeps no deep stack, but every later copy or walk of the value would.
    if (json_nesting_fault(text)) return Json();
    // Without exceptions every fault, a number out of range included, gives a discarded value.
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    // A text that is just `null` gives the same result as a broken one; json_fault tells them
    // apart.
    if (parsed.is_discarded()) return Json();
    return parsed;
}

namespace {

// Accepts every value and keeps the first fault with its offset.
class FaultFinder final : public nlohmann::json_sax<Json> {
public:
    std::optional<JsonFault> fault;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..."
        std::string what = e.what();
        // Cuts the message down to its reason: the tag goes first, then the place, which the
        // offset already gives. A number out of range has no "parse error" lead and loses just the
        // tag.
        if (const auto bracket = what.find("] "); what.starts_with("[json.exception") && bracket != std::string::npos) {
            what = what.substr(bracket + 2);
        }
        if (what.starts_with("parse error")) {
            if (const auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        }
        // The library counts the bytes read, the faulty one included, so for "[1,x" position 4
        // becomes offset 3; 0 stays 0 instead of wrapping.
        fault = JsonFault{position > 0 ? position - 1 : 0, what};
        return false;
    }
};

}  // namespace

std::optional<JsonFault> json_fault(std::string_view text) {
    if (const auto deep = json_nesting_fault(text)) {
        return JsonFault{*deep, "nesting deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels"};
    }
    FaultFinder finder;
    const bool ok = Json::sax_parse(text.begin(), text.end(), &finder, nlohmann::detail::input_format_t::json,
                                    /*strict=*/true);
    if (ok) return std::nullopt;
    if (finder.fault) return finder.fault;
    return JsonFault{text.size(), "not valid JSON"};
}

// Works in one pass, so the "~" of an inserted escape is not escaped again: "a~/b" gives "a~0~1b".
std::string json_pointer_token(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

std::string write_json(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {
// The pointer refers into `object`, so it holds only while that value lives unchanged.
const Json* member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}
}  // namespace

std::string json_string(const Json& object, std::string_view key, std::string_view fallback) {
    const Json* v = member(object, key);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

double json_number(const Json& object, std::string_view key, double fallback) {
    const Json* v = member(object, key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool json_bool(const Json& object, std::string_view key, bool fallback) {
    const Json* v = member(object, key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

// Compares top-level members whole, nested objects included. With before {a:1,b:2}, ours {a:1,b:3}
// and on_disk {a:9,b:2,c:4}, the result is {a:9,b:3,c:4}. A member missing from `ours` is not
// removed from the result.
Json merge_changed_members(const Json& before, const Json& ours, const Json& on_disk) {
    Json merged = on_disk.is_object() ? on_disk : Json::object();
    if (!ours.is_object()) return merged;
    for (const auto& [key, value] : ours.items()) {
        const bool changed = !before.is_object() || !before.contains(key) || before.at(key) != value;
        if (changed || !merged.contains(key)) merged[key] = value;
    }
    return merged;
}

}  // namespace platform
