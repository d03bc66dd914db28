/*
 * Keeps a registry of descriptors and callbacks, keyed by descriptor so a second watch replaces
 * the first. pollWakeSources polls a snapshot of them once and runs the callback of each one that
 * is readable, hung up or in error.
 */
#include "platform/backend/wake_sources.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <vector>

namespace platform {

namespace {

std::map<int, std::function<void()>>& watched() {
    static std::map<int, std::function<void()>> instance;
    return instance;
}

}  // namespace

void watchDescriptor(int descriptor, std::function<void()> onReadable) {
    watched()[descriptor] = std::move(onReadable);
}

void unwatchDescriptor(int descriptor) {
    watched().erase(descriptor);
}

void pollWakeSources(int timeoutMilliseconds) {
    if (watched().empty()) {
        return;
    }
    std::vector<pollfd> descriptors;
    for (const auto& [descriptor, handler] : watched()) {
        descriptors.push_back({descriptor, POLLIN, 0});
    }
    int ready = 0;
    // An interrupted wait is retried only when it has no timeout; a timed wait just returns and
    // runs no handler.
    do {
        ready = poll(descriptors.data(), descriptors.size(), timeoutMilliseconds);
    } while (ready < 0 && errno == EINTR && timeoutMilliseconds < 0);
    if (ready <= 0) {
        return;
    }
    for (const pollfd& entry : descriptors) {
        if ((entry.revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
            continue;
        }
        // A handler may unwatch descriptors, its own included.
        const auto it = watched().find(entry.fd);
        if (it != watched().end()) {
            // The handler is copied so it survives if the call erases its own entry.
            const auto handler = it->second;
            handler();
        }
    }
}

}  // namespace platform
