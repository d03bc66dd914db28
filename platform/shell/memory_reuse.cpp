#include "platform/shell/memory_reuse.h"

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocator; GCC ships no header for it.
extern "C" void __sanitizer_purge_allocator();
#endif

namespace platform {

namespace {

// Bitmaps up to a full-HD window's two buffers come from the heap rather
// than from mappings of their own, which go back to the system when freed.
constexpr int kLargestPooledBlock = 32 * 1024 * 1024;
// Freed memory at the heap's end goes back only beyond this much.
constexpr int kKeptWhenFree = 128 * 1024 * 1024;

}  // namespace

void keepFreedMemoryForReuse() {
    mallopt(M_MMAP_THRESHOLD, kLargestPooledBlock);
    mallopt(M_TRIM_THRESHOLD, kKeptWhenFree);
}

void returnMemoryNotReused() {
#if defined(__SANITIZE_ADDRESS__)
    // Under the address sanitizer its own allocator serves every block and
    // ignores malloc_trim; without this, a checked build holds on to memory
    // a normal one gives back.
    __sanitizer_purge_allocator();
#else
    malloc_trim(0);
#endif
}

}  // namespace platform
