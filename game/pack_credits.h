#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/resources/module.h"

// The credits of a pack's pictures. Level k's credit is the resource of the
// named type "CREDIT" with the id of its record, 100 x (k + 1): a JSON object
// in UTF-8 with the texts "title", "author", "licence" and "source" (the
// address where the picture comes from), as the pack's manifest gives them.
// Any of them may be missing; other members are ignored.
namespace game {

struct Credit {
    std::u16string title;
    std::u16string author;
    std::u16string licence;
    std::u16string source;

    friend bool operator==(const Credit&, const Credit&) = default;
};

const platform::ResourceType& packCreditType();

// None when the bytes are not a JSON object or it names nothing: title,
// author, licence and source all missing or empty.
[[nodiscard]] std::optional<Credit> parseCredit(std::span<const std::uint8_t> data);

// The credits of levels 0 to levelCount - 1 in level order, a work credited
// by several levels only once; levels without a readable credit give none.
[[nodiscard]] std::vector<Credit> readPackCredits(const platform::Module& pack, int levelCount);

}  // namespace game
