#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The address handed to the browser: an http, https or mailto address as
// given, or a bare host name (with an optional port and path) given
// https://. Nothing for any other scheme, for spaces or control characters,
// or for text that is not valid UTF-16.
[[nodiscard]] std::optional<std::string> browserAddress(std::u16string_view address);

// The program that opens web addresses: the first entry of $BROWSER when it
// is set, else xdg-open, looked up in PATH. Nothing when it is not there.
[[nodiscard]] std::optional<std::filesystem::path> findBrowser();

}  // namespace platform
