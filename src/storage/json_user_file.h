#pragma once

#include <optional>
#include <string_view>

#include "platform/io/json.h"

namespace platform {
class UserDataFolder;
}

namespace game {

// A user file that holds one JSON object. Reading never fails loudly: a missing or blank file
// reads as nothing, and a damaged one (no JSON object) is first kept beside as "<name>.bak",
// so whatever it held is not lost when the store later writes a fresh file over it.
class JsonUserFile final {
public:
    JsonUserFile() = delete;

    // The object in the file, or nullopt when there is none (damaged files are kept aside).
    static std::optional<platform::Json> read_object(const platform::UserDataFolder* folder, std::string_view name);
    // Writes the object whole and atomically; false when it could not be written.
    static bool write_object(const platform::UserDataFolder* folder, std::string_view name, const platform::Json& object);
    // The name a damaged file is kept under.
    static std::string backup_name(std::string_view name);
};

}  // namespace game
