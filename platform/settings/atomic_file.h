#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Replaces `path` with `contents` so that a reader (or a crash at any moment)
// sees either the old file or the new one, never a mixture: a temporary file
// in the same folder, written and synced, renamed over the old one, and the
// folder synced. The new file gets `mode`. False when anything fails; the old
// file is then untouched.
[[nodiscard]] bool replaceFileAtomically(const std::filesystem::path& path,
                                         std::string_view contents, unsigned mode);

// Removes the temporary files that replaceFileAtomically calls killed before
// their end left beside `path`. Only for a caller that knows no other writer
// is saving `path` at the same time.
void removeTemporaryFiles(const std::filesystem::path& path);

// Creates the folder and any missing parents with `mode` (existing folders
// keep theirs). False when the folder does not exist afterwards.
[[nodiscard]] bool createFolders(const std::filesystem::path& folder, unsigned mode);

}  // namespace platform
