#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "platform/io/package_index.h"
#include "platform/io/resource_packages.h"

namespace platform {
class MainLoop;
}

namespace platform::web {

// The resource tree's later parts in the browser: each package the index lists is fetched from
// the site when first asked for (or right after the first frame, when the index says so),
// checked by the browser against its integrity value and unpacked into the tree's folder.
// A service worker that keeps the site offline serves the packages from its cache.
class BrowserPackages final : public ResourcePackages {
public:
    // Unpacks below `root`, the resource tree's folder; answers run as deferred calls of `loop`.
    BrowserPackages(MainLoop& loop, std::filesystem::path root, PackageIndex index);
    BrowserPackages(const BrowserPackages&) = delete;
    BrowserPackages& operator=(const BrowserPackages&) = delete;
    ~BrowserPackages() override;

    bool ready(std::string_view path) const override;
    void fetch(std::string_view path, std::function<void(bool fetched)> done) override;
    // Starts fetching every package the index marks for after the start.
    void fetch_after_start();

    // Called from the browser with the package's bytes, or without them (`fetched` false).
    void arrived(std::size_t package, std::string_view bytes, bool fetched);

private:
    void start(std::size_t package);
    void answer(std::size_t package, bool fetched);

    MainLoop& loop_;
    std::filesystem::path root_;
    PackageIndex index_;
    std::vector<bool> unpacked_;
    // The callers waiting for each package in flight.
    std::map<std::size_t, std::vector<std::function<void(bool)>>> waiting_;
};

}  // namespace platform::web
