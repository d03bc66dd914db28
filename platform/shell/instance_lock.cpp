/*
 * Makes one copy of the game per settings folder its owner through an exclusive non-blocking flock
 * on tandrel.lock there. A copy that loses still gets an InstanceLock, with held false. The owner
 * can listen on a Unix socket whose path is derived from the settings folder. Another copy
 * connects there to send the single request "raise\n", which runs the owner's callback from the
 * backend's descriptor watch. The lock lasts as long as the object.
 */
#include "platform/shell/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/backend/wake_sources.h"

namespace platform {

namespace {

constexpr char kRaiseRequest[] = "raise\n";

// Hashing gives a fixed-length name, so a long settings path still fits a socket address, and
// equal paths give equal names.
std::uint64_t nameHash(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

// A folder only this user can enter, or an empty path when there is none.
std::filesystem::path privateRuntimeFolder() {
    // Taken only when absolute, a directory and owned by this user.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
        struct stat info {};
        if (stat(runtime, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid()) {
            return runtime;
        }
    }
    const std::filesystem::path folder = "/tmp/tandrel-" + std::to_string(getuid());
    // A failure because the folder exists is fine; the checks below decide.
    mkdir(folder.c_str(), 0700);
    // Refuse anything another user could have prepared: a link, someone
    // else's folder, or one that others may enter.
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 077) != 0) {
        return {};
    }
    return folder;
}

std::filesystem::path socketPathFor(const std::filesystem::path& settingsFolder) {
    const std::filesystem::path runtime = privateRuntimeFolder();
    if (runtime.empty()) {
        return {};
    }
    std::error_code error;
    // Resolving lets two spellings of one folder reach the same socket; on failure the path is
    // hashed as given.
    auto canonical = std::filesystem::weakly_canonical(settingsFolder, error);
    if (error) {
        canonical = settingsFolder;
    }
    // "tandrel-", 16 hex digits and ".sock" make 29 characters, within the 40 bytes.
    char name[40];
    std::snprintf(name, sizeof name, "tandrel-%016llx.sock",
                  static_cast<unsigned long long>(nameHash(canonical.string())));
    return runtime / name;
}

bool fillAddress(const std::filesystem::path& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    // sun_path needs room for the terminating 0, so a path of its full size, or the empty path
    // from a missing runtime folder, is refused.
    if (text.empty() || text.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace

std::unique_ptr<InstanceLock> InstanceLock::create(const std::filesystem::path& settingsFolder,
                                                   std::error_code& error) {
    error.clear();
    std::filesystem::create_directories(settingsFolder, error);
    if (error) {
        return nullptr;
    }
    const std::filesystem::path lockPath = settingsFolder / "tandrel.lock";
    // O_CLOEXEC keeps child processes from inheriting, and so holding, the lock; O_NOFOLLOW
    // refuses a link at that path.
    const int descriptor = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        error.assign(errno, std::generic_category());
        return nullptr;
    }
    int result = 0;
    // Retried when a signal interrupts it; LOCK_NB makes a held lock fail at once with EWOULDBLOCK
    // instead of waiting.
    do {
        result = flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    // EWOULDBLOCK means another copy owns the folder, and this one goes on as the non-owner.
    if (result != 0 && errno != EWOULDBLOCK) {
        error.assign(errno, std::generic_category());
        close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<InstanceLock>(
        new InstanceLock(descriptor, result == 0, socketPathFor(settingsFolder)));
}

InstanceLock::InstanceLock(int lockDescriptor, bool held, std::filesystem::path socketPath)
    : lockDescriptor_(lockDescriptor), held_(held), socketPath_(std::move(socketPath)) {}

InstanceLock::~InstanceLock() {
    if (listenDescriptor_ >= 0) {
        // The watch goes before the close, so the callback cannot run on a closed or reused
        // descriptor; only a listening copy removes the socket file.
        unwatchDescriptor(listenDescriptor_);
        close(listenDescriptor_);
        unlink(socketPath_.c_str());
    }
    close(lockDescriptor_);
}

bool InstanceLock::askRunningCopyToRaise() const {
    sockaddr_un address;
    // The owner never asks itself, and an unusable path gives false.
    if (!held_ && fillAddress(socketPath_, address)) {
        const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (descriptor < 0) {
            return false;
        }
        bool sent = false;
        if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            const auto length = sizeof kRaiseRequest - 1;
            // MSG_NOSIGNAL turns a vanished peer into a failed send instead of SIGPIPE; success
            // needs all six bytes sent.
            sent = send(descriptor, kRaiseRequest, length, MSG_NOSIGNAL) ==
                   static_cast<ssize_t>(length);
        }
        close(descriptor);
        return sent;
    }
    return false;
}

bool InstanceLock::listenForRaiseRequests(std::function<void()> onRaise) {
    sockaddr_un address;
    // Only the owner listens, at most once per object.
    if (!held_ || listenDescriptor_ >= 0 || !fillAddress(socketPath_, address)) {
        return false;
    }
    // Non-blocking, so the accept loop can drain the waiting connections and stop when none is
    // left.
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0) {
        return false;
    }
    // Holding the lock means any socket left at this path is from a copy that died.
    unlink(socketPath_.c_str());
    if (bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(descriptor, 4) != 0) {
        close(descriptor);
        return false;
    }
    listenDescriptor_ = descriptor;
    onRaise_ = std::move(onRaise);
    // The callback captures this, which is why the destructor removes the watch first.
    watchDescriptor(listenDescriptor_, [this] { acceptRequests(); });
    return true;
}

// Each connection carries one short request; anything else is ignored.
void InstanceLock::acceptRequests() {
    for (;;) {
        // Any failure ends this round, including having no connection left to accept.
        const int connection = accept4(listenDescriptor_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            return;
        }
        // The request is sent at once; a client that sends nothing must not
        // hold up the game for long.
        const timeval limit{0, 200000};
        // 200000 microseconds: a silent client holds up the loop at most 0.2 s.
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        char buffer[sizeof kRaiseRequest] = {};
        // At most six bytes are read, leaving the buffer's last byte zero; a request counts only
        // when exactly "raise\n" arrives in this one read.
        const ssize_t length = recv(connection, buffer, sizeof buffer - 1, 0);
        close(connection);
        if (length == static_cast<ssize_t>(sizeof kRaiseRequest - 1) &&
            std::memcmp(buffer, kRaiseRequest, sizeof kRaiseRequest - 1) == 0 && onRaise_) {
            onRaise_();
        }
    }
}

}  // namespace platform
