/*
 * Looks up the elements that a behaviour declares and puts what does not fit into words.
 * find_declared() does each lookup, if need be in two steps through a holder.
 * declaration_problems() and absent_optional_elements() run it over a list of declarations and
 * leave the tree unchanged.
 */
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

Element* find_declared(const Element& behaviour, const ElementDeclaration& declaration) {
    if (declaration.within.empty()) return find_declared(behaviour, declaration.path);
    // A missing holder is reported by its own declaration; its parts are then not looked for.
    const Element* holder = find_declared(behaviour, declaration.within);
    // The holder goes through the same lookup, so `within` may be a bare name or a path with "/".
    return holder ? find_declared(*holder, declaration.path) : nullptr;
}

std::string declared_path(const ElementDeclaration& declaration) {
    return declaration.within.empty() ? declaration.path : declaration.within + " > " + declaration.path;
}

namespace {

bool holder_missing(const Element& behaviour, const ElementDeclaration& d) {
    // find_declared() gives nullptr for a missing holder and for a missing part alike; this test
    // tells the two apart.
    return !d.within.empty() && !find_declared(behaviour, d.within);
}

}  // namespace

std::vector<std::string> declaration_problems(const Element& behaviour, const ElementDeclarations& declarations) {
    std::vector<std::string> problems;
    for (const ElementDeclaration& d : declarations) {
        if (holder_missing(behaviour, d)) continue;
        const Element* found = find_declared(behaviour, d);
        if (!found) {
            if (d.presence == Presence::Required) problems.push_back(declared_path(d) + ": missing (a " + d.type_name + ")");
        } else if (d.has_type && !d.has_type(*found)) {
            // Optional elements get here too: they may be absent, but not of another class.
            problems.push_back(declared_path(d) + ": is a " + readable_type_name(typeid(*found)) + ", not a " + d.type_name);
        }
    }
    return problems;
}

std::vector<std::string> absent_optional_elements(const Element& behaviour, const ElementDeclarations& declarations) {
    std::vector<std::string> absent;
    for (const ElementDeclaration& d : declarations) {
        // There is no holder test here, so an optional part is listed as absent also when its
        // holder is missing.
        if (d.presence == Presence::Optional && !find_declared(behaviour, d)) absent.push_back(declared_path(d));
    }
    return absent;
}

ElementDeclarations required_paths(const std::vector<std::string>& paths) {
    ElementDeclarations out;
    for (const std::string& path : paths) {
        // The empty has_type lets an element of any class pass; the type name only serves the
        // "missing" message.
        out.push_back({path, {}, Presence::Required, readable_type_name(typeid(Element)), nullptr});
    }
    return out;
}

std::string readable_type_name(const std::type_info& type) {
#if defined(__GNUC__) || defined(__clang__)
    int status = 0;
    // __cxa_demangle returns a buffer from malloc that the caller owns, hence std::free as the
    // deleter.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    if (status == 0 && name) return name.get();
#endif
    // The fallback when demangling fails, and the only answer with other compilers: the name as
    // the implementation spells it.
    return type.name();
}

}  // namespace platform
