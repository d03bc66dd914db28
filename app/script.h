#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One line of a script for the headless runner.
struct ScriptCommand {
    enum class Kind {
        Size,      // size W H
        Tap,       // tap X Y: the button down and up at one point
        Down,      // down X Y
        Move,      // move X Y
        Up,        // up X Y
        Wheel,     // wheel X Y N: N notches, positive away from the user (up a page)
        Key,       // key K: pressed and released
        KeyDown,   // keydown K
        KeyUp,     // keyup K
        Wait,      // wait MS: the virtual clock moves on
        Activate,  // activate 0|1
        Shot,      // shot FILE.png
        State,     // state: one JSON line on stdout
        Quit,      // quit
    };
    Kind kind = Kind::Quit;
    int line = 0;
    int first = 0;   // x, width, key code, milliseconds or activation state
    int second = 0;  // y or height
    int third = 0;   // wheel notches
    std::string path;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." when a line is not understood
};

// One command a line; blank lines and lines starting with # are skipped.
ParsedScript parseScript(std::string_view text);

// A key by name (Enter, Escape, Left, Up, Right, Down, PageUp, PageDown,
// Home, End, F1, F2, Space, a letter or a digit) or by code (decimal or 0x
// hex, 1 to 254); -1 otherwise.
int keyCode(std::string_view name);

}  // namespace app
