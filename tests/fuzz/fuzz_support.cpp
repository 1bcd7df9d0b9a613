/*
 * Creates the scratch folder on the first call, whether direct or through write_file, and keeps
 * its path in one file-wide variable that the exit handler reads to delete it.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fuzz {

namespace {
std::filesystem::path made;

void remove_scratch() {
    std::error_code ec;
    if (!made.empty()) std::filesystem::remove_all(made, ec);
}
}  // namespace

const std::filesystem::path& scratch() {
    if (made.empty()) {
        std::error_code ec;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path(ec);
        // The process id keeps fuzzers running side by side apart: process 4711 gets
        // blockquiz-fuzz-4711.
        made = base / ("blockquiz-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made, ec);
        std::atexit(remove_scratch);
    }
    return made;
}

void write_file(const std::filesystem::path& file, std::string_view text) {
    const auto full = scratch() / file;
    std::error_code ec;
    std::filesystem::create_directories(full.parent_path(), ec);
    // Truncating drops the previous input, so a shorter text leaves no tail of a longer one
    // behind.
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

QuietLoop::QuietLoop(std::uint64_t seed) : loop_(clock_, seed) {
    loop_.log().set_sink([](platform::LogLevel, std::string_view) {});
}

}  // namespace fuzz

namespace fuzz {
void fail(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}
}  // namespace fuzz
