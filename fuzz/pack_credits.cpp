// A pack's picture credits: whatever the bytes, a credit that is accepted
// names something, and every one of its texts is well-formed UTF-16 that
// turns back into UTF-8 (the about page and the pack tool both convert it).
#include "game/pack_credits.h"

#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto credit = game::parseCredit(std::span<const std::uint8_t>(data, size));
    if (!credit) {
        return 0;
    }
    if (credit->title.empty() && credit->author.empty() && credit->licence.empty() &&
        credit->source.empty()) {
        std::abort();
    }
    for (const std::u16string* text :
         {&credit->title, &credit->author, &credit->licence, &credit->source}) {
        if (!platform::utf16ToUtf8(*text)) {
            std::abort();
        }
    }
    return 0;
}
