#include "platform/web/browser_packages.h"

#include <emscripten.h>

#include <string>
#include <utility>

#include "platform/core/main_loop.h"

// The browser fetches the package (from the offline copy when the service worker has it) and
// checks it against its integrity value, so a file cut short or changed on the server never
// reaches the tree; the bytes then go to the game, which unpacks them.
// The packages objects alive on this page: a fetch that ends after the game has stopped (a
// child pressing "Beenden" right after the start) finds its object gone and is dropped.
EM_JS(void, bq_packages_alive, (void* packages, int alive), {
    Module.bqLivePackages = Module.bqLivePackages || new Set();
    if (alive) Module.bqLivePackages.add(packages); else Module.bqLivePackages.delete(packages);
});

EM_JS(void, bq_fetch_package, (void* packages, int package, const char* url, const char* integrity), {
    var address = UTF8ToString(url);
    var alive = function() { return Module.bqLivePackages && Module.bqLivePackages.has(packages); };
    var options = {credentials: "same-origin"};
    var check = UTF8ToString(integrity);
    if (check) options.integrity = check;
    fetch(address, options).then(function(response) {
        if (!response.ok) throw new Error("HTTP " + response.status);
        return response.arrayBuffer();
    }).then(function(buffer) {
        if (!alive()) return;
        var bytes = new Uint8Array(buffer);
        var at = _malloc(Math.max(1, bytes.length));
        HEAPU8.set(bytes, at);
        try {
            Module.ccall("bq_package_arrived", null, ["number", "number", "number", "number"],
                         [packages, package, at, bytes.length]);
        } finally {
            _free(at);
        }
    }, function(error) {
        if (!alive()) return;
        console.warn("Blockquiz: " + address + " could not be fetched: " + error);
        Module.ccall("bq_package_arrived", null, ["number", "number", "number", "number"], [packages, package, 0, -1]);
    });
});

extern "C" EMSCRIPTEN_KEEPALIVE void bq_package_arrived(void* packages, int package, const char* bytes, int length) {
    auto& self = *static_cast<platform::web::BrowserPackages*>(packages);
    if (package < 0) return;
    const bool fetched = length >= 0 && (bytes || length == 0);
    self.arrived(static_cast<std::size_t>(package),
                 fetched ? std::string_view(bytes, static_cast<std::size_t>(length)) : std::string_view(), fetched);
}

namespace platform::web {

BrowserPackages::BrowserPackages(MainLoop& loop, std::filesystem::path root, PackageIndex index)
    : loop_(loop), root_(std::move(root)), index_(std::move(index)), unpacked_(index_.packages().size(), false) {
    bq_packages_alive(this, 1);
}

BrowserPackages::~BrowserPackages() { bq_packages_alive(this, 0); }

bool BrowserPackages::ready(std::string_view path) const {
    const auto& packages = index_.packages();
    for (std::size_t i = 0; i < packages.size(); ++i) {
        if (packages[i].for_path == path) return unpacked_[i];
    }
    return true;
}

void BrowserPackages::fetch(std::string_view path, std::function<void(bool)> done) {
    const auto& packages = index_.packages();
    for (std::size_t i = 0; i < packages.size(); ++i) {
        if (packages[i].for_path != path) continue;
        if (unpacked_[i]) break;
        const bool in_flight = waiting_.count(i) != 0;
        waiting_[i].push_back(std::move(done));
        if (!in_flight) start(i);
        return;
    }
    if (done) done(true);
}

void BrowserPackages::fetch_after_start() {
    const auto& packages = index_.packages();
    for (std::size_t i = 0; i < packages.size(); ++i) {
        if (!packages[i].after_start || unpacked_[i] || waiting_.count(i)) continue;
        waiting_[i];
        start(i);
    }
}

void BrowserPackages::start(std::size_t package) {
    const PackageIndex::Package& p = index_.packages()[package];
    bq_fetch_package(this, static_cast<int>(package), p.file.c_str(), p.integrity.c_str());
}

void BrowserPackages::arrived(std::size_t package, std::string_view bytes, bool fetched) {
    if (package >= unpacked_.size() || unpacked_[package]) return;
    bool unpacked = false;
    if (fetched) {
        std::string error;
        unpacked = PackageIndex::unpack(index_.packages()[package], bytes, root_, &error);
        if (!unpacked) loop_.log().error("Paket nicht entpackt: " + error);
    }
    unpacked_[package] = unpacked;
    answer(package, unpacked);
}

void BrowserPackages::answer(std::size_t package, bool fetched) {
    auto waiting = std::move(waiting_[package]);
    waiting_.erase(package);
    // At the frame's fixed point, where the game changes its tree, never from the browser's
    // callback between frames.
    for (auto& done : waiting) {
        if (done) loop_.call_deferred([done = std::move(done), fetched] { done(fetched); });
    }
    loop_.request_frame();
}

}  // namespace platform::web
