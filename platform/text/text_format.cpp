/*
 * Builds strings from a printf-like format and a list of text or integer arguments, writing
 * numbers with its own decimal and hexadecimal routines and stopping once the maximum length is
 * reached.
 */
#include "platform/text/text_format.h"

#include <cstdint>

namespace platform {

namespace {

// Digits come lowest first and are inserted at the front, so -42 builds "42" and then "-42".
std::u16string decimal(int value) {
    // Through a 64-bit magnitude, so that the smallest int keeps its sign.
    const long long wide = value;
    unsigned long long magnitude =
        wide < 0 ? static_cast<unsigned long long>(-wide) : static_cast<unsigned long long>(wide);
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (wide < 0) {
        digits.insert(digits.begin(), u'-');
    }
    return digits;
}

std::u16string hexadecimal(int value, std::size_t minimumDigits) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    // Works on the 32-bit pattern, so -1 prints as "FFFFFFFF", while 0x1A padded to four digits
    // gives "001A".
    auto bits = static_cast<std::uint32_t>(value);
    std::u16string digits;
    do {
        digits.insert(digits.begin(), kDigits[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    if (digits.size() < minimumDigits) {
        digits.insert(digits.begin(), minimumDigits - digits.size(), u'0');
    }
    return digits;
}

}  // namespace

std::u16string formatText(std::u16string_view format,
                          std::initializer_list<FormatArgument> arguments,
                          std::size_t maximumLength) {
    static constexpr std::u16string_view kHexadecimalWord = u"04X";
    std::u16string result;
    auto next = arguments.begin();
    // Each conversion takes the next argument whether or not its kind fits, so "%d %s" with {u"a",
    // 5} leaves both out and gives " ".
    const auto take = [&]() -> const FormatArgument* {
        return next == arguments.end() ? nullptr : &*next++;
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A "%" as the last character is copied as it is.
        if (format[i] != u'%' || i + 1 == format.size()) {
            result.push_back(format[i]);
            continue;
        }
        const std::u16string_view rest = format.substr(i + 1);
        if (rest.front() == u'%') {
            result.push_back(u'%');
            i += 1;
        } else if (rest.front() == u's') {
            const FormatArgument* argument = take();
            const auto* text = argument ? std::get_if<const char16_t*>(argument) : nullptr;
            if (text != nullptr && *text != nullptr) {
                result += *text;
            }
            i += 1;
        } else if (rest.front() == u'd') {
            const FormatArgument* argument = take();
            if (const auto* number = argument ? std::get_if<int>(argument) : nullptr) {
                result += decimal(*number);
            }
            i += 1;
        } else if (rest.starts_with(kHexadecimalWord)) {
            const FormatArgument* argument = take();
            if (const auto* number = argument ? std::get_if<int>(argument) : nullptr) {
                result += hexadecimal(*number, 4);
            }
            i += kHexadecimalWord.size();
        } else {
            // An unknown conversion emits only the "%" and the next character is copied on the
            // following pass, so "%x" stays "%x" and "%X" is not a hexadecimal conversion.
            result.push_back(u'%');
        }
        // Stops once the limit is reached; a piece that overshot it is cut by the resize below.
        if (result.size() >= maximumLength) {
            break;
        }
    }
    if (result.size() > maximumLength) {
        result.resize(maximumLength);
    }
    return result;
}

}  // namespace platform
