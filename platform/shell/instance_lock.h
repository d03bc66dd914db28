#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

namespace platform {

// Makes sure one copy of the program runs per settings store. The lock is a
// file in the settings folder held with flock; beside it, the running copy
// listens on a Unix socket (in $XDG_RUNTIME_DIR, or a private folder under
// /tmp) whose name is made from the settings folder, so a second copy can
// ask it to come to the front. Copies with different settings folders never
// see each other.
class InstanceLock {
public:
    // Null, with the reason in `error`, when the folder or the lock file
    // cannot be made or opened at all.
    [[nodiscard]] static std::unique_ptr<InstanceLock> create(
        const std::filesystem::path& settingsFolder, std::error_code& error);

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();  // stops listening and lets the lock go

    // Another copy holds the lock of this settings folder.
    bool alreadyRunning() const { return !held_; }

    // For a second copy: asks the running one to raise its window; false when
    // it could not be reached.
    [[nodiscard]] bool askRunningCopyToRaise() const;

    // For the copy that holds the lock: onRaise runs on the user-interface
    // thread (from the main loop's wait) whenever a second copy asks.
    [[nodiscard]] bool listenForRaiseRequests(std::function<void()> onRaise);

    const std::filesystem::path& socketPath() const { return socketPath_; }

private:
    InstanceLock(int lockDescriptor, bool held, std::filesystem::path socketPath);
    void acceptRequests();

    int lockDescriptor_ = -1;
    bool held_ = false;
    int listenDescriptor_ = -1;
    std::filesystem::path socketPath_;
    std::function<void()> onRaise_;
};

}  // namespace platform
