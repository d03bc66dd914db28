#pragma once

#include <cstddef>
#include <cstdint>

// Keeps a file mapped read-only from crashing the program when the file is
// cut short while mapped (another program truncates or rewrites a pack in
// place). Reading a page past the file's new end raises SIGBUS; for a
// guarded range the handler puts a page of zeros there, marks the range cut
// and lets the read go on, so readers see zeros, which every parser already
// refuses as damaged data, and the module can tell that it was cut.
// Faults anywhere else go to the handler that was there before.
namespace platform {

class TruncationGuard {
public:
    // Guards [begin, begin + size). False when every slot is taken.
    [[nodiscard]] bool guard(const std::uint8_t* begin, std::size_t size);
    // Stops guarding, before the range is unmapped.
    void release();
    // Whether a read of the range found the file cut short.
    [[nodiscard]] bool cut() const;

    TruncationGuard() = default;
    TruncationGuard(const TruncationGuard&) = delete;
    TruncationGuard& operator=(const TruncationGuard&) = delete;
    ~TruncationGuard() { release(); }

private:
    int slot_ = -1;
};

}  // namespace platform
