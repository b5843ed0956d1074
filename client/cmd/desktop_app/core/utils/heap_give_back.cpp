/*
 * Asks glibc for its count of free heap bytes and trims only when that reaches the caller's
 * threshold; where the count is a fixed 0, a positive threshold returns false.
 */
#include "core/utils/heap_give_back.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tolvane {

qint64 freeHeapBytes()
{
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 33)
    const struct mallinfo2 counts = mallinfo2();
    return qint64(counts.fordblks);
#else
    return 0;
#endif
}

bool giveBackFreeHeap(qint64 atLeast)
{
#if defined(__GLIBC__)
    if (freeHeapBytes() < atLeast) {
        return false;
    }
    return malloc_trim(0) != 0;
#else
    Q_UNUSED(atLeast);
    return false;
#endif
}

}  // namespace tolvane
