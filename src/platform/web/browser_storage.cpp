/*
 * Links the user folder in memory to the browser's store through C functions in both directions.
 * open() hands the browser a heap-held PendingOpen and the address of the storage inside it;
 * bq_storage_loaded takes the former back and gives the storage to the caller. The same address
 * returns as `owner` in the other callbacks, which cast it and forward to the member functions.
 * The object therefore stays where it was allocated, and only the unique_ptr to it moves.
 */
#include "platform/web/browser_storage.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

// The browser's side is browser_storage.js. Every path of the open ends in exactly one call of
// bq_storage_loaded, asynchronously, also when the browser throws.
extern "C" {
void bq_storage_mount(const char* folder, void* pending, void* owner);
void bq_storage_changed(const char* name);
void bq_storage_theme(const char* folder);
void bq_storage_know(const char* name, const char* text, int length);
void bq_storage_release(void* owner);
}

namespace platform::web {

namespace {
// What open() waits with until the stored files are in.
struct PendingOpen {
    std::unique_ptr<BrowserStorage> storage;
    std::function<void(std::unique_ptr<BrowserStorage>, bool)> ready;
};

// A negative length means no such version, while 0 is a version that exists and is empty.
std::optional<std::string> bytes(const char* data, int length) {
    if (length < 0) return std::nullopt;
    return std::string(data, static_cast<std::size_t>(length));
}
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void bq_storage_loaded(void* pending, int stored) {
    std::unique_ptr<PendingOpen> open(static_cast<PendingOpen*>(pending));
    auto ready = std::move(open->ready);
    ready(std::move(open->storage), stored != 0);
}

EMSCRIPTEN_KEEPALIVE void bq_storage_copy_ended(void* owner, int stored) {
    static_cast<BrowserStorage*>(owner)->save_ended(stored != 0);
}

// The merged file in memory the browser frees, its length in `length_out`; null without one.
EMSCRIPTEN_KEEPALIVE char* bq_storage_merge(void* owner, const char* name, const char* base, int base_length,
                                            const char* mine, int mine_length, const char* theirs,
                                            int theirs_length, int* length_out) {
    // Only `base` may be absent; the other two are dereferenced at once, so their lengths must be
    // 0 or more.
    const std::string merged = static_cast<BrowserStorage*>(owner)->merge(
        name, bytes(base, base_length), *bytes(mine, mine_length), *bytes(theirs, theirs_length));
    // The extra byte keeps an empty merge from asking for malloc(0), which may return null and
    // would read as no result.
    char* out = static_cast<char*>(std::malloc(merged.size() + 1));
    if (!out) return nullptr;
    std::memcpy(out, merged.data(), merged.size());
    *length_out = static_cast<int>(merged.size());
    return out;
}

EMSCRIPTEN_KEEPALIVE void bq_storage_changed_outside(void* owner, const char* name) {
    static_cast<BrowserStorage*>(owner)->changed_outside(name);
}
}

void BrowserStorage::open(const std::filesystem::path& folder,
                          std::function<void(std::unique_ptr<BrowserStorage>, bool)> ready) {
    auto pending = std::make_unique<PendingOpen>();
    // The constructor is private, so std::make_unique could not reach it.
    pending->storage.reset(new BrowserStorage());
    pending->ready = std::move(ready);
    // Read before the call: arguments are evaluated in no fixed order, and release() empties
    // `pending`.
    void* owner = pending->storage.get();
    // The browser holds the pending open until bq_storage_loaded takes it back.
    bq_storage_mount(folder.string().c_str(), pending.release(), owner);
}

BrowserStorage::~BrowserStorage() { bq_storage_release(this); }

void BrowserStorage::know_version(std::string_view name, std::string_view text) {
    // A string_view need not end in a zero byte, so the name is copied to gain one and the text
    // travels with its length.
    bq_storage_know(std::string(name).c_str(), text.data(), static_cast<int>(text.size()));
}

void BrowserStorage::changed(std::string_view name) {
    saving_ = true;
    bq_storage_changed(std::string(name).c_str());
}

void BrowserStorage::theme_changed(std::string_view folder) { bq_storage_theme(std::string(folder).c_str()); }

void BrowserStorage::save_ended(bool ok) {
    saving_ = false;
    // Overwritten by each result, so a later success clears an earlier refusal.
    stored_ = ok;
}

std::string BrowserStorage::merge(std::string_view name, const std::optional<std::string>& base, const std::string& mine,
                                  const std::string& theirs) const {
    return merge_rule_ ? merge_rule_(name, base, mine, theirs) : mine;
}

void BrowserStorage::changed_outside(std::string_view name) const {
    if (outside_) outside_(name);
}

}  // namespace platform::web
