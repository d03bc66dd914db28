#pragma once

namespace soak {

// The heap as its allocator sees it, in kB: what the program holds in live
// blocks, and the address space the allocator has taken from the system and
// not given back (live blocks, freed blocks kept for reuse; pages handed back
// with madvise still count here, so it is not resident memory). Resident
// memory that grows while `live` stays flat is not a leak of the program.
struct HeapUsage {
    long live = 0;
    long held = 0;
};

HeapUsage heapUsage();

}  // namespace soak
