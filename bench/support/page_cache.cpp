/*
 * Asks the kernel to drop a file's cached pages by opening it and advising POSIX_FADV_DONTNEED
 * over its whole length.
 */
#include "bench/support/page_cache.h"

#include <fcntl.h>
#include <unistd.h>

namespace bench_support {

void evictFromPageCache(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return;
    }
    ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
    ::close(descriptor);
}

}  // namespace bench_support
