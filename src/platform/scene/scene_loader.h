#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/element.h"
#include "platform/draw/image.h"
#include "platform/io/json.h"
#include "platform/scene/behaviour_registry.h"
#include "platform/scene/element_types.h"
#include "platform/scene/prop_reader.h"

namespace platform {

class JsonSourceMap;
class Log;
class ResourceTree;

// What building a description gave: the root of the new elements, or nothing and the errors.
struct SceneResult {
    std::unique_ptr<Element> root;
    // Each names the file (with its line where known), the element path and what is wrong.
    std::vector<std::string> errors;
    explicit operator bool() const { return root != nullptr; }
};

// Builds element trees from `.scene` descriptions in the resource tree (format: scenes/README.md).
// An element with a behaviour is made by the registry's class for it; properties go through
// the type's property table. Any unknown type, property, behaviour or key, or a value of the
// wrong kind, fails the whole build with an error per fault; the loader never throws. Parsed
// files are kept, so building the same description again reads nothing.
class SceneLoader final {
public:
    SceneLoader(const ResourceTree& tree, const BehaviourRegistry& behaviours, ImageLoader* images = nullptr,
                const Log* log = nullptr);

    // The element types; more can be added (a module's own drawable, say).
    ElementTypes& types() { return types_; }
    // Lets a description name behaviours the registry lacks: such elements are made plain from
    // their type. For checks that run without the game's classes.
    void set_allow_unknown_behaviours(bool on) { allow_unknown_behaviours_ = on; }

    // The resource path of a description: `path` itself when it ends in ".scene", else with
    // ".scene" added ("scenes/main/main" names "scenes/main/main.scene").
    static std::string scene_path(std::string_view path);
    bool exists(std::string_view path) const;

    // Whether a build writes its errors to the log too, or only hands them to the caller.
    enum class Faults { Log, Return };

    // Builds the description at `path`.
    SceneResult instantiate(std::string_view path, Faults faults = Faults::Log) const;
    // Builds a description given as text, named `file_name` in errors.
    SceneResult instantiate_text(std::string_view file_name, std::string_view text,
                                 Faults faults = Faults::Log) const;

private:
    struct Document;
    struct Build;
    std::shared_ptr<const Document> document(const std::string& path, std::string& error) const;
    std::shared_ptr<const Document> parse(const std::string& file, std::string_view text, std::string& error) const;
    SceneResult build_document(const Document& doc) const;
    // The built document, or the error that kept it from being read; errors are logged.
    SceneResult build_or_fail(const Document* doc, const std::string& error, Faults faults) const;
    std::unique_ptr<Element> build(const Json& node, const std::string& pointer, const std::string& parent_path,
                                   Build& b, const ElementType** made_type) const;
    std::unique_ptr<Element> build_embedded(const Json& node, const std::string& pointer,
                                            const std::string& parent_path, Build& b,
                                            const ElementType** made_type) const;
    void apply_props(Element& element, const ElementType& type, const Json& props, const std::string& pointer,
                     const std::string& path, Build& b) const;
    void add_children(Element& element, const Json& children, const std::string& pointer, const std::string& path,
                      Build& b) const;
    void report(const std::vector<std::string>& errors) const;

    const ResourceTree& tree_;
    const BehaviourRegistry& behaviours_;
    const Log* log_;
    ElementTypes types_;
    mutable PropReader reader_;
    bool allow_unknown_behaviours_ = false;
    mutable std::map<std::string, std::shared_ptr<const Document>> documents_;
};

}  // namespace platform
