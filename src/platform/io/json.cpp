#include "platform/io/json.h"

namespace platform {

Json parse_json(std::string_view text) {
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) return Json();
    return parsed;
}

std::string write_json(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {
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

}  // namespace platform
