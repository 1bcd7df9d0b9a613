#pragma once

#include <functional>
#include <string_view>

namespace platform {

// Parts of the resource tree that arrive after the start, each for one resource path: in the
// browser, a theme's folder (its pictures, skin and effects) or one music file come as
// packages of their own, fetched when first needed. Attached as a loop backend where the tree
// comes in parts; without one, every path is on hand from the start.
class ResourcePackages {
public:
    virtual ~ResourcePackages() = default;
    // Whether what `path` needs is in the resource tree now: true for a path that no package is
    // for, and for one whose package has arrived.
    virtual bool ready(std::string_view path) const = 0;
    // Fetches the package for `path` and calls `done(true)` once its files are in the tree, or
    // `done(false)` when it could not be fetched (offline, missing, damaged); a later fetch
    // tries again. A ready path is done at once. `done` runs at the end of a frame, never
    // inside this call unless the path is ready.
    virtual void fetch(std::string_view path, std::function<void(bool fetched)> done) = 0;
};

}  // namespace platform
