/*
 * Counts seconds from the clock's construction on the steady clock, so changing the system's time
 * does not shift them.
 */
#include "platform/core/clock.h"

#include <thread>

namespace platform {

double SteadyClock::now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SteadyClock::wait_until(double time) {
    const double remaining = time - now();
    if (remaining > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
}

}  // namespace platform
