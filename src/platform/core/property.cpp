/*
 * Blends typed values and exposes an element's transform, opacity and tint as named pairs of a
 * getter and a setter over one common value type. A value read from a property can be blended by
 * interpolate and passed back to the same property's setter. A setter handed another type writes
 * the element's current value back.
 */
#include "platform/core/property.h"

#include "platform/core/element.h"

namespace platform {

namespace {
// `t` is not clamped, so an overshoot carries through: from 10 to 20 at 1.2 gives 22.
double lerp(double a, double b, double t) { return a + (b - a) * t; }
float lerpf(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }

template <class T>
T value_or(const PropertyValue& v, T fallback) {
    if (const T* p = std::get_if<T>(&v)) return *p;
    return fallback;
}
}  // namespace

PropertyValue interpolate(const PropertyValue& from, const PropertyValue& to, double t) {
    // Differing types have no blend, so the target applies at once, whatever `t` is; below, `to`
    // holds the same type as `from`.
    if (from.index() != to.index()) return to;
    if (const auto* a = std::get_if<double>(&from)) return lerp(*a, std::get<double>(to), t);
    if (const auto* a = std::get_if<Vec2>(&from)) {
        const Vec2 b = std::get<Vec2>(to);
        return Vec2{lerp(a->x, b.x, t), lerp(a->y, b.y, t)};
    }
    // Anything else must be a Color: a further type in PropertyValue needs its own branch above,
    // or std::get throws here.
    const Color a = std::get<Color>(from), b = std::get<Color>(to);
    return Color{lerpf(a.r, b.r, t), lerpf(a.g, b.g, t), lerpf(a.b, b.b, t), lerpf(a.a, b.a, t)};
}

namespace properties {

const Property& position() {
    static const Property p{"position", [](const Element& e) -> PropertyValue { return e.position(); },
                            [](Element& e, const PropertyValue& v) { e.set_position(value_or(v, e.position())); }};
    return p;
}

const Property& scale() {
    static const Property p{"scale", [](const Element& e) -> PropertyValue { return e.scale(); },
                            [](Element& e, const PropertyValue& v) { e.set_scale(value_or(v, e.scale())); }};
    return p;
}

const Property& rotation() {
    static const Property p{"rotation", [](const Element& e) -> PropertyValue { return e.rotation(); },
                            [](Element& e, const PropertyValue& v) { e.set_rotation(value_or(v, e.rotation())); }};
    return p;
}

// Travels as double, although the element stores a float, to take interpolate's scalar branch.
const Property& opacity() {
    static const Property p{
        "opacity", [](const Element& e) -> PropertyValue { return static_cast<double>(e.opacity()); },
        [](Element& e, const PropertyValue& v) {
            e.set_opacity(static_cast<float>(value_or(v, static_cast<double>(e.opacity()))));
        }};
    return p;
}

const Property& tint() {
    static const Property p{"tint", [](const Element& e) -> PropertyValue { return e.tint(); },
                            [](Element& e, const PropertyValue& v) { e.set_tint(value_or(v, e.tint())); }};
    return p;
}

}  // namespace properties
}  // namespace platform
