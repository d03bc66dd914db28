/*
 * Turns a pack's per-level CREDIT resources into Credit values. parseCredit reads one JSON object
 * through jsonTextMembers and takes its four text members. readPackCredits fetches each level's
 * resource in turn, parses it and keeps each distinct credit once.
 */
#include "game/pack_credits.h"

#include <algorithm>

#include "game/pack_records.h"
#include "platform/resources/json_text_members.h"
#include "platform/text/utf8.h"

namespace game {

namespace {

std::u16string member(const std::map<std::string, std::string>& members, const char* name) {
    const auto found = members.find(name);
    // A missing member, or one whose text does not convert, gives an empty string, the same as an
    // empty value.
    if (found == members.end()) {
        return {};
    }
    // The JSON reader only hands out well-formed UTF-8.
    return platform::utf8ToUtf16(found->second).value_or(std::u16string());
}

}  // namespace

const platform::ResourceType& packCreditType() {
    // Built on the first call and shared by every later one.
    static const platform::ResourceType type = platform::ResourceType::named(u"CREDIT");
    return type;
}

std::optional<Credit> parseCredit(std::span<const std::uint8_t> data) {
    const auto members = platform::jsonTextMembers(data);
    if (!members) {
        return std::nullopt;
    }
    Credit credit{member(*members, "title"), member(*members, "author"),
                  member(*members, "licence"), member(*members, "source")};
    if (credit.title.empty() && credit.author.empty() && credit.licence.empty() &&
        credit.source.empty()) {
        return std::nullopt;
    }
    return credit;
}

std::vector<Credit> readPackCredits(const platform::Module& pack, int levelCount) {
    std::vector<Credit> credits;
    for (int level = 0; level < levelCount; ++level) {
        const auto data = pack.find(packCreditType(), levelRecordId(level));
        const auto credit = data ? parseCredit(*data) : std::nullopt;
        // Duplicates are found by comparing all four texts with every credit kept so far, so the
        // first level that has a given credit fixes its place in the list.
        if (credit && std::find(credits.begin(), credits.end(), *credit) == credits.end()) {
            credits.push_back(*credit);
        }
    }
    return credits;
}

}  // namespace game
