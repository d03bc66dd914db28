#pragma once

#include "game/pack_records.h"
#include "platform/resources/module.h"

namespace game {

// Whether level k of an open pack can be played: its record reads as a valid
// level and its base picture's header gives the pack's picture size. Its
// pixels are not decoded here; a level whose base picture then fails to
// decode is left out when it comes to be played (GameState::dropCurrentLevel).
bool levelIsPlayable(const platform::Module& pack, const PackHeader& header, int level);

const platform::ResourceType& packRecordType();

}  // namespace game
