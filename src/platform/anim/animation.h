#pragma once

#include <string>
#include <vector>

#include "platform/core/property.h"

namespace platform {

class Element;

// How a track moves between two keys: smoothly, or by jumping at each key.
enum class TrackInterpolation { Linear, Discrete };

// One key of a track: the value at a moment, in seconds from the start.
struct Keyframe {
    double time = 0.0;
    PropertyValue value;
};

// The keys for one property of one element, found by a path relative to the player's root.
struct AnimationTrack {
    std::string target = ".";
    const Property* property = nullptr;
    TrackInterpolation interpolation = TrackInterpolation::Linear;
    // Sorted by time.
    std::vector<Keyframe> keys;

    // The value at `time`: the first key's before it, the last key's after the last.
    PropertyValue sample(double time) const;
};

// A named animation: tracks over a length in seconds, played once or looping.
class Animation final {
public:
    explicit Animation(std::string name = {}, double length = 1.0, bool loop = false);

    const std::string& name() const { return name_; }
    double length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    // Adds a track; its keys are sorted by time. Visibility and frame tracks always jump.
    void add_track(AnimationTrack track);

    // Sets every track's property at `time` on the elements found below `root`.
    void apply(Element& root, double time) const;

private:
    std::string name_;
    double length_;
    bool loop_;
    std::vector<AnimationTrack> tracks_;
};

// The property an animation track may name: "position", "scale", "rotation", "opacity",
// "tint", "visible" (0 hides, anything else shows) or "frame" (a sprite's frame); nullptr
// for any other name.
const Property* animatable_property(std::string_view name);

}  // namespace platform
