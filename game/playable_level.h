#pragma once

#include "game/pack_records.h"
#include "platform/resources/module.h"

namespace game {

// Whether level k of an open pack can be played: its record reads as a valid
// level and its base picture decodes at the pack's picture size.
bool levelIsPlayable(const platform::Module& pack, const PackHeader& header, int level);

const platform::ResourceType& packRecordType();

}  // namespace game
