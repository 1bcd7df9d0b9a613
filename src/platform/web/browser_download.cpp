/*
 * Hands bytes from the program's memory to the browser as a named download. The result tells only
 * whether the script ran without an exception, not whether the file was saved.
 */
#include "platform/web/browser_download.h"

#include <emscripten.h>

#include <string>

// A link to the bytes as a blob, clicked once: the browser's own download, no server involved.
EM_JS(int, bq_offer_download, (const char* name, const char* mime, const char* bytes, int length), {
    try {
        var blob = new Blob([HEAPU8.slice(bytes, bytes + length)], {type: UTF8ToString(mime)});
        var url = URL.createObjectURL(blob);
        var link = document.createElement("a");
        link.href = url;
        link.download = UTF8ToString(name);
        document.body.appendChild(link);
        link.click();
        link.remove();
        // The download may still read from the URL after click() returns, so it is released a
        // minute later.
        setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
        return 1;
    } catch (error) {
        console.warn("Blockquiz: the browser offered no download:", error);
        return 0;
    }
});

namespace platform::web {

bool BrowserDownload::offer(std::string_view name, std::string_view mime_type, std::string_view bytes) {
    // UTF8ToString reads up to a null, which a string_view need not have; the bytes travel with
    // their length instead.
    const std::string file(name);
    const std::string type(mime_type);
    return bq_offer_download(file.c_str(), type.c_str(), bytes.data(), static_cast<int>(bytes.size())) != 0;
}

}  // namespace platform::web
