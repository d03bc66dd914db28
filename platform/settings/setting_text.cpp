/*
 * Converts between text and the byte form of a text setting: two little-endian bytes per UTF-16
 * unit, then a 0 unit. Reading stops at the first 0 unit.
 */
#include "platform/settings/setting_text.h"

#include <cstdint>

namespace platform {

SettingValue textSetting(std::u16string_view text) {
    SettingValue value{SettingType::Text, {}};
    value.data.reserve(2 * text.size() + 2);
    for (const char16_t unit : text) {
        value.data.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        value.data.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    value.data.push_back(0);
    value.data.push_back(0);
    return value;
}

std::optional<std::u16string> settingText(const SettingValue& value) {
    if (value.type != SettingType::Text) {
        return std::nullopt;
    }
    std::u16string text;
    // The test i + 1 < size skips a final lone byte; for example, 5 bytes give at most two units.
    for (std::size_t i = 0; i + 1 < value.data.size(); i += 2) {
        const auto unit = static_cast<char16_t>(value.data[i] | (value.data[i + 1] << 8));
        if (unit == 0) {
            break;
        }
        text.push_back(unit);
    }
    return text;
}

}  // namespace platform
