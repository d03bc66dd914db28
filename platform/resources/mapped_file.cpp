#include "platform/resources/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace platform {

std::unique_ptr<MappedFile> MappedFile::open(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    struct stat status {};
    void* address = MAP_FAILED;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        address = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE,
                         descriptor, 0);
    }
    ::close(descriptor);  // the mapping keeps the file's contents reachable
    if (address == MAP_FAILED) {
        return nullptr;
    }
    // Packs are read a picture here and there, never from end to end: reading
    // around what is asked for would bring in pages that nothing reads.
    ::madvise(address, static_cast<std::size_t>(status.st_size), MADV_RANDOM);
    std::unique_ptr<MappedFile> file(new MappedFile(static_cast<const std::uint8_t*>(address),
                                                    static_cast<std::size_t>(status.st_size)));
    if (!file->guard_.guard(file->address_, file->size_)) {
        return nullptr;
    }
    return file;
}

std::span<std::uint8_t> MappedFile::pagesOf(std::span<const std::uint8_t> data) const {
    const auto begin = reinterpret_cast<std::uintptr_t>(address_);
    const std::uintptr_t end = begin + size_;
    const auto first = reinterpret_cast<std::uintptr_t>(data.data());
    const std::uintptr_t last = first + data.size();
    if (data.empty() || first < begin || last > end) {
        return {};
    }
    // The page-aligned mapping starts on a page.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = first - (first - begin) % page;
    const std::uintptr_t to = std::min(end, last + (page - (last - begin) % page) % page);
    return {reinterpret_cast<std::uint8_t*>(from), to - from};
}

void MappedFile::releasePages(std::span<const std::uint8_t> data) const {
    // A page shared with a neighbour is only mapped again if the neighbour is read.
    const std::span<std::uint8_t> pages = pagesOf(data);
    if (!pages.empty()) {
        ::madvise(pages.data(), pages.size(), MADV_DONTNEED);
    }
}

void MappedFile::willRead(std::span<const std::uint8_t> data) const {
    // The mapping reads no further than a fault asks (see open), so a picture
    // read from end to end would come in a page at a time, each page its own
    // wait for the disk.
    const std::span<std::uint8_t> pages = pagesOf(data);
    if (!pages.empty()) {
        ::madvise(pages.data(), pages.size(), MADV_WILLNEED);
    }
}

MappedFile::~MappedFile() {
    guard_.release();
    ::munmap(const_cast<std::uint8_t*>(address_), size_);
}

}  // namespace platform
