#include "platform/resources/truncation_guard.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <mutex>

namespace platform {

namespace {

// Plain atomics in static storage: the handler may only read those.
struct GuardedRange {
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> cut{false};
};

// A pack and a language module are mapped at a time; the pack tool maps one
// file after another. Far more than either needs.
constexpr std::size_t kSlots = 64;
std::array<GuardedRange, kSlots> ranges;
std::uintptr_t pageSize = 4096;
struct sigaction previousAction {};

bool patchWithZeros(std::uintptr_t address) {
    for (GuardedRange& range : ranges) {
        if (address < range.begin.load() || address >= range.end.load()) {
            continue;
        }
        void* page = reinterpret_cast<void*>(address & ~(pageSize - 1));
        if (::mmap(page, pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) ==
            MAP_FAILED) {
            return false;
        }
        range.cut.store(true);
        return true;
    }
    return false;
}

extern "C" void onBusError(int signal, siginfo_t* info, void* context) {
    // Only a fault the kernel raised for a read names an address to patch.
    if (info->si_code > 0 && patchWithZeros(reinterpret_cast<std::uintptr_t>(info->si_addr))) {
        return;  // the read is retried and finds zeros
    }
    if ((previousAction.sa_flags & SA_SIGINFO) != 0 && previousAction.sa_sigaction != nullptr) {
        previousAction.sa_sigaction(signal, info, context);
        return;
    }
    if (previousAction.sa_handler != SIG_DFL && previousAction.sa_handler != SIG_IGN) {
        previousAction.sa_handler(signal);
        return;
    }
    // Not ours: the default action ends the program, as it would have.
    ::signal(SIGBUS, SIG_DFL);
    ::raise(SIGBUS);
}

void installHandler() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        ::sigaction(SIGBUS, &action, &previousAction);
    });
}

}  // namespace

bool TruncationGuard::guard(const std::uint8_t* begin, std::size_t size) {
    release();
    installHandler();
    for (std::size_t i = 0; i < kSlots; ++i) {
        std::uintptr_t free = 0;
        if (ranges[i].begin.compare_exchange_strong(free,
                                                    reinterpret_cast<std::uintptr_t>(begin))) {
            ranges[i].cut.store(false);
            ranges[i].end.store(reinterpret_cast<std::uintptr_t>(begin) + size);
            slot_ = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

void TruncationGuard::release() {
    if (slot_ < 0) {
        return;
    }
    GuardedRange& range = ranges[static_cast<std::size_t>(slot_)];
    range.end.store(0);
    range.begin.store(0);
    slot_ = -1;
}

bool TruncationGuard::cut() const {
    return slot_ >= 0 && ranges[static_cast<std::size_t>(slot_)].cut.load();
}

}  // namespace platform
