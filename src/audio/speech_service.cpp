#include "audio/speech_service.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_stream_player.h"
#include "platform/audio/speech_synthesizer.h"
#include "platform/audio/speech_voice.h"
#include "platform/core/main_loop.h"

namespace game {

SpeechService::SpeechService() : Element("SpeechService") {}

SpeechService::~SpeechService() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    quitting_ = true;
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void SpeechService::on_start() {
    synth_ = loop()->backend<platform::SpeechSynthesizer>();
    voice_ = loop()->backend<platform::SpeechVoice>();
    // Backends outlive the tree, so the worker may use the mixer until it is joined.
    mixer_ = loop()->backend<platform::AudioMixer>();
    _ensure_bus();
    player_ = &add_child<platform::AudioStreamPlayer>("VoicePlayer", std::string(VOICE_BUS));
    if (voice_) {
        // The voices the system finds later may make reading aloud possible, or end it.
        voice_->on_voices_changed([this] {
            if (!is_available()) stop();
            availability_changed.emit();
        });
    } else if (is_available()) {
        worker_ = std::thread(&SpeechService::_run_worker, this);
    }
}

void SpeechService::on_exit_tree() {
    stop();
    if (voice_) voice_->on_voices_changed(nullptr);
}

void SpeechService::_ensure_bus() {
    platform::AudioMixer* mixer = mixer_;
    if (!mixer) return;
    int bus = mixer->find_bus(VOICE_BUS);
    if (bus < 0) bus = mixer->append_bus(VOICE_BUS);
    // The effects bus exists by now (the sound service makes it first), so it can be the target.
    mixer->set_bus_send(bus, SoundManager::SFX_BUS);
}

bool SpeechService::is_available() const {
    if (voice_) return voice_->available() && voice_->has_voice(LANGUAGE);
    return synth_ && synth_->available() && synth_->has_voice(LANGUAGE);
}

bool SpeechService::_has_voice(std::string_view language) const {
    if (voice_) return voice_->has_voice(language);
    return synth_ && synth_->has_voice(language);
}

std::string SpeechService::unavailable_reason() const {
    if (is_available()) return {};
    // Whatever the system lacks, a player can do nothing about it but use another browser.
    if (voice_) return std::string(NO_SYSTEM_VOICE_TEXT);
    if (synth_ && synth_->available()) return std::string(NO_GERMAN_VOICE_TEXT);
    return std::string(NO_SYNTHESIZER_TEXT);
}

std::vector<std::string> SpeechService::question_parts(std::string_view question, const std::vector<std::string>& answers) {
    std::vector<std::string> parts{std::string(question)};
    for (std::size_t i = 0; i < answers.size() && i < ANSWER_LEADS.size(); ++i) {
        parts.push_back(std::string(ANSWER_LEADS[i]) + answers[i]);
    }
    return parts;
}

void SpeechService::speak(std::string_view text) { _speak_parts({std::string(text)}); }

void SpeechService::speak_question(std::string_view question, const std::vector<std::string>& answers) {
    _speak_parts(question_parts(question, answers));
}

void SpeechService::_speak_parts(const std::vector<std::string>& texts) {
    stop();
    if (!is_available() || (!voice_ && !worker_.joinable())) return;
    Request request;
    bool says_something = false;
    for (const std::string& text : texts) {
        Part part = language_runs(text, LANGUAGE);
        for (LanguageRun& run : part) {
            if (!_has_voice(run.language)) run.language = std::string(LANGUAGE);
        }
        says_something = says_something || !part.empty();
        request.parts.push_back(std::move(part));
    }
    if (!says_something) return;
    if (voice_) {
        voice_parts_ = std::move(request.parts);
        active_ = true;
        next_part_ = 0;
        playing_ = false;
        next_start_ = loop()->time();
        // The first part is said in the next frame, as a rendered one would be heard.
        set_frame_processing(true);
        return;
    }
    id_ = request.id = wanted_.fetch_add(1) + 1;
    const std::size_t count = request.parts.size();
    {
        std::lock_guard lock(mutex_);
        request_ = std::move(request);
    }
    wake_.notify_one();
    active_ = true;
    parts_.assign(count, std::nullopt);
    next_part_ = 0;
    playing_ = false;
    next_start_ = loop()->time();
    set_frame_processing(true);
}

void SpeechService::stop() {
    // A render in progress sees the new number and ends early.
    wanted_.fetch_add(1);
    {
        std::lock_guard lock(mutex_);
        request_.reset();
        rendered_.clear();
    }
    if (player_) player_->stop();
    if (voice_ && (active_ || voice_->saying())) voice_->cancel();
    active_ = false;
    playing_ = false;
    parts_.clear();
    voice_parts_.clear();
    set_frame_processing(false);
    _set_current_part(-1);
}

// --- the worker

void SpeechService::_run_worker() {
    // Ready before the first request, which then renders as quickly as any other.
    synth_->prepare(LANGUAGE);
    while (true) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return quit_ || request_.has_value(); });
            if (quit_) return;
            request = std::move(*request_);
            request_.reset();
        }
        for (std::size_t i = 0; i < request.parts.size(); ++i) {
            if (wanted_.load() != request.id || quitting_.load()) break;
            Spoken spoken = _render(request.parts[i], request.id);
            std::lock_guard lock(mutex_);
            if (quit_) break;
            // An outdated part goes in too: the main loop's side alone decides what is current,
            // by the request's number, so there is one guard to trust and to test.
            rendered_.push_back({request.id, i, std::move(spoken)});
        }
    }
}

SpeechService::Spoken SpeechService::_render(const Part& part, std::uint64_t id) {
    const std::function<bool()> keep_going = [this, id] { return wanted_.load() == id && !quitting_.load(); };
    std::vector<std::int16_t> samples;
    for (std::size_t i = 0; i < part.size(); ++i) {
        // The worker asked before the part; between its stretches the request may have gone.
        if (i > 0 && !keep_going()) break;
        const LanguageRun& run = part[i];
        const std::vector<std::int16_t> more = synth_->render(run.text, run.language, keep_going);
        samples.insert(samples.end(), more.begin(), more.end());
    }
    Spoken spoken;
    const int rate = synth_->sample_rate();
    if (samples.empty() || rate <= 0 || !keep_going()) return spoken;
    spoken.seconds = static_cast<double>(samples.size()) / rate;
    // Converting for the device takes a few milliseconds per second of speech: done here, it
    // costs the main loop nothing.
    if (mixer_) spoken.sound = mixer_->load_pcm(samples, rate);
    return spoken;
}

// --- the main loop's side

void SpeechService::on_frame(double /*delta*/) {
    if (voice_) {
        _advance_system_voice(loop()->time());
        return;
    }
    _take_rendered();
    _advance();
}

void SpeechService::_take_rendered() {
    std::vector<Rendered> arrived;
    {
        std::lock_guard lock(mutex_);
        arrived.swap(rendered_);
    }
    for (Rendered& r : arrived) {
        if (active_ && r.id == id_ && r.part < parts_.size()) parts_[r.part] = std::move(r.spoken);
    }
}

double SpeechService::_pause_after(std::size_t part) const {
    return part == 0 ? PAUSE_AFTER_QUESTION : PAUSE_BETWEEN_ANSWERS;
}

void SpeechService::_advance() {
    const double now = loop()->time();
    while (active_) {
        if (playing_) {
            if (now < part_end_) return;
            playing_ = false;
            // The pause counts from the end of the part, whatever the frame it is noticed in.
            next_start_ = part_end_ + _pause_after(next_part_ - 1);
        }
        if (next_part_ >= parts_.size()) {
            _finish();
            return;
        }
        const auto& next = parts_[next_part_];
        if (!next || now < next_start_) return;
        if (next->seconds <= 0.0) {
            // Nothing to say in this part: the next follows without a pause of its own.
            ++next_part_;
            continue;
        }
        _start_part(next_part_++);
        return;
    }
}

void SpeechService::_start_part(std::size_t part) {
    Spoken spoken = std::move(*parts_[part]);
    // The player keeps the sound while it plays; the list lets go of it.
    parts_[part] = Spoken{nullptr, spoken.seconds};
    if (player_ && spoken.sound) {
        player_->set_stream(std::move(spoken.sound));
        player_->play();
    }
    part_end_ = loop()->time() + spoken.seconds;
    playing_ = true;
    // Last, because a handler may speak or stop in turn.
    _set_current_part(static_cast<int>(part));
}

// --- the system voice's side

void SpeechService::_advance_system_voice(double now) {
    while (active_) {
        if (playing_) {
            if (voice_->saying()) {
                // Muting the effects silences the voice at once, as it does the rendered one;
                // the parts still to come are said silently, so the light keeps its pace.
                if (said_volume_ > 0.0 && _voice_volume() <= 0.0) voice_->cancel();
                return;
            }
            playing_ = false;
            // The end is noticed in the frame after it: the pause counts from there.
            next_start_ = now + _pause_after(next_part_ - 1);
        }
        if (next_part_ >= voice_parts_.size()) {
            _finish();
            return;
        }
        if (now < next_start_) return;
        if (voice_parts_[next_part_].empty()) {
            // Nothing to say in this part: the next follows without a pause of its own.
            ++next_part_;
            continue;
        }
        _say_part(next_part_++);
        return;
    }
}

void SpeechService::_say_part(std::size_t part) {
    std::vector<platform::SpeechVoice::Stretch> stretches;
    for (const LanguageRun& run : voice_parts_[part]) stretches.push_back({run.text, run.language});
    said_volume_ = _voice_volume();
    voice_->say(stretches, said_volume_);
    playing_ = true;
    // Last, because a handler may speak or stop in turn.
    _set_current_part(static_cast<int>(part));
}

double SpeechService::_voice_volume() const {
    // What the bus "Voice" gives a voice on it: the effects volume, or nothing while muted.
    if (!mixer_) return 1.0;
    return std::clamp(mixer_->gain_of(VOICE_BUS), 0.0, 1.0);
}

void SpeechService::_finish() {
    active_ = false;
    parts_.clear();
    voice_parts_.clear();
    set_frame_processing(false);
    _set_current_part(-1);
}

void SpeechService::_set_current_part(int part) {
    if (part == current_part_) return;
    current_part_ = part;
    part_changed.emit(part);
}

}  // namespace game
