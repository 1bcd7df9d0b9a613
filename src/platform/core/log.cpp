/*
 * Hands each message to the installed sink, or prints it to stderr as one prefixed line while the
 * sink is empty.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <utility>

namespace platform {

void Log::write(LogLevel level, std::string_view message) const {
    if (sink_) {
        sink_(level, message);
    } else {
        to_stderr(level, message);
    }
}

Log::Sink Log::set_sink(Sink sink) { return std::exchange(sink_, std::move(sink)); }

void Log::to_stderr(LogLevel level, std::string_view message) {
    const char* prefix = level == LogLevel::Error ? "ERROR" : "WARNING";
    // The precision bounds the read, since a string_view need not end in a null byte.
    std::fprintf(stderr, "%s: %.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

}  // namespace platform
