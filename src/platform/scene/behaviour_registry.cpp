/*
 * Keeps behaviours by name, each with its factory, its declared elements and the class it makes.
 * create() goes from a name to a new object; the checks go the other way, from an object's dynamic
 * class to the entries whose `made` equals it. Both see only what add() has registered before.
 */
#include "platform/scene/behaviour_registry.h"

namespace platform {

void BehaviourRegistry::add(std::string name, Factory factory, ElementDeclarations elements, std::type_index made) {
    // operator[] first makes a default Entry, which is why `made` has an initialiser:
    // std::type_index has no default constructor.
    entries_[std::move(name)] = Entry{std::move(factory), std::move(elements), made};
}

const ElementDeclarations& BehaviourRegistry::declarations(std::string_view name) const {
    // The static empty list gives the returned reference something lasting to refer to when the
    // name is unknown.
    static const ElementDeclarations none;
    const auto it = entries_.find(name);
    return it == entries_.end() ? none : it->second.elements;
}

bool BehaviourRegistry::has(std::string_view name) const { return entries_.find(name) != entries_.end(); }

std::unique_ptr<Element> BehaviourRegistry::create(std::string_view name) const {
    const auto it = entries_.find(name);
    // Calling an empty std::function would throw, so an entry without a factory is treated like an
    // unknown name.
    if (it == entries_.end() || !it->second.factory) return nullptr;
    return it->second.factory();
}

std::vector<std::string> BehaviourRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : entries_) out.push_back(name);
    return out;
}

std::vector<std::string> BehaviourRegistry::missing_elements(const Element& element) const {
    std::vector<std::string> missing;
    // typeid gives the object's dynamic class, and the match is exact: a class derived from a
    // registered one does not count as that behaviour.
    const std::type_index type = typeid(element);
    // Plain elements are no behaviour, even where a factory was registered without a class.
    if (type == std::type_index(typeid(Element))) return missing;
    // One class may be registered under several names; each matching entry is then checked and
    // puts its own name in front.
    for (const auto& [name, entry] : entries_) {
        if (entry.made != type) continue;
        for (std::string& problem : declaration_problems(element, entry.elements)) missing.push_back(name + ": " + problem);
    }
    return missing;
}

std::vector<std::string> BehaviourRegistry::missing_elements_below(const Element& root) const {
    std::vector<std::string> missing;
    // A list of pending elements replaces recursion, so a deep tree does not use up the call
    // stack. The root is checked too, and parents come before their children.
    std::vector<const Element*> pending{&root};
    while (!pending.empty()) {
        const Element* e = pending.back();
        pending.pop_back();
        for (std::string& m : missing_elements(*e)) missing.push_back(e->path() + ": " + std::move(m));
        for (const Element* child : e->children()) pending.push_back(child);
    }
    return missing;
}

std::vector<std::string> BehaviourRegistry::absent_optional_elements_below(const Element& root) const {
    std::vector<std::string> absent;
    std::vector<const Element*> pending{&root};
    while (!pending.empty()) {
        const Element* e = pending.back();
        pending.pop_back();
        const std::type_index type = typeid(*e);
        if (type != std::type_index(typeid(Element))) {
            for (const auto& [name, entry] : entries_) {
                if (entry.made != type) continue;
                for (const std::string& path : absent_optional_elements(*e, entry.elements)) {
                    absent.push_back(e->path() + ": " + name + ": " + path);
                }
            }
        }
        for (const Element* child : e->children()) pending.push_back(child);
    }
    return absent;
}

}  // namespace platform
