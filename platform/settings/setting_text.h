#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/settings/settings_store.h"

namespace platform {

// A text value: the text in UTF-16LE followed by a terminating 0.
[[nodiscard]] SettingValue textSetting(std::u16string_view text);

// The text a text value holds, up to its first 0 (or its end); nothing for a
// value of another type.
[[nodiscard]] std::optional<std::u16string> settingText(const SettingValue& value);

}  // namespace platform
