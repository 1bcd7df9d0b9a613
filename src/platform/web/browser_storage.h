#pragma once

#include <filesystem>
#include <functional>
#include <memory>

namespace platform::web {

// The user data folder kept in the browser's persistent storage (IndexedDB). The folder itself
// lives in memory: the stored files are copied into it once, before anything reads it, and it
// is copied back to the store after every change. The page can see whether everything written
// is stored: `Module.blockquizStorage.state` is "loading", "saving", "saved" or "unavailable"
// (the browser refused the store, as in some private modes), and a page closed while
// "saving" is asked to stay.
class BrowserStorage final {
public:
    // Mounts the store at `folder` and copies the stored files in, then calls `ready` with the
    // storage and whether the store could be read. A refused store leaves the folder empty, so
    // the game starts with its defaults and its changes last until the page closes.
    static void open(const std::filesystem::path& folder,
                     std::function<void(std::unique_ptr<BrowserStorage> storage, bool stored)> ready);
    ~BrowserStorage();
    BrowserStorage(const BrowserStorage&) = delete;
    BrowserStorage& operator=(const BrowserStorage&) = delete;

    // Copies the folder to the store. Changes made while a copy runs go out in one more copy
    // right after it, so the last change is always stored last.
    void persist();
    // True while a change has not reached the store yet.
    bool saving() const { return copying_ || copy_again_; }
    // False once the store refused a copy; the next change tries again.
    bool stored() const { return stored_; }

    // Called from the browser when a copy has ended.
    void copy_ended(bool ok);

private:
    BrowserStorage() = default;
    void start_copy();

    bool copying_ = false;
    bool copy_again_ = false;
    bool stored_ = true;
};

}  // namespace platform::web
