#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/element.h"

namespace platform {

// The classes that descriptions may name as an element's behaviour, by name. The program
// fills one at start (game code adds its screens and skins) and hands it to the scene loader.
class BehaviourRegistry final {
public:
    using Factory = std::function<std::unique_ptr<Element>()>;

    // Registers class T, made with its default constructor.
    template <class T>
    void add(std::string name) {
        add(std::move(name), [] { return std::make_unique<T>(); });
    }
    // Registers a factory; a later one of the same name replaces it.
    void add(std::string name, Factory factory);
    bool has(std::string_view name) const;
    // A new element of the behaviour's class, or nullptr for an unknown name.
    std::unique_ptr<Element> create(std::string_view name) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace platform
