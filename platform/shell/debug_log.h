#pragma once

#include <string_view>

// Diagnostics for developers. Players never see them: nothing is written
// unless TANDREL_DEBUG is set in the environment or a caller turned the log on.
namespace platform {

void setDebugLogging(bool enabled);
[[nodiscard]] bool debugLoggingEnabled();
// Writes the text and a line break to stderr when the log is on.
void debugLog(std::string_view text);

}  // namespace platform
