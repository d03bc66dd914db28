#pragma once

#include <filesystem>

namespace bench_support {

// Drops the file's pages from the system's page cache (those no process has
// mapped), so that the next run reads it as a start-up after a reboot would,
// and only the pages it reads come back. Nothing happens to a missing file.
void evictFromPageCache(const std::filesystem::path& file);

}  // namespace bench_support
