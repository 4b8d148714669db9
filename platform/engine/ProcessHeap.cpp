#include "platform/engine/ProcessHeap.h"

#include <malloc.h>

namespace skyramp {

void returnLargeBlocksWhenFreed() {
    constexpr int kOwnMappingFrom = 128 * 1024; // the C library's starting figure, kept fixed
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
    // The heap's free top is handed back past this much; less, and the frame's own comings and
    // goings at the top of the heap would move it a thousand times a second.
    mallopt(M_TRIM_THRESHOLD, 4 << 20);
}

void releaseFreedHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace skyramp
