#pragma once

#include <string_view>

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
    static const platform::ResourceType type = platform::ResourceType::named(u"CREDIT");
    return type;
}

}  // namespace pack_tool
