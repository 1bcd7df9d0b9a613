/*
 * Routes voices through named buses into one output and reduces each voice's chain of buses to a
 * single gain. A change to a bus recomputes the gain of the open voices, while opening, moving or
 * playing a voice sets its own. Voice ids come from the output, and a voice call with an id that
 * is not open here does nothing or returns a default.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/silent_output.h"

namespace platform {

// A null output is replaced by a silent one, so the other methods use output_ without checking it.
// silent_ is read from output_, which therefore has to be initialised first.
AudioMixer::AudioMixer(std::unique_ptr<AudioOutput> output)
    : output_(output ? std::move(output) : std::make_unique<SilentOutput>()),
      silent_(dynamic_cast<SilentOutput*>(output_.get()) != nullptr) {
    // Bus 0 has to exist from the start: gain_of falls back to it and ends each walk there.
    buses_.push_back({std::string(MASTER_BUS)});
}

const AudioMixer::Bus* AudioMixer::bus_at(int bus) const {
    return bus >= 0 && bus < bus_count() ? &buses_[static_cast<std::size_t>(bus)] : nullptr;
}

int AudioMixer::find_bus(std::string_view name) const {
    const auto it = std::find_if(buses_.begin(), buses_.end(), [&](const Bus& b) { return b.name == name; });
    return it == buses_.end() ? -1 : static_cast<int>(it - buses_.begin());
}

// Names are not checked for duplicates. find_bus returns the first match, so a later bus of the
// same name is reached only by its index.
int AudioMixer::append_bus(std::string_view name) {
    buses_.push_back({std::string(name)});
    // A voice that waited for a bus of this name now plays through it.
    update_gains();
    return bus_count() - 1;
}

void AudioMixer::set_bus_send(int bus, std::string_view target) {
    if (bus <= 0 || !bus_at(bus)) return;
    const int to = find_bus(target);
    // A send must point to a lower index, or gain_of could loop forever. Bus 2 may send to bus 1;
    // an unknown name, bus 2 itself or bus 3 gives 0, the main output.
    buses_[static_cast<std::size_t>(bus)].send = to > 0 && to < bus ? to : 0;
    update_gains();
}

std::string AudioMixer::bus_send(int bus) const {
    const Bus* b = bus_at(bus);
    return b && b->send > 0 ? buses_[static_cast<std::size_t>(b->send)].name : std::string(MASTER_BUS);
}

std::string AudioMixer::bus_name(int bus) const {
    const Bus* b = bus_at(bus);
    return b ? b->name : std::string();
}

void AudioMixer::set_bus_volume_db(int bus, double db) {
    if (!bus_at(bus)) return;
    buses_[static_cast<std::size_t>(bus)].volume_db = db;
    update_gains();
}

double AudioMixer::bus_volume_db(int bus) const {
    const Bus* b = bus_at(bus);
    return b ? b->volume_db : 0.0;
}

void AudioMixer::set_bus_mute(int bus, bool muted) {
    if (!bus_at(bus)) return;
    buses_[static_cast<std::size_t>(bus)].muted = muted;
    update_gains();
}

bool AudioMixer::is_bus_muted(int bus) const {
    const Bus* b = bus_at(bus);
    return b && b->muted;
}

// An unknown bus name counts as the main output, so a voice can be opened before its bus is added.
double AudioMixer::gain_of(std::string_view bus) const {
    // Sends only go to earlier buses, so the walk ends at the main output.
    int index = std::max(find_bus(bus), 0);
    double db = 0.0;
    while (true) {
        const Bus& b = buses_[static_cast<std::size_t>(index)];
        // One muted bus anywhere on the chain silences the voice, whatever the other volumes are.
        if (b.muted) return 0.0;
        // Decibels add up where linear gains would multiply: a bus at -14 sending to a main output
        // at -6 gives -20, which is a gain of 0.1.
        db += b.volume_db;
        if (index == 0) break;
        index = b.send;
    }
    return std::pow(10.0, db / 20.0);
}

void AudioMixer::update_gains() {
    for (const Voice& v : voices_) {
        if (v.id >= 0) output_->set_gain(v.id, gain_of(v.bus));
    }
}

AudioStreamRef AudioMixer::load_stream(const std::filesystem::path& file) { return output_->load(file); }

AudioStreamRef AudioMixer::load_pcm(const std::vector<std::int16_t>& samples, int sample_rate) {
    return output_->load_pcm(samples, sample_rate);
}

AudioMixer::Voice* AudioMixer::voice_at(int voice) {
    const auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice && v.id >= 0; });
    return it == voices_.end() ? nullptr : &*it;
}

bool AudioMixer::has_voice(int voice) const {
    return voice >= 0 && std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

int AudioMixer::open_voice(std::string_view bus) {
    const int id = output_->open_voice();
    if (id < 0) return -1;
    // The voice keeps the bus name and not its index, so each gain update looks the bus up afresh.
    voices_.push_back({id, std::string(bus)});
    output_->set_gain(id, gain_of(bus));
    return id;
}

void AudioMixer::close_voice(int voice) {
    if (!voice_at(voice)) return;
    output_->close_voice(voice);
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void AudioMixer::set_voice_bus(int voice, std::string_view bus) {
    Voice* v = voice_at(voice);
    if (!v) return;
    v->bus = std::string(bus);
    output_->set_gain(voice, gain_of(bus));
}

void AudioMixer::play_voice(int voice, const AudioStreamRef& stream) {
    Voice* v = voice_at(voice);
    if (!v) return;
    // A stream decoded by another output would be misread; it is not played.
    if (!stream || stream->decoder() != output_.get()) {
        // Stopping here also ends what the voice was playing before, so passing a null stream acts
        // as a stop and the voice stays open.
        output_->stop(voice);
        return;
    }
    output_->set_gain(voice, gain_of(v->bus));
    output_->play(voice, stream);
}

void AudioMixer::stop_voice(int voice) {
    if (voice_at(voice)) output_->stop(voice);
}

bool AudioMixer::is_voice_playing(int voice) const {
    // The id is checked first, so the output is asked only about voices opened through this mixer.
    return has_voice(voice) && output_->is_playing(voice);
}

double AudioMixer::voice_position(int voice) const {
    return has_voice(voice) ? output_->position(voice) : 0.0;
}

}  // namespace platform
