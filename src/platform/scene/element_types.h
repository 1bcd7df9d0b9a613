#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/element.h"
#include "platform/io/json.h"
#include "platform/scene/prop_reader.h"

namespace platform {

// Applies one property value to an element; a wrong value is noted on the reader.
using PropSetter = std::function<void(Element&, const Json&, PropReader&)>;

// One type a description may name: how to make it, how to tell that a behaviour's class is one,
// and its properties (the base type's apply too).
struct ElementType {
    std::string name;
    // The type whose properties this one inherits; empty for none.
    std::string base;
    // Makes a plain element of the type; empty for a type that only serves as a base.
    std::function<std::unique_ptr<Element>()> create;
    // True when an element (a behaviour's) is of this type.
    std::function<bool(const Element&)> is_instance;
    std::map<std::string, PropSetter, std::less<>> props;
};

// The table of element types the loader knows, each with its property table.
class ElementTypes final {
public:
    // The platform's types: element, node2d, sprite, tile_layer, animation_player, control and
    // the widgets.
    static ElementTypes standard();

    // Adds a type, or replaces one of the same name.
    void add(ElementType type);
    const ElementType* find(std::string_view name) const;
    // The setter of `prop` on `type` or one of its bases, or nullptr.
    const PropSetter* find_prop(const ElementType& type, std::string_view prop) const;
    // The names of all types, sorted.
    std::vector<std::string> names() const;

    // A type of class T with the given base, made by T's default constructor.
    template <class T>
    static ElementType of(std::string name, std::string base) {
        ElementType type;
        type.name = std::move(name);
        type.base = std::move(base);
        type.create = [] { return std::make_unique<T>(); };
        type.is_instance = [](const Element& e) {
            if constexpr (std::is_same_v<T, Element>) {
                return true;
            } else {
                return dynamic_cast<const T*>(&e) != nullptr;
            }
        };
        return type;
    }

private:
    std::map<std::string, ElementType, std::less<>> types_;
};

}  // namespace platform
