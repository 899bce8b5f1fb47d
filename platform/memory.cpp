#include "platform/memory.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc's
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tarvina {

void limitAllocationArenas() {
#if defined(__GLIBC__)
    // Two were too few at start-up: the window, GStreamer's registry, the first pipeline's
    // threads and the pictures' decoding took turns at each other's arena locks.
    mallopt(M_ARENA_MAX, 4);
#endif
}

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace tarvina
