#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "platform/resources/truncation_guard.h"

namespace platform {

// A regular file mapped read-only into memory for as long as this object
// lives. Only the pages that are read are ever loaded. Should the file be cut
// short while mapped, reads past its new end find zeros instead of crashing
// the program, and intact() turns false.
class MappedFile {
public:
    // Null when the file is missing, not a regular file, empty or cannot be mapped.
    [[nodiscard]] static std::unique_ptr<MappedFile> open(const std::filesystem::path& path);

    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    std::span<const std::uint8_t> bytes() const { return {address_, size_}; }
    bool intact() const { return !guard_.cut(); }
    // Lets the pages that hold `data` (a part of bytes()) leave the program's
    // memory; the next read of them maps them again from the file.
    void releasePages(std::span<const std::uint8_t> data) const;
    // Starts reading the pages that hold `data` (a part of bytes()) from the
    // file now, in a few large requests, so that reading it then finds them
    // in memory instead of bringing each one in as it is reached.
    void willRead(std::span<const std::uint8_t> data) const;

private:
    MappedFile(const std::uint8_t* address, std::size_t size) : address_(address), size_(size) {}

    // The whole pages holding `data`, or none when it is empty or not wholly
    // inside the mapping.
    [[nodiscard]] std::span<std::uint8_t> pagesOf(std::span<const std::uint8_t> data) const;

    const std::uint8_t* address_;
    std::size_t size_;
    TruncationGuard guard_;
};

}  // namespace platform
