#pragma once

namespace app {

// The program from start to end: the single-instance check, the game state,
// the language module, the main window, the message loop, then shutdown.
// Returns the exit code: 0, or 1 when the game could not start because no
// language module could be loaded (said on standard error).
int runProgram();

// What a second copy's request does in the running copy: bring its topmost
// usable window (a box it shows, else the main window) to the front.
void raiseRunningWindow();

}  // namespace app
