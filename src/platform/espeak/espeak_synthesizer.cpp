#include "platform/espeak/espeak_synthesizer.h"

#include <dlfcn.h>
#include <espeak-ng/espeak_ng.h>

#include <algorithm>
#include <mutex>

namespace platform::espeak {

namespace {

// The names the library goes by; the first is the one Debian's runtime package installs.
constexpr const char* kLibraryNames[] = {"libespeak-ng.so.1", "libespeak-ng.so"};
// Milliseconds of sound the library hands over at a time; also how often rendering can stop.
constexpr int kBufferMs = 60;

// What one render() collects; the library calls back on the rendering thread.
struct RenderJob {
    std::vector<std::int16_t>* samples;
    const std::function<bool()>* keep_going;
};
thread_local RenderJob* current_job = nullptr;

int collect(short* wav, int count, espeak_EVENT* /*events*/) {
    RenderJob* job = current_job;
    if (!job) return 1;
    if (wav && count > 0) job->samples->insert(job->samples->end(), wav, wav + count);
    // Non-zero tells the library to stop.
    return *job->keep_going && !(*job->keep_going)() ? 1 : 0;
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return out;
}

}  // namespace

// The loaded library: its entry points, looked up by name, and what it found at start.
struct EspeakSynthesizer::Library {
    decltype(&espeak_ng_InitializePath) initialize_path = nullptr;
    decltype(&espeak_ng_Initialize) initialize = nullptr;
    decltype(&espeak_ng_InitializeOutput) initialize_output = nullptr;
    decltype(&espeak_ng_GetSampleRate) get_sample_rate = nullptr;
    decltype(&espeak_ng_ClearErrorContext) clear_error = nullptr;
    decltype(&espeak_SetSynthCallback) set_callback = nullptr;
    decltype(&espeak_SetVoiceByProperties) set_voice = nullptr;
    decltype(&espeak_SetParameter) set_parameter = nullptr;
    decltype(&espeak_Synth) synth = nullptr;
    decltype(&espeak_ListVoices) list_voices = nullptr;

    bool ready = false;
    int sample_rate = 0;
    std::vector<std::string> languages;
    // The library's state is one for the process: one render at a time.
    std::mutex mutex;

    Library() {
        void* handle = nullptr;
        for (const char* name : kLibraryNames) {
            if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr) break;
        }
        if (!handle) return;
        // The library stays loaded for the rest of the process; its state lives in it.
        if (!(find(handle, "espeak_ng_InitializePath", initialize_path) && find(handle, "espeak_ng_Initialize", initialize) &&
              find(handle, "espeak_ng_InitializeOutput", initialize_output) &&
              find(handle, "espeak_ng_GetSampleRate", get_sample_rate) &&
              find(handle, "espeak_ng_ClearErrorContext", clear_error) &&
              find(handle, "espeak_SetSynthCallback", set_callback) &&
              find(handle, "espeak_SetVoiceByProperties", set_voice) &&
              find(handle, "espeak_SetParameter", set_parameter) && find(handle, "espeak_Synth", synth) &&
              find(handle, "espeak_ListVoices", list_voices))) {
            return;
        }
        initialize_path(nullptr);
        espeak_ng_ERROR_CONTEXT context = nullptr;
        const espeak_ng_STATUS status = initialize(&context);
        if (context) clear_error(&context);
        // Without its data (phonemes, dictionaries) the library cannot speak at all.
        if (status != ENS_OK) return;
        if (initialize_output(ENOUTPUT_MODE_SYNCHRONOUS, kBufferMs, nullptr) != ENS_OK) return;
        sample_rate = get_sample_rate();
        if (sample_rate <= 0) return;
        set_callback(&collect);
        list_languages();
        ready = true;
    }

    template <class F>
    static bool find(void* handle, const char* name, F& out) {
        out = reinterpret_cast<F>(dlsym(handle, name));
        return out != nullptr;
    }

    // Each voice lists its languages as a priority byte followed by a name, ending with a 0.
    void list_languages() {
        const espeak_VOICE** voices = list_voices(nullptr);
        for (std::size_t i = 0; voices && voices[i]; ++i) {
            const char* entry = voices[i]->languages;
            while (entry && *entry) {
                const std::string name = lower(entry + 1);
                if (!name.empty() && std::find(languages.begin(), languages.end(), name) == languages.end()) {
                    languages.push_back(name);
                }
                entry += 1 + std::char_traits<char>::length(entry + 1) + 1;
            }
        }
    }

    bool choose_voice(const std::string& language) {
        espeak_VOICE wanted{};
        wanted.languages = language.c_str();
        if (set_voice(&wanted) != EE_OK) return false;
        set_parameter(espeakRATE, SPEECH_RATE, 0);
        return true;
    }
};

EspeakSynthesizer::EspeakSynthesizer() : library_(&shared_library()) {
    std::lock_guard lock(library_->mutex);
    if (!library_->ready) return;
    available_ = true;
    sample_rate_ = library_->sample_rate;
    languages_ = library_->languages;
}

EspeakSynthesizer::Library& EspeakSynthesizer::shared_library() {
    static Library library;
    return library;
}

bool EspeakSynthesizer::has_voice(std::string_view language) const {
    if (!available_ || language.empty()) return false;
    const std::string wanted = lower(language);
    return std::any_of(languages_.begin(), languages_.end(), [&](const std::string& l) {
        return l == wanted || (l.size() > wanted.size() && l.compare(0, wanted.size(), wanted) == 0 && l[wanted.size()] == '-');
    });
}

std::string EspeakSynthesizer::clean_text(std::string_view text) {
    std::string out;
    out.reserve(std::min(text.size(), MAX_TEXT_BYTES));
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool valid = length > 0 && i + length <= text.size();
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are no characters either.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= kLeast[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (!valid) {
            ++i;
            continue;
        }
        const bool control = code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0);
        const std::size_t adds = control ? 1 : length;
        if (out.size() + adds > MAX_TEXT_BYTES) break;
        if (control) {
            out += ' ';
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

void EspeakSynthesizer::prepare(std::string_view language) {
    // A short word loads the voice's dictionary and warms the library's tables.
    render("Hallo", language, [] { return true; });
}

std::vector<std::int16_t> EspeakSynthesizer::render(std::string_view text, std::string_view language,
                                                    const std::function<bool()>& keep_going) {
    std::vector<std::int16_t> samples;
    if (!available_ || !has_voice(language)) return samples;
    const std::string clean = clean_text(text);
    if (clean.find_first_not_of(' ') == std::string::npos) return samples;
    std::lock_guard lock(library_->mutex);
    if (!library_->choose_voice(lower(language))) return samples;
    RenderJob job{&samples, &keep_going};
    current_job = &job;
    library_->synth(clean.c_str(), clean.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    current_job = nullptr;
    return samples;
}

}  // namespace platform::espeak
