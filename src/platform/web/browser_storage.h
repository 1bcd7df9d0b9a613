#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::web {

// The user data folder kept in the browser's persistent storage (IndexedDB), one store per
// folder of the site (two copies of the game under /klasse-5a/ and /klasse-5b/ keep their own
// files). The folder itself lives in memory: the stored files are copied in once, before
// anything reads it, and each changed file is stored after every change. A save merges with
// the file as stored now, which another tab may have written meanwhile (the merge rule says
// how), and the other tabs of the folder take the new file in. The page can see whether
// everything written is stored: `Module.blockquizStorage.state` is "loading", "saving",
// "saved" or "unavailable" (the browser refused the store, as in some private modes), and a
// page closed while "saving" is asked to stay.
class BrowserStorage final {
public:
    // Two versions of the file `name` written apart since `base` (nullopt: none was known) as
    // one; "mine" is this tab's.
    using MergeRule = std::function<std::string(std::string_view name, const std::optional<std::string>& base,
                                                const std::string& mine, const std::string& theirs)>;

    // Mounts the store at `folder` and copies the stored files in, then calls `ready` with the
    // storage and whether the store could be read. A refused store leaves the folder empty, so
    // the game starts with its defaults and its changes last until the page closes.
    static void open(const std::filesystem::path& folder,
                     std::function<void(std::unique_ptr<BrowserStorage> storage, bool stored)> ready);
    ~BrowserStorage();
    BrowserStorage(const BrowserStorage&) = delete;
    BrowserStorage& operator=(const BrowserStorage&) = delete;

    // How two versions of a file become one; without a rule the last one written wins.
    void set_merge_rule(MergeRule rule) { merge_rule_ = std::move(rule); }
    // Called with the name of a file of the folder that now holds what another tab stored, or
    // a merge with it, so whoever keeps the file's contents in memory reads it again.
    void on_changed_outside(std::function<void(std::string_view name)> listener) { outside_ = std::move(listener); }

    // The version of the file `name` the program holds although the store has none yet (its
    // defaults): what the first merge with another tab's file tells this tab's changes by.
    void know_version(std::string_view name, std::string_view text);
    // Stores the file `name` of the folder as it is now (or its removal). Changes made while a
    // save runs go out in one more save right after it, so the last change is stored last.
    void changed(std::string_view name);
    // Stores the own theme folder "themes/<folder>" of the folder as it is now, whole, in
    // place of what was stored of it (its removal when it is gone).
    void theme_changed(std::string_view folder);
    // True while a change has not reached the store yet.
    bool saving() const { return saving_; }
    // False once the store refused a save; the next change tries again.
    bool stored() const { return stored_; }

    // Called from the browser.
    void save_ended(bool ok);
    std::string merge(std::string_view name, const std::optional<std::string>& base, const std::string& mine,
                      const std::string& theirs) const;
    void changed_outside(std::string_view name) const;

private:
    BrowserStorage() = default;

    MergeRule merge_rule_;
    std::function<void(std::string_view)> outside_;
    bool saving_ = false;
    bool stored_ = true;
};

}  // namespace platform::web
