/*
 * Turns JSON property values into typed ones. A reader that meets a wrong value returns nullopt
 * and notes the reason with fail(); compound readers such as style_box() and one_animation() call
 * the simple ones, then look at the shared problem_ to stop and to add where it happened. They
 * therefore need problem_ to be empty when they start. Missing pictures and fonts are no such
 * problem: they are logged and replaced, and the read succeeds.
 */
#include "platform/scene/prop_reader.h"

#include <cmath>
#include <numbers>

#include "platform/core/log.h"
#include "platform/draw/text_style.h"
#include "platform/io/resource_tree.h"

namespace platform {

namespace {
std::optional<int> hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::optional<Color> parse_hex(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    // Alpha starts at 255, so the short form "#rrggbb" is opaque.
    int channels[4] = {0, 0, 0, 255};
    // Each step reads the two digits after i. The length is 7 or 9, so i ends at 4 or 6 and i + 2
    // is the last character.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const auto hi = hex_digit(text[i + 1]);
        const auto lo = hex_digit(text[i + 2]);
        if (!hi || !lo) return std::nullopt;
        // "#ff8000" gives 15 * 16 + 15 = 255, then 8 * 16 + 0 = 128, then 0.
        channels[i / 2] = *hi * 16 + *lo;
    }
    return Color::from_rgba8(channels[0], channels[1], channels[2], channels[3]);
}

// A 2 × 2 magenta and black check that makes a missing picture easy to spot.
ImageRef make_placeholder() {
    auto image = std::make_shared<Image>();
    image->width = 2;
    image->height = 2;
    image->rgba = {255, 0, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 255, 255};
    return image;
}
}  // namespace

// Each pointer may be null: warnings then go to stderr, fonts are not checked, or pictures stay
// empty. The placeholder is made once and shared by all pictures that fail to load.
PropReader::PropReader(const ResourceTree* tree, ImageLoader* images, const Log* log)
    : tree_(tree), images_(images), log_(log), placeholder_(make_placeholder()) {}

void PropReader::fail(std::string what) {
    // The first problem stays, as later ones may only follow from it.
    if (problem_.empty()) problem_ = std::move(what);
}

void PropReader::warn(const std::string& message) const {
    if (log_) {
        log_->warning(message);
    } else {
        Log::to_stderr(LogLevel::Warning, message);
    }
}

std::optional<double> PropReader::number(const Json& value) {
    if (value.is_number()) return value.get<double>();
    fail("expected a number");
    return std::nullopt;
}

std::optional<int> PropReader::integer(const Json& value) {
    if (value.is_number_integer()) return value.get<int>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 3.0 passes as 3 and 3.5 does not. The bound keeps the value within int, since casting a
        // larger double would be undefined; it also turns infinity away.
        if (std::floor(d) == d && std::abs(d) < 1e9) return static_cast<int>(d);
    }
    fail("expected a whole number");
    return std::nullopt;
}

std::optional<int> PropReader::integer(const Json& value, int min, int max) {
    const auto i = integer(value);
    // Both ends are allowed. When the value was no whole number at all, the inner call has already
    // noted that, and nullopt is passed on.
    if (i && (*i < min || *i > max)) {
        fail("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        return std::nullopt;
    }
    return i;
}

std::optional<bool> PropReader::boolean(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    fail("expected true or false");
    return std::nullopt;
}

std::optional<std::string> PropReader::string(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    fail("expected a text");
    return std::nullopt;
}

std::optional<Vec2> PropReader::vec2(const Json& value, bool allow_single) {
    if (allow_single && value.is_number()) {
        const double d = value.get<double>();
        // A single number stands for both axes: 2 becomes (2, 2).
        return Vec2{d, d};
    }
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
        return Vec2{value[0].get<double>(), value[1].get<double>()};
    }
    fail(allow_single ? "expected [x, y] or a number" : "expected [x, y]");
    return std::nullopt;
}

std::optional<Color> PropReader::color(const Json& value) {
    if (value.is_string()) {
        // A text that does not parse falls through to the shared message at the end.
        if (auto c = parse_hex(value.get<std::string>())) return c;
    } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Channels in a list are taken as they are, with no division by 255 and no clamping. A
        // list of three keeps the alpha of 1.
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        bool ok = true;
        for (std::size_t i = 0; i < value.size(); ++i) {
            ok = ok && value[i].is_number();
            // `ok` stays false after the first entry that is no number, so get() is not called on
            // a wrong type.
            if (ok) channels[i] = value[i].get<float>();
        }
        if (ok) return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    fail("expected a colour: \"#rrggbb\", \"#rrggbbaa\", [r, g, b] or [r, g, b, a]");
    return std::nullopt;
}

std::optional<std::array<double, 4>> PropReader::sides(const Json& value) {
    if (value.is_number()) {
        const double d = value.get<double>();
        return std::array<double, 4>{d, d, d, d};
    }
    if (value.is_array() && value.size() == 4) {
        std::array<double, 4> out{};
        bool ok = true;
        for (std::size_t i = 0; i < 4; ++i) {
            ok = ok && value[i].is_number();
            if (ok) out[i] = value[i].get<double>();
        }
        if (ok) return out;
    }
    fail("expected [left, top, right, bottom] or a number");
    return std::nullopt;
}

std::optional<StyleBox> PropReader::style_box(const Json& value) {
    if (!value.is_object()) {
        fail("expected a style box object");
        return std::nullopt;
    }
    // Keys that the object leaves out keep the defaults of StyleBox.
    StyleBox box;
    for (const auto& [key, v] : value.items()) {
        if (key == "fill") {
            if (auto c = color(v)) box.fill = *c;
        } else if (key == "draw_fill") {
            if (auto b = boolean(v)) box.draw_fill = *b;
        } else if (key == "border") {
            if (auto c = color(v)) box.border = *c;
        } else if (key == "border_width") {
            if (auto n = number(v)) box.border_width = *n;
        } else if (key == "corner_radius") {
            if (auto n = number(v)) box.corner_radius = *n;
        } else if (key == "content_margin") {
            if (auto s = sides(v)) std::copy(s->begin(), s->end(), box.content_margin);
        } else {
            // An unknown key refuses the whole box, so a misspelt one is noticed instead of having
            // no effect.
            fail("unknown style box key '" + key + "'");
            return std::nullopt;
        }
        // The readers above only note a problem, so it is looked for after each key. A text for
        // "border_width" ends as "in 'border_width': expected a number".
        if (!problem_.empty()) {
            problem_ = "in '" + key + "': " + problem_;
            return std::nullopt;
        }
    }
    return box;
}

std::optional<ImageRef> PropReader::image(const Json& value) {
    auto path = string(value);
    if (!path) return std::nullopt;
    if (auto it = image_cache_.find(*path); it != image_cache_.end()) return it->second;
    // Without an image loader (headless tools and tests) pictures stay empty, silently.
    if (!images_) return ImageRef{};
    ImageRef loaded;
    // This reason stands when there is no tree or the tree knows no file for the path; a failed
    // load replaces it.
    std::string why = "is missing";
    if (tree_) {
        if (auto file = tree_->asset_file(*path)) {
            loaded = images_->load(*file);
            // The loader's reason names the limit a picture exceeds, or what the file really is.
            if (!loaded) why = images_->problem(*file);
            if (!loaded && why.empty()) why = "does not load as a picture";
        }
    }
    if (!loaded) {
        warn("image " + *path + " " + why + "; using a placeholder");
        loaded = placeholder_;
    }
    // Placeholders are cached as well, so a missing picture is tried and warned about once per
    // path, not at each use.
    image_cache_[*path] = loaded;
    return loaded;
}

std::optional<std::string> PropReader::font(const Json& value) {
    auto path = string(value);
    if (!path) return std::nullopt;
    // Without a tree the path is returned unchecked.
    if (tree_ && !tree_->file_exists(*path)) {
        warn("font missing, using the default font: " + *path);
        return TextStyle{}.font;
    }
    return path;
}

std::optional<Keyframe> PropReader::keyframe(const Json& value, std::string_view property) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number()) {
        fail("expected a key [time, value]");
        return std::nullopt;
    }
    Keyframe key;
    key.time = value[0].get<double>();
    const Json& v = value[1];
    if (property == "position" || property == "scale") {
        // Only a scale may be a single number; a position needs both coordinates.
        auto p = vec2(v, property == "scale");
        if (!p) return std::nullopt;
        key.value = *p;
    } else if (property == "rotation") {
        auto d = number(v);
        if (!d) return std::nullopt;
        // Descriptions give degrees and the key holds radians: 90 becomes about 1.571.
        key.value = *d * std::numbers::pi / 180.0;
    } else if (property == "opacity") {
        auto d = number(v);
        if (!d) return std::nullopt;
        key.value = *d;
    } else if (property == "tint") {
        auto c = color(v);
        if (!c) return std::nullopt;
        key.value = *c;
    } else if (property == "visible") {
        auto b = boolean(v);
        if (!b) return std::nullopt;
        // Visibility is stored as a number, like opacity, with 1 for shown and 0 for hidden.
        key.value = *b ? 1.0 : 0.0;
    } else {
        // The properties left over take whole numbers. An unknown name does not get here from
        // one_animation(), which refuses it before reading keys.
        auto i = integer(v);
        if (!i) return std::nullopt;
        key.value = static_cast<double>(*i);
    }
    return key;
}

std::optional<Animation> PropReader::one_animation(const Json& value) {
    // The order of these tests matters: "name" may only be looked up once the value is known to be
    // an object that contains it.
    if (!value.is_object() || !value.contains("name") || !value["name"].is_string()) {
        fail("expected an animation object with a \"name\"");
        return std::nullopt;
    }
    const std::string name = value["name"].get<std::string>();
    // An animation that names neither key lasts 1.0 and does not loop.
    double length = 1.0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    for (const auto& [key, v] : value.items()) {
        if (key == "name") continue;
        if (key == "length") {
            if (auto n = number(v)) length = *n;
        } else if (key == "loop") {
            if (auto b = boolean(v)) loop = *b;
        } else if (key == "tracks") {
            if (!v.is_array()) {
                fail("expected a list of tracks");
            } else {
                for (const Json& t : v) {
                    if (!t.is_object()) {
                        fail("expected a track object");
                        break;
                    }
                    AnimationTrack track;
                    track.target = json_string(t, "target", ".");
                    const std::string property = json_string(t, "property");
                    // The property is settled before the track's other keys are read, because
                    // keyframe() needs it to know the form of a value, wherever "property" stands
                    // in the object.
                    track.property = animatable_property(property);
                    if (!track.property) {
                        fail("unknown track property '" + property + "'");
                        break;
                    }
                    for (const auto& [tkey, tv] : t.items()) {
                        // Both were read above; without this they would be reported as unknown
                        // keys.
                        if (tkey == "target" || tkey == "property") continue;
                        if (tkey == "interpolation") {
                            if (auto i = choice<TrackInterpolation>(
                                    tv, {{"linear", TrackInterpolation::Linear},
                                         {"discrete", TrackInterpolation::Discrete}})) {
                                track.interpolation = *i;
                            }
                        } else if (tkey == "keys" && tv.is_array()) {
                            for (const Json& k : tv) {
                                // A bad key is left out and the loop goes on. The shortened track
                                // does not get out, because the noted problem refuses the whole
                                // animation below.
                                if (auto kf = keyframe(k, property)) track.keys.push_back(*kf);
                            }
                        } else {
                            // "keys" comes here only when its value is not a list.
                            fail(tkey == "keys" ? "expected a list of keys" : "unknown track key '" + tkey + "'");
                        }
                    }
                    tracks.push_back(std::move(track));
                }
            }
        } else {
            fail("unknown animation key '" + key + "'");
        }
        // The breaks above leave only the loop over tracks, so this is where a problem in a track
        // ends the read. For an animation "idle" the message starts with "animation 'idle': ".
        if (!problem_.empty()) {
            problem_ = "animation '" + name + "': " + problem_;
            return std::nullopt;
        }
    }
    // Built only now, since "length" and "loop" may come after "tracks" in the object and the
    // constructor needs both.
    Animation animation(name, length, loop);
    for (AnimationTrack& t : tracks) animation.add_track(std::move(t));
    return animation;
}

std::optional<std::vector<Animation>> PropReader::animations(const Json& value) {
    if (!value.is_array()) {
        fail("expected a list of animations");
        return std::nullopt;
    }
    std::vector<Animation> out;
    for (const Json& a : value) {
        auto animation = one_animation(a);
        // One bad animation drops the whole list. An empty list is fine and gives an empty vector,
        // not nullopt.
        if (!animation) return std::nullopt;
        out.push_back(std::move(*animation));
    }
    return out;
}

}  // namespace platform
