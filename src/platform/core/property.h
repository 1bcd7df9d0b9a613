#pragma once

#include <functional>
#include <string>
#include <variant>

#include "platform/core/math.h"

namespace platform {

class Element;

// A value an animation can move between: a number, a vector or a colour.
using PropertyValue = std::variant<double, Vec2, Color>;

// Linear interpolation between two values of the same kind; `to` when the kinds differ.
PropertyValue interpolate(const PropertyValue& from, const PropertyValue& to, double t);

// A named, animatable property of an element, read and written through functions so widgets
// can offer their own (a progress bar's value, say) beside the built-in ones.
struct Property {
    std::string name;
    std::function<PropertyValue(const Element&)> get;
    std::function<void(Element&, const PropertyValue&)> set;
};

namespace properties {
const Property& position();  // Vec2
const Property& scale();     // Vec2
const Property& rotation();  // double, radians
const Property& opacity();   // double, the tint's alpha
const Property& tint();      // Color, alpha included
}  // namespace properties

}  // namespace platform
