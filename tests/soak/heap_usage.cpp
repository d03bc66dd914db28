#include "tests/soak/heap_usage.h"

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>

// The sanitizer runtime's allocator figures; GCC ships no header for them.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" std::size_t __sanitizer_get_heap_size();
#else
#include <malloc.h>
#endif

namespace soak {

HeapUsage heapUsage() {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator replaces the C library's, whose figures then read zero.
    return {static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024),
            static_cast<long>(__sanitizer_get_heap_size() / 1024)};
#else
    const struct mallinfo2 info = mallinfo2();
    return {static_cast<long>((info.uordblks + info.hblkhd) / 1024),
            static_cast<long>((info.arena + info.hblkhd) / 1024)};
#endif
}

}  // namespace soak
