#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The address handed to the browser: an http, https or mailto address as
// given, or a bare host name (with an optional port and path) given
// https://. Nothing for any other scheme, for spaces or control characters,
// or for text that is not valid UTF-16.
[[nodiscard]] std::optional<std::string> browserAddress(std::u16string_view address);

// The command that opens `address` (one from browserAddress), as the
// program's path and its arguments, to be run without a shell. $BROWSER is a
// list of commands separated by ":", each a program (looked up in PATH) and
// arguments separated by blanks, where "%s" stands for the address and "%%"
// for "%"; a command without "%s" gets the address as its last argument.
// The first command whose program exists is taken, else xdg-open. Nothing
// when no program is there.
[[nodiscard]] std::optional<std::vector<std::string>> browserCommand(const std::string& address);

}  // namespace platform
