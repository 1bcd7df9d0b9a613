#pragma once

// Shared by the fuzz targets: a scratch folder for readers that take files, and a quiet loop.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/clock.h"
#include "platform/core/main_loop.h"

namespace fuzz {

// A folder of this process below /dev/shm (or the temporary folder), made once and emptied
// at exit; inputs are written there as files for readers that take paths.
const std::filesystem::path& scratch();

// Writes `text` to `file` below scratch(), creating folders on the way.
void write_file(const std::filesystem::path& file, std::string_view text);

// A stepped loop whose log goes nowhere, so a reader's warnings do not slow the run.
class QuietLoop {
public:
    explicit QuietLoop(std::uint64_t seed = 1);
    platform::MainLoop& loop() { return loop_; }

private:
    platform::ManualClock clock_;
    platform::MainLoop loop_;
};

}  // namespace fuzz

// Every target defines the libFuzzer entry point.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// A broken promise of the code under test: reported and turned into a crash the fuzzer keeps.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) fuzz::fail(#condition, __FILE__, __LINE__);                          \
    } while (false)

namespace fuzz {
[[noreturn]] void fail(const char* condition, const char* file, int line);
}  // namespace fuzz
