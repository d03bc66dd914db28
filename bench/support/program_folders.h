#pragma once

#include <filesystem>

// Program folders for the benchmarks that start the game: the language
// modules of the build beside a pack of a chosen size, or beside no pack.
namespace bench_support {

// A folder holding pack/classic.pac with `levels` levels, made from the
// classic pack's sources by taking its levels in turn, and the build's
// language modules. Built on first use and kept in the build tree
// until the classic pack's sources change.
[[nodiscard]] std::filesystem::path programFolderWithLevels(int levels);

// The build's language modules and no pack folder at all.
[[nodiscard]] std::filesystem::path programFolderWithoutPack();

}  // namespace bench_support
