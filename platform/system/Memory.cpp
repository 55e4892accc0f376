#include "platform/system/Memory.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform::system {

bool returnFreedMemory() {
#if defined(__linux__) && defined(__GLIBC__)
    // Keeps nothing spare at the heap's top (0): the next screen's loads grow it again.
    malloc_trim(0);
    return true;
#else
    return false;
#endif
}

}  // namespace platform::system
