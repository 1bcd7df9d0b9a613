#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/audio_stream.h"

namespace platform {

// The game's mixer: named buses, each with a volume in decibels and a mute flag, feeding the
// main output or an earlier bus (its send); bus 0, "Master", is the main output itself. Stream players play through voices on
// a bus; a change of a bus's volume or mute reaches the voices that are playing at once, and
// a muted voice plays on silently. Found as MainLoop::backend<AudioMixer>().
class AudioMixer final {
public:
    static constexpr std::string_view MASTER_BUS = "Master";

    // Plays through `output`; without one the mixer is silent (SilentOutput).
    explicit AudioMixer(std::unique_ptr<AudioOutput> output = nullptr);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // True when sound goes nowhere.
    bool is_silent() const { return silent_; }
    AudioOutput& output() { return *output_; }

    // --- buses; an index that names no bus is ignored (and reads as 0 dB, not muted)
    int bus_count() const { return static_cast<int>(buses_.size()); }
    // The index of the bus named `name`, or -1.
    int find_bus(std::string_view name) const;
    // Appends a bus at the end, feeding the main output; returns its index.
    int append_bus(std::string_view name);
    // Lets `bus` feed the bus named `target` instead of the main output, so that it plays at
    // its own volume times the target's and is silent while the target is muted. Only an
    // earlier bus can be a target (so sends never go round in a circle); any other name, or
    // "Master", feeds the main output again.
    void set_bus_send(int bus, std::string_view target);
    // The name of the bus that `bus` feeds: "Master" unless a send was set.
    std::string bus_send(int bus) const;
    std::string bus_name(int bus) const;
    void set_bus_volume_db(int bus, double db);
    double bus_volume_db(int bus) const;
    void set_bus_mute(int bus, bool muted);
    bool is_bus_muted(int bus) const;
    // The linear gain a voice on `bus` plays at: its volume times the volumes of the buses it
    // feeds down to the main output, 0 when any of them is muted. A voice whose bus does not
    // exist plays on the main output.
    double gain_of(std::string_view bus) const;

    // --- streams and voices, for the stream players
    // The sound of a file ready to play, or nullptr when it cannot be loaded.
    AudioStreamRef load_stream(const std::filesystem::path& file);
    // Mono 16-bit samples ready to play, or nullptr when there are none; any thread may ask.
    AudioStreamRef load_pcm(const std::vector<std::int16_t>& samples, int sample_rate);
    int open_voice(std::string_view bus);
    void close_voice(int voice);
    void set_voice_bus(int voice, std::string_view bus);
    void play_voice(int voice, const AudioStreamRef& stream);
    void stop_voice(int voice);
    bool is_voice_playing(int voice) const;
    double voice_position(int voice) const;

private:
    struct Bus {
        std::string name;
        double volume_db = 0.0;
        bool muted = false;
        int send = 0;  // the index of the bus it feeds; 0 for the main output
    };
    struct Voice {
        int id = -1;
        std::string bus;
    };
    const Bus* bus_at(int bus) const;
    Voice* voice_at(int voice);
    bool has_voice(int voice) const;
    void update_gains();

    std::unique_ptr<AudioOutput> output_;
    bool silent_;
    std::vector<Bus> buses_;
    std::vector<Voice> voices_;
};

}  // namespace platform
