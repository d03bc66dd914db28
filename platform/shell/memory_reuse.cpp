#include "platform/shell/memory_reuse.h"

#include <malloc.h>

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
    malloc_trim(0);
}

}  // namespace platform
