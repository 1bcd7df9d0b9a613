/*
 * Keeps element types by name and finds a property's setter by going from a type up through its
 * bases, so a type's own setter wins over an inherited one.
 */
#include "platform/scene/element_types.h"

namespace platform {

void ElementTypes::add(ElementType type) {
    // The name is copied out first, because `type` is then moved as a whole and must keep its own
    // name.
    std::string name = type.name;
    types_[std::move(name)] = std::move(type);
}

const ElementType* ElementTypes::find(std::string_view name) const {
    const auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

const PropSetter* ElementTypes::find_prop(const ElementType& type, std::string_view prop) const {
    // A bounded walk: a base chain that loops by mistake must not hang the loader.
    const ElementType* at = &type;
    for (std::size_t depth = 0; at && depth < types_.size(); ++depth) {
        if (const auto it = at->props.find(prop); it != at->props.end()) return &it->second;
        // A base that is not registered gives nullptr, which ends the walk as if the chain stopped
        // there.
        at = at->base.empty() ? nullptr : find(at->base);
    }
    return nullptr;
}

std::vector<std::string> ElementTypes::names() const {
    std::vector<std::string> out;
    for (const auto& [name, type] : types_) out.push_back(name);
    return out;
}

}  // namespace platform
