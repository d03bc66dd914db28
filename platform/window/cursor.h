#pragma once

namespace platform {

// The pointer's look over the program's window, by the system cursor ids the
// game asks for. Normal is the desktop's ordinary pointer: the device showed
// no pointer at all when the game asked for none, which a mouse cannot do
// without.
enum class SystemCursor : int {
    Normal = 0,
    Wait = 32514,
};

// Shows the cursor at once, even in the middle of work that keeps the
// message loop from running.
void setCursor(SystemCursor cursor);
SystemCursor currentCursor();

}  // namespace platform
