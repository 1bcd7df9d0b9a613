#pragma once

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

// Makes every allocation of at least 256 kB (decoded pictures and sounds) a mapping of its own
// that goes back to the system when freed. By default glibc raises that bound after the first
// large free, and later pictures then come from the heap, whose freed middle a process keeps:
// after a few theme changes it held the pictures of themes no longer shown. Call it first in
// main(), before anything is allocated.
inline void return_large_blocks_to_the_system() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace platform
