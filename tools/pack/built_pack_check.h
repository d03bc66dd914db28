#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/resources/module.h"
#include "tools/pack/quality_check.h"

namespace pack_tool {

// The quality check of every level of a built pack, each level read as the
// game reads it. A level whose record or images cannot be read has no report.
struct BuiltPackCheck {
    std::vector<std::optional<LevelReport>> levels;

    // Whether every level was checked and passed.
    [[nodiscard]] bool passed() const;
};

// None when the pack has no usable header.
[[nodiscard]] std::optional<BuiltPackCheck> checkBuiltPack(const platform::Module& pack);

// Each level's line and problems, then how many levels pass.
[[nodiscard]] std::string describeBuiltPackCheck(const BuiltPackCheck& check);

}  // namespace pack_tool
