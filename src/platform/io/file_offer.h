#pragma once

#include <string_view>

namespace platform {

// Hands a file the game made to the player outside the game's own folder: in the browser,
// as a download. Attached as a loop backend where there is such a way; without one, the game
// writes the file into the user data folder and says where.
class FileOffer {
public:
    virtual ~FileOffer() = default;
    // Offers `bytes` under the file name `name`; false when the offer could not be made.
    virtual bool offer(std::string_view name, std::string_view mime_type, std::string_view bytes) = 0;
};

}  // namespace platform
