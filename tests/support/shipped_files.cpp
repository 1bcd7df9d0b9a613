/*
 * Collects the .scene files under two top folders. A folder that cannot be opened yields the end
 * iterator and adds nothing, instead of throwing.
 */
#include "support/shipped_files.h"

#include <algorithm>

namespace testing_support {

std::vector<std::string> scene_descriptions_below(const std::filesystem::path& root) {
    std::vector<std::string> out;
    for (const char* top : {"scenes", "resources"}) {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root / top, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) break;
            if (it->is_regular_file() && it->path().extension() == ".scene") {
                out.push_back(std::filesystem::relative(it->path(), root).generic_string());
            }
        }
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace testing_support
