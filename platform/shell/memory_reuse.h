#pragma once

namespace platform {

// The game makes and drops window-sized bitmaps at every screen switch and
// decodes pictures of a few megabytes each. Handing that memory back to the
// system every time, and having it faulted in page by page at the next
// screen, costs more than the drawing itself; this keeps freed memory in the
// process for the next bitmap. Called once, first thing at start-up.
void keepFreedMemoryForReuse();

}  // namespace platform
