#pragma once

#include <string_view>

#include "platform/io/file_offer.h"

namespace platform::web {

// Offers a file as a download of the page: the browser saves it where the player's downloads go.
class BrowserDownload final : public FileOffer {
public:
    bool offer(std::string_view name, std::string_view mime_type, std::string_view bytes) override;
};

}  // namespace platform::web
