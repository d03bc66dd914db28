#pragma once

#include <string>
#include <vector>

#include "game/pack_records.h"
#include "platform/resources/module.h"

namespace pack_tool {

// Problems a reader of the records cannot see: whether the patches of level
// `level` blend into its base picture, whether a difference is visible at
// all. `inspect` lists what this returns beside its own findings.
// FIXME: no visual checks yet; this is where they belong.
std::vector<std::string> checkVisualQuality(const platform::Module& pack,
                                            const game::PackHeader& header, int level,
                                            const game::LevelRecord& record);

}  // namespace pack_tool
