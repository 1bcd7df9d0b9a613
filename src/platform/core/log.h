#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Warning, Error };

// The game's log: errors and warnings, to stderr unless a sink is set (tests capture it).
class Log final {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    void error(std::string_view message) const { write(LogLevel::Error, message); }
    void warning(std::string_view message) const { write(LogLevel::Warning, message); }
    void write(LogLevel level, std::string_view message) const;

    // Replaces where messages go; an empty sink restores stderr. Returns the previous sink.
    Sink set_sink(Sink sink);

    // Writes one message to stderr, for code that has no log at hand.
    static void to_stderr(LogLevel level, std::string_view message);

private:
    Sink sink_;
};

}  // namespace platform
