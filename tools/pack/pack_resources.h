#pragma once

#include <string_view>

#include "game/pack_credits.h"
#include "game/playable_level.h"
#include "platform/resources/module.h"

// Where a pack keeps what: the records under the named type "BINARY", the
// encoded pictures as RCDATA, and the optional picture credits (UTF-8 JSON)
// under the named type "CREDIT" with the id of the level's record.
namespace pack_tool {

inline const platform::ResourceType& recordType() {
    return game::packRecordType();
}

inline const platform::ResourceType& creditType() {
    return game::packCreditType();
}

}  // namespace pack_tool
