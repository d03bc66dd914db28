#pragma once

namespace platform {

// The game makes and drops window-sized bitmaps at every screen switch and
// decodes pictures of a few megabytes each. Handing that memory back to the
// system every time, and having it faulted in page by page at the next
// screen, costs more than the drawing itself; this keeps freed memory in the
// process for the next bitmap. Called once, first thing at start-up.
void keepFreedMemoryForReuse();

// Once a new screen has made its bitmaps and painted, what the old screen
// freed and the new one did not take again would stay resident until the
// next switch: this hands it back. Called after each screen switch.
void returnMemoryNotReused();

}  // namespace platform
