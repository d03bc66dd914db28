#pragma once

#include <memory>
#include <new>
#include <utility>

namespace platform {

// A std::vector allocator that leaves elements made without a value
// uninitialised instead of zeroing them: a bitmap whose every pixel a
// decoder writes does not pay for a fill of megabytes first.
template <typename T>
class UnfilledAllocator : public std::allocator<T> {
public:
    template <typename U>
    struct rebind {
        using other = UnfilledAllocator<U>;
    };

    UnfilledAllocator() = default;
    template <typename U>
    explicit UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}

    template <typename U>
    void construct(U* place) noexcept {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Arguments>
    void construct(U* place, Arguments&&... arguments) {
        ::new (static_cast<void*>(place)) U(std::forward<Arguments>(arguments)...);
    }
};

}  // namespace platform
