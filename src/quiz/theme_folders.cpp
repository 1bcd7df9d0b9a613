#include "quiz/theme_folders.h"

#include <algorithm>

#include "platform/io/resource_tree.h"
#include "quiz/name_forms.h"

namespace game {

std::vector<ThemeFolders::Folder> ThemeFolders::list(const platform::ResourceTree& tree,
                                                     const std::vector<std::string>& fallback) {
    std::vector<Folder> folders;
    const auto add_listing = [&](std::string_view base, bool own) {
        const auto entries = tree.list(base);
        if (!entries) return;
        for (const auto& entry : *entries) {
            if (entry.is_folder && !entry.name.starts_with('.')) {
                folders.push_back({entry.name, std::string(base) + entry.name + "/", own});
            }
        }
    };
    add_listing(SHIPPED_PATH, false);
    if (folders.empty()) {
        for (const auto& name : fallback) folders.push_back({name, std::string(SHIPPED_PATH) + name + "/", false});
    }
    const std::size_t shipped = folders.size();
    add_listing(OWN_PATH, true);
    // Names are settled over every folder, question file or not, so the question and theme
    // services, which test for question files each their own way, agree on every name.
    for (std::size_t i = shipped; i < folders.size(); ++i) {
        const auto taken = [&](const std::string& name) {
            const std::string key = theme_key(name);
            return std::any_of(folders.begin(), folders.begin() + static_cast<std::ptrdiff_t>(i),
                               [&](const Folder& f) { return theme_key(f.name) == key; });
        };
        while (taken(folders[i].name)) folders[i].name += OWN_SUFFIX;
    }
    return folders;
}

}  // namespace game
