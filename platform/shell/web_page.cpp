#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/shell/device.h"
#include "platform/shell/web_address.h"

namespace platform {

int openWebPage(const std::u16string& address) {
    const auto argument = browserAddress(address);
    if (!argument) {
        return 1;
    }
    const auto browser = findBrowser();
    if (!browser) {
        return 1;
    }
    // Everything the child needs is prepared before fork: between fork and
    // exec only async-signal-safe calls are allowed.
    const std::string program = browser->string();
    char* const arguments[] = {const_cast<char*>(program.c_str()),
                               const_cast<char*>(argument->c_str()), nullptr};
    const pid_t child = ::fork();
    if (child < 0) {
        return 1;
    }
    if (child == 0) {
        // The browser runs as a grandchild in its own session, so it outlives
        // us, never becomes our zombie, and inherits none of our files.
        ::setsid();
        if (::fork() == 0) {
            ::close_range(3, ~0u, 0);
            ::execv(arguments[0], arguments);
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return 0;
}

}  // namespace platform
