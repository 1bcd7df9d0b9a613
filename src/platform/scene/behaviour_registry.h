#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/element.h"

namespace platform {

// The classes that descriptions may name as an element's behaviour, by name. The program
// fills one at start (game code adds its screens and skins) and hands it to the scene loader.
// Each behaviour may declare the element paths it finds below itself, so a test can check every
// description that uses it before a player meets a renamed element.
class BehaviourRegistry final {
public:
    using Factory = std::function<std::unique_ptr<Element>()>;

    // Registers class T, made with its default constructor, needing the elements at `required`
    // (paths relative to the behaviour's element).
    template <class T>
    void add(std::string name, std::vector<std::string> required = {}) {
        add(std::move(name), [] { return std::make_unique<T>(); }, std::move(required), typeid(T));
    }
    // Registers a factory; a later one of the same name replaces it. `made` names the class the
    // factory makes, so that built elements can be traced back to their behaviour.
    void add(std::string name, Factory factory, std::vector<std::string> required = {},
             std::type_index made = typeid(Element));
    bool has(std::string_view name) const;
    // A new element of the behaviour's class, or nullptr for an unknown name.
    std::unique_ptr<Element> create(std::string_view name) const;
    // The names of all behaviours, sorted.
    std::vector<std::string> names() const;

    // The element paths that `element`'s behaviour needs and that cannot be found below it, each
    // as "behaviour: path"; empty when its class is no registered behaviour.
    std::vector<std::string> missing_elements(const Element& element) const;
    // The same for every element of a built tree.
    std::vector<std::string> missing_elements_below(const Element& root) const;

private:
    struct Entry {
        Factory factory;
        std::vector<std::string> required;
        std::type_index made = typeid(Element);
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace platform
