/*
 * Writes files so that a crash or a concurrent reader never sees one half written, clears the
 * temporary files that interrupted writes leave behind, and creates chains of folders.
 * replaceFileAtomically creates a uniquely named temporary beside the target, sets its mode,
 * writes and syncs it, renames it over the target and then syncs the folder. All temporaries for
 * one target share a name prefix, which is how removeTemporaryFiles finds them.
 */
#include "platform/settings/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

// Owns one descriptor and closes it on destruction unless close() has already taken it.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    [[nodiscard]] int get() const { return descriptor_; }
    // The stored descriptor is cleared before closing, so the destructor never closes it a second
    // time, even when close fails.
    [[nodiscard]] bool close() {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return ::close(descriptor) == 0;
    }

private:
    int descriptor_;
};

bool writeAll(int descriptor, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(descriptor, contents.data(), contents.size());
        // A write interrupted by a signal before writing anything is retried; a short write just
        // advances the view.
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Example: for settings/app.reg the prefix is .app.reg.tmp-, a hidden name that is distinct for
// each target file.
std::string temporaryPrefix(const std::filesystem::path& path) {
    std::string prefix = ".";
    prefix += path.filename().string();
    prefix += ".tmp-";
    return prefix;
}

// A new, empty temporary file beside `path` under a name no one else holds
// (mkostemp tries random names until one is free), or -1.
int createTemporaryFile(const std::filesystem::path& path, std::filesystem::path& temporary) {
    std::string name = (path.parent_path() / (temporaryPrefix(path) + "XXXXXX")).string();
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    // temporary receives the name that mkostemp filled in, so the caller can rename or unlink the
    // file.
    temporary = name;
    return descriptor;
}

}  // namespace

bool replaceFileAtomically(const std::filesystem::path& path, std::string_view contents,
                           unsigned mode) {
    std::filesystem::path temporary;
    FileDescriptor file(createTemporaryFile(path, temporary));
    if (file.get() < 0) {
        return false;
    }
    // The umask may have taken bits away; the mode asked for is the one wanted.
    const bool written = ::fchmod(file.get(), static_cast<mode_t>(mode)) == 0 &&
                         writeAll(file.get(), contents) && ::fsync(file.get()) == 0;
    // The file is closed before the rename in every case, and a failed close counts as failure. On
    // any failure the temporary is unlinked, so the target keeps its old contents.
    if (!file.close() || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename is only durable once the folder itself reaches the disk.
    FileDescriptor folder(::open(path.parent_path().empty() ? "." : path.parent_path().c_str(),
                                 O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // By this point the new contents are already in place; false here only means the folder could
    // not be opened or synced.
    return folder.get() >= 0 && ::fsync(folder.get()) == 0;
}

void removeTemporaryFiles(const std::filesystem::path& path) {
    const std::string prefix = temporaryPrefix(path);
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename().string().starts_with(prefix)) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

bool createFolders(const std::filesystem::path& folder, unsigned mode) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        return true;
    }
    const std::filesystem::path parent = folder.parent_path();
    // Parents are created first. The check parent != folder stops the recursion at a root such as
    // /, whose parent is itself.
    if (!parent.empty() && parent != folder && !createFolders(parent, mode)) {
        return false;
    }
    // EEXIST is tolerated because the folder may have been created in the meantime; the final
    // check catches a name that exists but is not a folder.
    if (::mkdir(folder.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
        return false;
    }
    return std::filesystem::is_directory(folder, error);
}

}  // namespace platform
