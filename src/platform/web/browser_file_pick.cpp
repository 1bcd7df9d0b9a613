#include "platform/web/browser_file_pick.h"

#include <emscripten.h>

// Opens a chooser for one file. The browser opens it only right after a press of the player;
// where the press the game heard no longer counts, a button of the page takes one. Every way it ends (a file read, a file
// too large or unreadable, the chooser closed) calls bq_file_picked exactly once; a chooser
// closed without a word from the browser simply never answers, and the game waits for nothing.
EM_JS(void, bq_pick_file, (void* owner, int token, const char* kinds, double max_bytes), {
    var input = document.createElement("input");
    input.type = "file";
    input.accept = UTF8ToString(kinds);
    input.style.display = "none";
    var answered = false;
    var answer = function(name, bytes, error) {
        if (answered) return;
        answered = true;
        if (input.parentNode) input.parentNode.removeChild(input);
        if (Module.blockquizFilePick === input) Module.blockquizFilePick = null;
        var strings = [name, error].map(function(text) {
            var size = lengthBytesUTF8(text) + 1;
            var at = _malloc(size);
            stringToUTF8(text, at, size);
            return at;
        });
        var length = bytes ? bytes.length : 0;
        var data = _malloc(Math.max(1, length));
        if (bytes) HEAPU8.set(bytes, data);
        Module["_bq_file_picked"](owner, token, strings[0], data, length, strings[1]);
        [data].concat(strings).forEach(function(at) { _free(at); });
    };
    input.addEventListener("change", function() {
        var file = input.files && input.files[0];
        if (!file) { answer("", null, ""); return; }
        if (file.size > max_bytes) {
            answer("", null, "Die Datei „" + file.name + "“ ist größer als " + Math.floor(max_bytes / 1048576) + " MiB.");
            return;
        }
        var reader = new FileReader();
        reader.onload = function() { answer(file.name, new Uint8Array(reader.result), ""); };
        reader.onerror = function() { answer("", null, "Die Datei „" + file.name + "“ ließ sich nicht lesen."); };
        reader.readAsArrayBuffer(file);
    });
    input.addEventListener("cancel", function() { answer("", null, ""); });
    document.body.appendChild(input);
    Module.blockquizFilePick = input;
    var open = function() {
        try {
            input.click();
        } catch (error) {
            console.warn("Blockquiz: the browser opened no file chooser:", error);
            answer("", null, "Der Browser hat keine Dateiauswahl geöffnet.");
        }
    };
    // The game's press reaches it in the next frame, when the browser may no longer count it
    // as the player's own: then a button of the page asks for the press that opens the chooser.
    if (!navigator.userActivation || navigator.userActivation.isActive) {
        open();
        return;
    }
    var overlay = document.createElement("div");
    overlay.id = "blockquiz-pick";
    var box = document.createElement("div");
    var text = document.createElement("p");
    text.textContent = "Wählen Sie die Datei des Themas: eine Fragedatei (.json) oder ein ZIP-Archiv des Themenordners.";
    var choose = document.createElement("button");
    choose.id = "blockquiz-pick-file";
    choose.textContent = "Datei auswählen";
    var cancel = document.createElement("button");
    cancel.textContent = "Abbrechen";
    [overlay.style, box.style, text.style, choose.style, cancel.style].forEach(function(style) { style.fontFamily = "sans-serif"; });
    Object.assign(overlay.style, {position: "fixed", left: "0", top: "0", right: "0", bottom: "0", zIndex: "1000",
                                  display: "flex", alignItems: "center", justifyContent: "center", background: "rgba(0,0,0,0.55)"});
    Object.assign(box.style, {background: "#5b7cfa", color: "#ffffff", border: "4px solid #ffffff", borderRadius: "20px",
                              padding: "20px 24px", maxWidth: "80%", textAlign: "center", fontSize: "18px"});
    [choose, cancel].forEach(function(button, i) {
        Object.assign(button.style, {fontSize: "20px", margin: "8px", padding: "10px 18px", borderRadius: "14px",
                                     border: "3px solid #ffffff", color: "#ffffff", background: i ? "#8a8fa8" : "#43c64f"});
    });
    box.appendChild(text);
    box.appendChild(choose);
    box.appendChild(cancel);
    overlay.appendChild(box);
    var closeOverlay = function() { if (overlay.parentNode) overlay.parentNode.removeChild(overlay); };
    choose.addEventListener("click", function() { closeOverlay(); open(); });
    cancel.addEventListener("click", function() { closeOverlay(); answer("", null, ""); });
    document.body.appendChild(overlay);
    choose.focus();
});

extern "C" {
EMSCRIPTEN_KEEPALIVE void bq_file_picked(void* owner, int token, const char* name, const char* data, int length,
                                         const char* error) {
    static_cast<platform::web::BrowserFilePick*>(owner)->picked(
        token, name, std::string(data, static_cast<std::size_t>(length > 0 ? length : 0)), error);
}
}

namespace platform::web {

BrowserFilePick::~BrowserFilePick() = default;

void BrowserFilePick::pick(std::string_view kinds, std::size_t max_bytes, Picked picked) {
    const int token = next_token_++;
    waiting_[token] = std::move(picked);
    bq_pick_file(this, token, std::string(kinds).c_str(), static_cast<double>(max_bytes));
}

void BrowserFilePick::picked(int token, std::string name, std::string bytes, std::string error) {
    const auto it = waiting_.find(token);
    if (it == waiting_.end()) return;
    Picked picked = std::move(it->second);
    waiting_.erase(it);
    // The game hears of it inside a frame, as of every other input.
    loop_.call_deferred([picked = std::move(picked), name = std::move(name), bytes = std::move(bytes),
                         error = std::move(error)]() mutable { picked(name, std::move(bytes), error); });
}

}  // namespace platform::web
