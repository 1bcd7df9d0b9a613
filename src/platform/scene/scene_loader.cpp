/*
 * Turns parsed JSON descriptions into element trees, gathering faults as text rather than stopping
 * at the first. Both entry points obtain a document, one through the cache and one straight from
 * text, and pass it to a recursive build that creates an element, applies its properties and then
 * builds its children. A node that embeds another description loads that file and re-enters the
 * same recursion. All levels append to one error list, and a single entry in it means no root is
 * handed out. Const calls still change the cache and the property reader without a lock, so calls
 * on one loader must not overlap.
 */
#include "platform/scene/scene_loader.h"

#include <algorithm>
#include <set>

#include "platform/core/log.h"
#include "platform/io/json_source_map.h"
#include "platform/io/resource_tree.h"

namespace platform {

namespace {
constexpr std::string_view kExtension = ".scene";
// Far deeper than any real description; a guard against runaway nesting.
constexpr std::size_t kMaxDepth = 64;
}  // namespace

// One parsed text. The map must come from the same text as the JSON, since it turns a pointer into
// that JSON back into a line number.
struct SceneLoader::Document {
    std::string file;
    Json json;
    std::unique_ptr<JsonSourceMap> map;
};

// The state of one build: where errors go and which files are being embedded.
struct SceneLoader::Build {
    // Neither pointer is owned; both must be set before error() is called and outlive the build.
    const Document* doc = nullptr;
    std::vector<std::string>* errors = nullptr;
    // The chain of files from the outermost description down to this one, not every file seen so
    // far.
    std::vector<std::string> embedding;
    std::size_t depth = 0;

    void error(const std::string& pointer, const std::string& path, const std::string& what) const {
        std::string where = doc->file;
        if (doc->map) {
            if (auto at = doc->map->find(pointer)) where += ":" + std::to_string(at->line);
        }
        errors->push_back(where + ": " + (path.empty() ? std::string("/") : path) + ": " + what);
    }
};

// The tree and the registry are held by reference, so both must outlive the loader. The log may be
// null; report() then writes to stderr.
SceneLoader::SceneLoader(const ResourceTree& tree, const BehaviourRegistry& behaviours, ImageLoader* images,
                         const Log* log)
    : tree_(tree), behaviours_(behaviours), log_(log), types_(ElementTypes::standard()), reader_(&tree, images, log) {}

std::string SceneLoader::scene_path(std::string_view path) {
    // The length is compared first because the subtraction is unsigned: for a path shorter than
    // the extension it would wrap, and substr would throw.
    if (path.size() >= kExtension.size() && path.substr(path.size() - kExtension.size()) == kExtension) {
        return std::string(path);
    }
    return std::string(path) + std::string(kExtension);
}

bool SceneLoader::exists(std::string_view path) const { return tree_.file_exists(scene_path(path)); }

std::shared_ptr<const SceneLoader::Document> SceneLoader::parse(const std::string& file, std::string_view text,
                                                                std::string& error) const {
    // The syntax check comes before parse_json, so malformed text ends here with its line and
    // message.
    if (auto fault = JsonSourceMap::syntax_error(text)) {
        error = file + ":" + std::to_string(fault->first.line) + ": not valid JSON: " + fault->second;
        return nullptr;
    }
    auto doc = std::make_shared<Document>();
    doc->file = file;
    doc->json = parse_json(text);
    doc->map = std::make_unique<JsonSourceMap>(text);
    if (!doc->json.is_object()) {
        error = file + ": a description must be one JSON object";
        return nullptr;
    }
    return doc;
}

std::shared_ptr<const SceneLoader::Document> SceneLoader::document(const std::string& path,
                                                                   std::string& error) const {
    // The key is the full path with its extension, so callers pass the result of scene_path().
    // Only successful parses are stored; a file that failed is read again on the next request.
    if (auto it = documents_.find(path); it != documents_.end()) return it->second;
    const auto text = tree_.read_text(path);
    if (!text) {
        error = path + ": no such description, or it cannot be read";
        return nullptr;
    }
    auto doc = parse(path, *text, error);
    if (doc) documents_[path] = doc;
    return doc;
}

SceneResult SceneLoader::instantiate(std::string_view path, Faults faults) const {
    std::string error;
    // The shared pointer stays in this frame for the whole build, which works on the raw pointer
    // taken from it.
    const auto doc = document(scene_path(path), error);
    return build_or_fail(doc.get(), error, faults);
}

SceneResult SceneLoader::instantiate_text(std::string_view file_name, std::string_view text, Faults faults) const {
    std::string error;
    const auto doc = parse(std::string(file_name), text, error);
    return build_or_fail(doc.get(), error, faults);
}

SceneResult SceneLoader::build_or_fail(const Document* doc, const std::string& error, Faults faults) const {
    SceneResult result;
    if (!doc) {
        result.errors.push_back(error);
    } else {
        result = build_document(*doc);
    }
    if (faults == Faults::Log) report(result.errors);
    return result;
}

void SceneLoader::report(const std::vector<std::string>& errors) const {
    for (const std::string& e : errors) {
        if (log_) {
            log_->error(e);
        } else {
            Log::to_stderr(LogLevel::Error, e);
        }
    }
}

SceneResult SceneLoader::build_document(const Document& doc) const {
    SceneResult result;
    Build b;
    b.doc = &doc;
    b.errors = &result.errors;
    // Seeding the chain with the outermost file lets an embedded description that refers back to
    // it be caught.
    b.embedding.push_back(doc.file);
    const ElementType* type = nullptr;
    auto root = build(doc.json, "", "", b, &type);
    // Each behaviour's declared elements: a required one missing, or one of another class, is a
    // fault of this description, found here rather than in a child's game.
    if (root && result.errors.empty()) {
        for (const std::string& problem : behaviours_.missing_elements_below(*root)) {
            result.errors.push_back(doc.file + ": " + problem);
        }
    }
    // A tree built despite faults stays in the local pointer and is destroyed on return, so the
    // caller gets either a root or errors.
    if (result.errors.empty()) result.root = std::move(root);
    return result;
}

std::unique_ptr<Element> SceneLoader::build(const Json& node, const std::string& pointer,
                                            const std::string& parent_path, Build& b,
                                            const ElementType** made_type) const {
    if (!node.is_object()) {
        b.error(pointer, parent_path, "expected an element object");
        return nullptr;
    }
    // The root counts as depth 1, so 64 levels pass and the 65th is refused. The guard below
    // doesn't exist yet at this point, hence the decrement by hand before returning.
    if (++b.depth > kMaxDepth) {
        b.error(pointer, parent_path, "elements nested too deeply");
        --b.depth;
        return nullptr;
    }
    struct DepthGuard {
        Build& b;
        ~DepthGuard() { --b.depth; }
    } guard{b};
    // Decided before "type" is looked at, so that build_embedded can report a "type" or
    // "behaviour" standing beside "scene".
    if (node.contains("scene")) return build_embedded(node, pointer, parent_path, b, made_type);

    const std::string type_name = json_string(node, "type");
    // An unnamed element takes its type as its name, so two unnamed siblings of the same type
    // clash in add_children.
    const std::string name = json_string(node, "name", type_name);
    const std::string path = parent_path + "/" + name;
    // An unknown key is recorded without leaving, so one run can also report the faults further
    // down this element.
    for (const auto& [key, value] : node.items()) {
        static const std::set<std::string, std::less<>> known = {"type", "name", "behaviour", "props", "children"};
        if (!known.contains(key)) b.error(pointer + "/" + json_pointer_token(key), path, "unknown key '" + key + "'");
    }
    if (node.contains("name") && !node["name"].is_string()) b.error(pointer + "/name", path, "name: expected a text");
    if (!node.contains("type") || !node["type"].is_string()) {
        b.error(pointer, path, "an element needs a \"type\" (or a \"scene\" to embed)");
        return nullptr;
    }
    const ElementType* type = types_.find(type_name);
    if (!type) {
        b.error(pointer + "/type", path, "unknown type '" + type_name + "'");
        return nullptr;
    }

    std::unique_ptr<Element> element;
    if (node.contains("behaviour")) {
        const Json& behaviour = node["behaviour"];
        if (!behaviour.is_string()) {
            b.error(pointer + "/behaviour", path, "behaviour: expected a text");
            return nullptr;
        }
        const std::string behaviour_name = behaviour.get<std::string>();
        element = behaviours_.create(behaviour_name);
        // With unknown behaviours allowed, the element stays null here and is made from its type
        // below.
        if (!element && !allow_unknown_behaviours_) {
            b.error(pointer + "/behaviour", path, "unknown behaviour '" + behaviour_name + "'");
            return nullptr;
        }
        // apply_props picks setters by the type named in the description, so the behaviour's
        // object has to be an instance of that type before any setter runs on it.
        if (element && !type->is_instance(*element)) {
            b.error(pointer + "/behaviour", path,
                    "behaviour '" + behaviour_name + "' does not make an element of type '" + type_name + "'");
            return nullptr;
        }
    }
    if (!element) {
        if (!type->create) {
            b.error(pointer + "/type", path, "type '" + type_name + "' only serves as a base of other types");
            return nullptr;
        }
        element = type->create();
    }
    element->set_name(name);
    if (node.contains("props")) apply_props(*element, *type, node["props"], pointer + "/props", path, b);
    if (node.contains("children")) add_children(*element, node["children"], pointer + "/children", path, b);
    if (made_type) *made_type = type;
    return element;
}

std::unique_ptr<Element> SceneLoader::build_embedded(const Json& node, const std::string& pointer,
                                                     const std::string& parent_path, Build& b,
                                                     const ElementType** made_type) const {
    const std::string shown = json_string(node, "name", "(embedded)");
    const std::string path = parent_path + "/" + shown;
    for (const auto& [key, value] : node.items()) {
        static const std::set<std::string, std::less<>> known = {"scene", "name", "props", "children"};
        if (!known.contains(key)) {
            b.error(pointer + "/" + json_pointer_token(key), path,
                    key == "type" || key == "behaviour"
                        ? "an embedded description brings its own '" + key + "'"
                        : "unknown key '" + key + "'");
        }
    }
    if (!node["scene"].is_string()) {
        b.error(pointer + "/scene", path, "scene: expected a resource path");
        return nullptr;
    }
    const std::string file = scene_path(node["scene"].get<std::string>());
    // Looks only along the current chain. If a.scene embeds b.scene, which embeds a.scene, the
    // chain [a, b] already holds a and the build stops; two siblings embedding the same file are
    // fine, because each gets its own copy of the chain.
    if (std::find(b.embedding.begin(), b.embedding.end(), file) != b.embedding.end()) {
        b.error(pointer + "/scene", path, "'" + file + "' embeds itself");
        return nullptr;
    }
    std::string error;
    const auto doc = document(file, error);
    if (!doc) {
        b.error(pointer + "/scene", path, error);
        return nullptr;
    }

    // The embedded file reports its own faults under its own name.
    Build inner;
    // Pointers restart at the embedded document's root, so lines are looked up in its own map,
    // while the error list is shared with the outer build. Depth carries on, so nesting across
    // files counts towards the same limit.
    inner.doc = doc.get();
    inner.errors = b.errors;
    inner.embedding = b.embedding;
    inner.embedding.push_back(file);
    inner.depth = b.depth;
    const ElementType* type = nullptr;
    const std::size_t errors_before = b.errors->size();
    auto element = build(doc->json, "", parent_path, inner, &type);
    // The list may already hold faults from elsewhere, so only growth during this call counts. On
    // failure the outer props and children are not examined.
    if (!element || !type || b.errors->size() != errors_before) return nullptr;

    // The new name is set before add_children compares siblings, which lets one file be embedded
    // several times in a parent, say as "ok" and "cancel".
    if (node.contains("name")) {
        if (node["name"].is_string()) {
            element->set_name(node["name"].get<std::string>());
        } else {
            b.error(pointer + "/name", path, "name: expected a text");
        }
    }
    // Uses the element's real name: without a "name" here that is the embedded root's own, not
    // "(embedded)".
    const std::string own_path = parent_path + "/" + element->name();
    // The type was passed up by the inner build, also through several embeddings, so the embedded
    // root accepts the properties of its own type. They are applied after those in its file.
    if (node.contains("props")) apply_props(*element, *type, node["props"], pointer + "/props", own_path, b);
    if (node.contains("children")) add_children(*element, node["children"], pointer + "/children", own_path, b);
    if (made_type) *made_type = type;
    return element;
}

void SceneLoader::apply_props(Element& element, const ElementType& type, const Json& props,
                              const std::string& pointer, const std::string& path, Build& b) const {
    if (!props.is_object()) {
        b.error(pointer, path, "props: expected an object");
        return;
    }
    for (const auto& [key, value] : props.items()) {
        const PropSetter* setter = types_.find_prop(type, key);
        const std::string at = pointer + "/" + json_pointer_token(key);
        if (!setter) {
            b.error(at, path, "unknown property '" + key + "' for type '" + type.name + "'");
            continue;
        }
        // The setter's only report of a bad value is the reader's note, and the reader is shared,
        // so a note left by the previous property would otherwise be blamed on this one.
        reader_.clear();
        (*setter)(element, value, reader_);
        if (!reader_.problem().empty()) b.error(at, path, "property '" + key + "': " + reader_.problem());
    }
}

void SceneLoader::add_children(Element& element, const Json& children, const std::string& pointer,
                               const std::string& path, Build& b) const {
    if (!children.is_array()) {
        b.error(pointer, path, "children: expected a list");
        return;
    }
    std::set<std::string> names;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const std::string at = pointer + "/" + std::to_string(i);
        auto child = build(children[i], at, path, b, nullptr);
        // A null child has already added its error to the list; going on lets the remaining
        // siblings be checked too.
        if (!child) continue;
        // Children are found by name; two of the same name would hide one of them.
        if (!names.insert(child->name()).second) {
            b.error(at, path + "/" + child->name(), "another child of '" + element.name() + "' has this name");
        }
        element.add_child(std::move(child));
    }
}

}  // namespace platform
