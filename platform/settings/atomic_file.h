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

// Creates the folder and any missing parents with `mode` (existing folders
// keep theirs). False when the folder does not exist afterwards.
[[nodiscard]] bool createFolders(const std::filesystem::path& folder, unsigned mode);

}  // namespace platform
