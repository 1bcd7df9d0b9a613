#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Lets the player choose a file of the device and hands its name and content to the game: in
// the browser, the browser's own file chooser. Attached as a loop backend where there is such
// a way; the game offers what needs it only then.
class FilePick {
public:
    // The chosen file's own name (no folder) and its bytes; `name` is empty when the player
    // chose nothing or the file could not be read, and `error` may then say why.
    using Picked = std::function<void(const std::string& name, std::string bytes, const std::string& error)>;

    virtual ~FilePick() = default;
    // Opens the chooser for files of the given kinds (".json,.zip"); `picked` is called once,
    // later, from the main loop's frame. Files above `max_bytes` are not read.
    virtual void pick(std::string_view kinds, std::size_t max_bytes, Picked picked) = 0;
};

}  // namespace platform
