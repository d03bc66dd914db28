#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/shell/device.h"
#include "platform/shell/web_address.h"

namespace platform {

int openWebPage(const std::u16string& address) {
    const auto argument = browserAddress(address);
    if (!argument) {
        return 1;
    }
    const auto command = browserCommand(*argument);
    if (!command) {
        return 1;
    }
    // Everything the child needs is prepared before fork: between fork and
    // exec only async-signal-safe calls are allowed.
    std::vector<char*> arguments;
    for (const std::string& word : *command) {
        arguments.push_back(const_cast<char*>(word.c_str()));
    }
    arguments.push_back(nullptr);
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
            ::execv(arguments[0], arguments.data());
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
