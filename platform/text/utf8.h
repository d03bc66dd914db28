#pragma once

#include <optional>
#include <string>
#include <string_view>

// Conversions between the UTF-16 texts the game keeps in memory and the
// UTF-8 of file names, settings files and manifests.
namespace platform {

// Null when the text holds an unpaired surrogate.
[[nodiscard]] std::optional<std::string> utf16ToUtf8(std::u16string_view text);
// Null for bytes that are not well-formed UTF-8 (overlong forms, surrogates
// and values above U+10FFFF included).
[[nodiscard]] std::optional<std::u16string> utf8ToUtf16(std::string_view text);

}  // namespace platform
