/*
 * Turns keyframe tracks and a moment in time into property values written to elements. Adding a
 * track puts its keys in time order, which sampling relies on for its binary search. Applying an
 * animation samples each track and passes the result to the property's setter. The time comes from
 * the caller; no playing position is kept here.
 */
#include "platform/anim/animation.h"

#include <algorithm>

#include "platform/core/element.h"
#include "platform/draw/sprite.h"

namespace platform {

namespace {
// A single static object, since add_track recognises this property by its address.
const Property& visible_property() {
    static const Property p{
        "visible", [](const Element& e) -> PropertyValue { return e.visible() ? 1.0 : 0.0; },
        [](Element& e, const PropertyValue& v) {
            if (const auto* d = std::get_if<double>(&v)) e.set_visible(*d != 0.0);
        }};
    return p;
}
}  // namespace

const Property* animatable_property(std::string_view name) {
    if (name == "position") return &properties::position();
    if (name == "scale") return &properties::scale();
    if (name == "rotation") return &properties::rotation();
    if (name == "opacity") return &properties::opacity();
    if (name == "tint") return &properties::tint();
    if (name == "visible") return &visible_property();
    if (name == "frame") return &Sprite::frame_property();
    return nullptr;
}

PropertyValue AnimationTrack::sample(double time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](double t, const Keyframe& k) { return t < k.time; });
    // The checks above leave a time between the first and last key, so both neighbours exist. With
    // keys at 0, 1 and 3, time 1.5 gives a = 1 and b = 3, a fraction of 0.25.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (interpolation == TrackInterpolation::Discrete || b.time <= a.time) return a.value;
    return interpolate(a.value, b.value, (time - a.time) / (b.time - a.time));
}

Animation::Animation(std::string name, double length, bool loop)
    : name_(std::move(name)), length_(std::max(0.0, length)), loop_(loop) {}

void Animation::add_track(AnimationTrack track) {
    // A visibility or a frame number has no in-between.
    if (track.property == &visible_property() || track.property == &Sprite::frame_property()) {
        track.interpolation = TrackInterpolation::Discrete;
    }
    // Stable, so keys sharing a time keep their given order. Between the ends, sampling at that
    // time takes the last of them.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Keyframe& l, const Keyframe& r) { return l.time < r.time; });
    tracks_.push_back(std::move(track));
}

void Animation::apply(Element& root, double time) const {
    for (const AnimationTrack& track : tracks_) {
        if (!track.property || track.keys.empty()) continue;
        // Looked up each time: elements may come and go while the animation runs.
        if (Element* target = root.node(track.target)) track.property->set(*target, track.sample(time));
    }
}

}  // namespace platform
