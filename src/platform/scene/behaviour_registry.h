#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/element.h"
#include "platform/scene/element_declarations.h"

namespace platform {

// The classes that descriptions may name as an element's behaviour, by name. The program
// fills one at start (game code adds its screens and skins) and hands it to the scene loader.
// Each behaviour may declare the element paths it finds below itself, so a test can check every
// description that uses it before a player meets a renamed element.
class BehaviourRegistry final {
public:
    using Factory = std::function<std::unique_ptr<Element>()>;

    // Registers class T, made with its default constructor, with the elements it finds below
    // itself (T::declared_elements(), say).
    template <class T>
    void add(std::string name, ElementDeclarations elements = {}) {
        add(std::move(name), [] { return std::make_unique<T>(); }, std::move(elements), typeid(T));
    }
    // Registers a factory; a later one of the same name replaces it. `made` names the class the
    // factory makes, so that built elements can be traced back to their behaviour.
    void add(std::string name, Factory factory, ElementDeclarations elements = {}, std::type_index made = typeid(Element));
    bool has(std::string_view name) const;
    // A new element of the behaviour's class, or nullptr for an unknown name.
    std::unique_ptr<Element> create(std::string_view name) const;
    // The names of all behaviours, sorted.
    std::vector<std::string> names() const;

    // The declarations of the behaviour `name`; empty for an unknown one.
    const ElementDeclarations& declarations(std::string_view name) const;
    // What is wrong with the elements `element`'s behaviour declares (a required one missing, one
    // of another class), each as "behaviour: path: ..."; empty when its class is no behaviour.
    std::vector<std::string> missing_elements(const Element& element) const;
    // The same for every element of a built tree, each prefixed with the element's path.
    std::vector<std::string> missing_elements_below(const Element& root) const;
    // The optional elements that behaviours in a built tree declare and do not find, as
    // "element path: behaviour: path": for checking the shipped descriptions, which hold them all.
    std::vector<std::string> absent_optional_elements_below(const Element& root) const;

private:
    struct Entry {
        Factory factory;
        ElementDeclarations elements;
        std::type_index made = typeid(Element);
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace platform
