/*
 * Keeps one on/off flag for the developer log, first read from TANDREL_DEBUG on the first call
 * here, and writes lines to stderr only while it is on.
 */
#include "platform/shell/debug_log.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

bool& switchedOn() {
    static bool enabled = std::getenv("TANDREL_DEBUG") != nullptr;
    return enabled;
}

}  // namespace

void setDebugLogging(bool enabled) {
    switchedOn() = enabled;
}

bool debugLoggingEnabled() {
    return switchedOn();
}

void debugLog(std::string_view text) {
    if (!switchedOn()) {
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace platform
