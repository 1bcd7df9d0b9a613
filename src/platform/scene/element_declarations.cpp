#include "platform/scene/element_declarations.h"

#include <cstdlib>
#include <memory>

#if defined(__GNUC__) || defined(__clang__)
#include <cxxabi.h>
#endif

namespace platform {

Element* find_declared(const Element& behaviour, std::string_view path) {
    return path.find('/') == std::string_view::npos ? behaviour.find_descendant(path) : behaviour.node(path);
}

std::vector<std::string> declaration_problems(const Element& behaviour, const ElementDeclarations& declarations) {
    std::vector<std::string> problems;
    for (const ElementDeclaration& d : declarations) {
        const Element* found = find_declared(behaviour, d.path);
        if (!found) {
            if (d.presence == Presence::Required) problems.push_back(d.path + ": missing (a " + d.type_name + ")");
        } else if (d.has_type && !d.has_type(*found)) {
            problems.push_back(d.path + ": is a " + readable_type_name(typeid(*found)) + ", not a " + d.type_name);
        }
    }
    return problems;
}

ElementDeclarations required_paths(const std::vector<std::string>& paths) {
    ElementDeclarations out;
    for (const std::string& path : paths) {
        out.push_back({path, Presence::Required, readable_type_name(typeid(Element)), nullptr});
    }
    return out;
}

std::string readable_type_name(const std::type_info& type) {
#if defined(__GNUC__) || defined(__clang__)
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    if (status == 0 && name) return name.get();
#endif
    return type.name();
}

}  // namespace platform
