#include "platform/web/browser_storage.h"

#include <emscripten.h>

#include <string>

// The JavaScript side. Module.blockquizStorage holds the state the page reads and the storage
// object that copies report to (cleared when it is destroyed, so a late report is dropped).
// Every path ends in exactly one report, asynchronously, also when the browser throws.
EM_JS(void, bq_storage_mount, (const char* folder, void* pending, void* owner), {
    var storage = Module.blockquizStorage = {state: "loading", owner: owner};
    addEventListener("beforeunload", function(event) {
        if (storage.state !== "saving") return;
        // The last change is not stored yet: the browser asks the player to stay a moment.
        event.preventDefault();
        event.returnValue = "";
    });
    var loaded = function(error) {
        if (error) console.warn("Blockquiz: no stored player files, the browser refused its storage:", error);
        storage.state = error ? "unavailable" : "saved";
        Module["_bq_storage_loaded"](pending, error ? 0 : 1);
    };
    try {
        var path = UTF8ToString(folder);
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
        FS.syncfs(true, loaded);
    } catch (error) {
        setTimeout(function() { loaded(error); }, 0);
    }
});

EM_JS(void, bq_storage_copy, (void* owner), {
    var storage = Module.blockquizStorage;
    storage.state = "saving";
    var ended = function(error) {
        if (error) console.warn("Blockquiz: the browser did not store the player files:", error);
        if (storage.owner === owner) Module["_bq_storage_copy_ended"](owner, error ? 0 : 1);
    };
    try {
        FS.syncfs(false, ended);
    } catch (error) {
        setTimeout(function() { ended(error); }, 0);
    }
});

EM_JS(void, bq_storage_report, (void* owner, int stored), {
    var storage = Module.blockquizStorage;
    if (storage.owner === owner) storage.state = stored ? "saved" : "unavailable";
});

EM_JS(void, bq_storage_release, (void* owner), {
    var storage = Module.blockquizStorage;
    if (storage && storage.owner === owner) storage.owner = 0;
});

namespace platform::web {

namespace {
// What open() waits with until the stored files are in.
struct PendingOpen {
    std::unique_ptr<BrowserStorage> storage;
    std::function<void(std::unique_ptr<BrowserStorage>, bool)> ready;
};
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void bq_storage_loaded(void* pending, int stored) {
    std::unique_ptr<PendingOpen> open(static_cast<PendingOpen*>(pending));
    auto ready = std::move(open->ready);
    ready(std::move(open->storage), stored != 0);
}

EMSCRIPTEN_KEEPALIVE void bq_storage_copy_ended(void* owner, int stored) {
    static_cast<BrowserStorage*>(owner)->copy_ended(stored != 0);
}
}

void BrowserStorage::open(const std::filesystem::path& folder,
                          std::function<void(std::unique_ptr<BrowserStorage>, bool)> ready) {
    auto pending = std::make_unique<PendingOpen>();
    pending->storage.reset(new BrowserStorage());
    pending->ready = std::move(ready);
    void* owner = pending->storage.get();
    // The browser holds the pending open until bq_storage_loaded takes it back.
    bq_storage_mount(folder.string().c_str(), pending.release(), owner);
}

BrowserStorage::~BrowserStorage() { bq_storage_release(this); }

void BrowserStorage::persist() {
    if (copying_) {
        copy_again_ = true;
        return;
    }
    start_copy();
}

void BrowserStorage::start_copy() {
    copying_ = true;
    copy_again_ = false;
    bq_storage_copy(this);
}

void BrowserStorage::copy_ended(bool ok) {
    copying_ = false;
    stored_ = ok;
    if (copy_again_) {
        start_copy();
        return;
    }
    bq_storage_report(this, ok ? 1 : 0);
}

}  // namespace platform::web
