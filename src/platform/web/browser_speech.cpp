#include "platform/web/browser_speech.h"

#include <emscripten.h>

#include "platform/io/json.h"

// The browser's side: Module.blockquizSpeech holds the voice chosen for each language (by its
// primary tag, "de", "en") and whether the last part is still being said. Each part gets a turn
// number; what the browser reports of an older turn (a cancelled text ends late) is ignored.
EM_JS(int, bq_speech_open, (void* owner), {
    var synth = typeof speechSynthesis !== "undefined" ? speechSynthesis : null;
    if (!synth || typeof SpeechSynthesisUtterance === "undefined") return 0;
    var speech = Module.blockquizSpeech = {owner: owner, synth: synth, voices: {}, chosen: "", saying: false, turn: 0, said: []};
    var home = {de: "de-de", en: "en-gb"};
    // True when the voice chosen for some language is not the one chosen before.
    speech.choose = function() {
        var list = [];
        try { list = synth.getVoices() || []; } catch (error) {}
        var best = {};
        var scores = {};
        for (var i = 0; i < list.length; i++) {
            var voice = list[i];
            var tag = String(voice.lang || "").toLowerCase().replace("_", "-");
            var primary = tag.split("-")[0];
            if (!primary) continue;
            // A voice of the device itself also speaks without a network.
            var score = (voice.localService ? 4 : 0) + (tag === home[primary] ? 2 : 0) + (voice["default"] ? 1 : 0);
            if (!(primary in best) || score > scores[primary]) {
                best[primary] = voice;
                scores[primary] = score;
            }
        }
        var chosen = Object.keys(best).sort().map(function(primary) { return primary + "=" + best[primary].name; }).join(";");
        speech.voices = best;
        if (chosen === speech.chosen) return false;
        speech.chosen = chosen;
        return true;
    };
    speech.choose();
    var changed = function() {
        if (speech.choose() && speech.owner) Module["_bq_speech_voices_changed"](speech.owner);
    };
    if (synth.addEventListener) synth.addEventListener("voiceschanged", changed);
    else synth.onvoiceschanged = changed;
    return 1;
});

EM_JS(int, bq_speech_has_voice, (const char* language), {
    var speech = Module.blockquizSpeech;
    return speech && speech.voices[UTF8ToString(language)] ? 1 : 0;
});

EM_JS(void, bq_speech_say, (const char* stretches_json, double volume, double rate), {
    var speech = Module.blockquizSpeech;
    if (!speech) return;
    var stretches = JSON.parse(UTF8ToString(stretches_json));
    var turn = ++speech.turn;
    try { speech.synth.cancel(); } catch (error) {}
    var ended = function() {
        if (speech.turn !== turn) return;
        speech.saying = false;
        speech.said = [];
    };
    speech.saying = true;
    // Held here until they are said: a browser may forget to report the end of a text that
    // nothing refers to any more.
    speech.said = [];
    var characters = 0;
    stretches.forEach(function(stretch, index) {
        characters += stretch.text.length;
        var utterance = new SpeechSynthesisUtterance(stretch.text);
        var voice = speech.voices[stretch.language];
        if (voice) {
            utterance.voice = voice;
            utterance.lang = voice.lang;
        } else {
            utterance.lang = stretch.language;
        }
        utterance.volume = volume;
        utterance.rate = rate;
        if (index === stretches.length - 1) utterance.onend = ended;
        // A stretch that cannot be said ends the part: the game goes on with the next one.
        utterance.onerror = ended;
        speech.said.push(utterance);
        try {
            speech.synth.speak(utterance);
        } catch (error) {
            ended();
        }
    });
    // Some browsers never report the end of a long text: the part ends after a generous while.
    setTimeout(ended, 5000 + 250 * characters);
});

EM_JS(void, bq_speech_cancel, (), {
    var speech = Module.blockquizSpeech;
    if (!speech) return;
    speech.turn++;
    speech.saying = false;
    speech.said = [];
    try { speech.synth.cancel(); } catch (error) {}
});

EM_JS(int, bq_speech_saying, (), {
    var speech = Module.blockquizSpeech;
    return speech && speech.saying ? 1 : 0;
});

EM_JS(void, bq_speech_close, (void* owner), {
    var speech = Module.blockquizSpeech;
    if (speech && speech.owner === owner) speech.owner = 0;
});

extern "C" EMSCRIPTEN_KEEPALIVE void bq_speech_voices_changed(void* owner) {
    static_cast<platform::web::BrowserSpeech*>(owner)->voices_changed();
}

namespace platform::web {

BrowserSpeech::BrowserSpeech() : available_(bq_speech_open(this) != 0) {}

BrowserSpeech::~BrowserSpeech() {
    cancel();
    bq_speech_close(this);
}

bool BrowserSpeech::has_voice(std::string_view language) const {
    return available_ && bq_speech_has_voice(std::string(language).c_str()) != 0;
}

void BrowserSpeech::say(const std::vector<Stretch>& stretches, double volume) {
    if (!available_) return;
    Json list = Json::array();
    for (const Stretch& stretch : stretches) list.push_back({{"text", stretch.text}, {"language", stretch.language}});
    bq_speech_say(write_json(list).c_str(), volume, SPEECH_RATE);
}

void BrowserSpeech::cancel() {
    if (available_) bq_speech_cancel();
}

bool BrowserSpeech::saying() const { return available_ && bq_speech_saying() != 0; }

void BrowserSpeech::voices_changed() {
    if (listener_) listener_();
}

}  // namespace platform::web
