#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/element.h"

namespace platform {

// Whether a description may leave a declared element out.
enum class Presence { Required, Optional };

// One element a behaviour finds below itself: where, of which class, and whether it may be
// missing. The behaviour's code, the scene loader and the data-driven test of the shipped
// descriptions all read the same declaration, so a misspelt name fails loudly.
struct ElementDeclaration {
    // A name alone is looked for among all descendants; "A/B" is a path from the behaviour down.
    std::string path;
    // The declared path of the element to look below instead of the behaviour itself, for a
    // part that each of several elements holds ("KeyHint" within "ButtonAnswer1"); empty for none.
    std::string within;
    Presence presence = Presence::Required;
    // The readable class name, for messages.
    std::string type_name;
    std::function<bool(const Element&)> has_type;
};

using ElementDeclarations = std::vector<ElementDeclaration>;

// Required elements of any class, by path: for behaviours that have not named their classes.
ElementDeclarations required_paths(const std::vector<std::string>& paths);

// The element at a declared path below `behaviour`, whatever its class; nullptr when none.
Element* find_declared(const Element& behaviour, std::string_view path);
// The declared element below `behaviour`, looked for within its `within` element if it names one.
Element* find_declared(const Element& behaviour, const ElementDeclaration& declaration);

// The declaration as it reads in messages: "ButtonAnswer1 > KeyHint" for one within another.
std::string declared_path(const ElementDeclaration& declaration);

// What is wrong with `behaviour`'s elements: each required element that is missing and each
// element present with another class, as "path: ...". Empty when all is well.
std::vector<std::string> declaration_problems(const Element& behaviour, const ElementDeclarations& declarations);

// The declared paths of the optional elements missing below `behaviour`: a shipped description
// holds them all.
std::vector<std::string> absent_optional_elements(const Element& behaviour, const ElementDeclarations& declarations);

// The readable name of a class ("platform::Label").
std::string readable_type_name(const std::type_info& type);

// A declared element of class T, to be written once beside the code that uses it:
//   const Declared<Label> QUIZ_LABEL{"QuizLabel"};
//   label_ = QUIZ_LABEL.in(*this);
template <class T>
class Declared {
public:
    constexpr explicit Declared(std::string_view path, Presence presence = Presence::Required)
        : path_(path), presence_(presence) {}

    std::string_view path() const { return path_; }
    Presence presence() const { return presence_; }
    // The element below `behaviour`, or nullptr when it is missing or of another class.
    T* in(const Element& behaviour) const { return dynamic_cast<T*>(find_declared(behaviour, path_)); }
    // This element as a part of `holder`'s element: found with in(*holder_element).
    template <class U>
    ElementDeclaration within(const Declared<U>& holder) const {
        ElementDeclaration d = declaration();
        d.within = std::string(holder.path());
        return d;
    }
    ElementDeclaration declaration() const {
        return {std::string(path_), {}, presence_, readable_type_name(typeid(T)),
                [](const Element& e) {
                    if constexpr (std::is_same_v<T, Element>) {
                        return true;
                    } else {
                        return dynamic_cast<const T*>(&e) != nullptr;
                    }
                }};
    }
    operator ElementDeclaration() const { return declaration(); }

private:
    std::string_view path_;
    Presence presence_;
};

}  // namespace platform
