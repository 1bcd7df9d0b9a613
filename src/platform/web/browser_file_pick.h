#pragma once

#include <map>
#include <string>

#include "platform/core/main_loop.h"
#include "platform/io/file_pick.h"

namespace platform::web {

// The browser's file chooser (an <input type="file"> opened by the game). The chosen file is
// read in the browser and handed to the game at the start of the next frame. The open chooser
// is `Module.blockquizFilePick` for the page's test.
class BrowserFilePick final : public FilePick {
public:
    explicit BrowserFilePick(MainLoop& loop) : loop_(loop) {}
    ~BrowserFilePick() override;
    BrowserFilePick(const BrowserFilePick&) = delete;
    BrowserFilePick& operator=(const BrowserFilePick&) = delete;

    void pick(std::string_view kinds, std::size_t max_bytes, Picked picked) override;

    // Called from the browser once per pick.
    void picked(int token, std::string name, std::string bytes, std::string error);

private:
    MainLoop& loop_;
    std::map<int, Picked> waiting_;
    int next_token_ = 1;
};

}  // namespace platform::web
