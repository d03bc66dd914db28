#pragma once

#include <string_view>

namespace platform {

// One character of a UTF-16 text: its code point and how many units it takes.
struct DecodedCharacter {
    char32_t codePoint = 0;
    int units = 1;
};

// Decodes the character that starts at index: a surrogate pair is one
// character of two units; a surrogate without its partner is U+FFFD.
constexpr DecodedCharacter decodeAt(std::u16string_view text, std::size_t index) {
    const char16_t unit = text[index];
    if (unit >= 0xD800 && unit < 0xDC00) {
        if (index + 1 < text.size() && text[index + 1] >= 0xDC00 && text[index + 1] < 0xE000) {
            return {0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                        (static_cast<char32_t>(text[index + 1]) - 0xDC00),
                    2};
        }
        return {0xFFFD, 1};
    }
    if (unit >= 0xDC00 && unit < 0xE000) {
        return {0xFFFD, 1};
    }
    return {unit, 1};
}

}  // namespace platform
