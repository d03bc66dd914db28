#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The Windows language id of a POSIX locale name such as "fr_FR.UTF-8" or
// "de": the country's variant when we know it, else the language's main
// one. Nothing for "C", "POSIX" and languages we do not know.
[[nodiscard]] std::optional<std::uint16_t> languageIdOfLocale(std::string_view locale);

}  // namespace platform
