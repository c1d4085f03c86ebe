#include "platform/LargeAllocations.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace corvanta {

void allocateLargeBlocksApart()
{
#if defined(__GLIBC__)
    // A fixed threshold also stops glibc from raising it as large blocks
    // are freed, which is what brought the copies back.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

} // namespace corvanta
