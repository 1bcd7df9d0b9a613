#pragma once

#include <array>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/animation.h"
#include "platform/core/math.h"
#include "platform/draw/image.h"
#include "platform/draw/style_box.h"
#include "platform/io/json.h"

namespace platform {

class Log;
class ResourceTree;

// Turns property values of a description into typed values. A value of the wrong kind gives
// nullopt and notes what was expected, which the loader reports with the file, element and
// property. Resources are resolved on the way: a missing image becomes a placeholder and a
// missing font the default one, each with a warning in the log.
class PropReader final {
public:
    PropReader(const ResourceTree* tree, ImageLoader* images, const Log* log);

    std::optional<double> number(const Json& value);
    std::optional<int> integer(const Json& value);
    // A whole number from `min` to `max`.
    std::optional<int> integer(const Json& value, int min, int max);
    std::optional<bool> boolean(const Json& value);
    std::optional<std::string> string(const Json& value);
    // [x, y]; with `allow_single`, a plain number stands for both.
    std::optional<Vec2> vec2(const Json& value, bool allow_single = false);
    // "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] with channels from 0 to 1.
    std::optional<Color> color(const Json& value);
    // [left, top, right, bottom], or one number for all four.
    std::optional<std::array<double, 4>> sides(const Json& value);
    // {"fill", "draw_fill", "border", "border_width", "corner_radius", "content_margin"}.
    std::optional<StyleBox> style_box(const Json& value);
    // A resource path to an image.
    std::optional<ImageRef> image(const Json& value);
    // A resource path to a font file.
    std::optional<std::string> font(const Json& value);
    // The animations of a player (see scenes/README.md for the shape).
    std::optional<std::vector<Animation>> animations(const Json& value);
    // One of the names of `choices`.
    template <class T>
    std::optional<T> choice(const Json& value, std::initializer_list<std::pair<const char*, T>> choices) {
        if (value.is_string()) {
            for (const auto& [name, result] : choices) {
                if (value.get<std::string>() == name) return result;
            }
        }
        std::string names;
        for (const auto& c : choices) names += (names.empty() ? "" : ", ") + std::string("\"") + c.first + "\"";
        fail("expected one of " + names);
        return std::nullopt;
    }

    // Notes what is wrong with the value being read.
    void fail(std::string what);
    // The note of the last value read since clear(), or an empty text.
    const std::string& problem() const { return problem_; }
    void clear() { problem_.clear(); }

private:
    std::optional<Animation> one_animation(const Json& value);
    std::optional<Keyframe> keyframe(const Json& value, std::string_view property);
    void warn(const std::string& message) const;

    const ResourceTree* tree_;
    ImageLoader* images_;
    const Log* log_;
    std::string problem_;
    std::map<std::string, ImageRef> image_cache_;
    ImageRef placeholder_;
};

}  // namespace platform
