/*
 * Turns script text into ScriptCommand values. parseScript splits each line into words and looks
 * the lowered first word up in kShapes to get its kind and exact argument count. It then hands the
 * rest of the words to fill, which checks the ranges and stores the values in first, second, third
 * or path. keyCode resolves key arguments through kKeyNames, single letters or digits, or numeric
 * codes. The first bad line stops parsing with a message naming that line and an empty command
 * list.
 */
#include "app/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

namespace app {

namespace {

struct KeyName {
    std::string_view name;
    int code;
};

// Lookups compare against lowered text, so an entry is only found if its name is written in lower
// case.
constexpr KeyName kKeyNames[] = {
    {"enter", 0x0D}, {"return", 0x0D}, {"escape", 0x1B},    {"esc", 0x1B},    {"back", 0x1B},
    {"left", 0x25},  {"up", 0x26},     {"right", 0x27},     {"down", 0x28},   {"f1", 0x70},
    {"f2", 0x71},    {"space", 0x20},  {"backspace", 0x08}, {"pageup", 0x21}, {"pagedown", 0x22},
    {"end", 0x23},   {"home", 0x24},
};

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// Succeeds only when the whole text is a number. "12" gives 12, while "12a" fails because ptr
// stops short of end. Empty text fails, and so does a value beyond int's range. A leading '+'
// fails as well, because from_chars does not accept it.
bool parseInt(std::string_view text, int& value, int base = 10) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, base);
    return !text.empty() && result.ec == std::errc{} && result.ptr == end;
}

// Splits on any run of whitespace, so tabs, repeated spaces and a trailing carriage return never
// make empty words.
std::vector<std::string> words(std::string_view line) {
    std::istringstream stream{std::string(line)};
    std::vector<std::string> result;
    for (std::string word; stream >> word;) {
        result.push_back(word);
    }
    return result;
}

struct Shape {
    std::string_view name;
    ScriptCommand::Kind kind;
    int arguments;
};

// arguments is the exact number of words that must follow the command name; parseScript rejects
// lines with more or fewer.
constexpr Shape kShapes[] = {
    {"size", ScriptCommand::Kind::Size, 2},
    {"tap", ScriptCommand::Kind::Tap, 2},
    {"down", ScriptCommand::Kind::Down, 2},
    {"move", ScriptCommand::Kind::Move, 2},
    {"up", ScriptCommand::Kind::Up, 2},
    {"wheel", ScriptCommand::Kind::Wheel, 3},
    {"key", ScriptCommand::Kind::Key, 1},
    {"keydown", ScriptCommand::Kind::KeyDown, 1},
    {"keyup", ScriptCommand::Kind::KeyUp, 1},
    {"wait", ScriptCommand::Kind::Wait, 1},
    {"activate", ScriptCommand::Kind::Activate, 1},
    {"shot", ScriptCommand::Kind::Shot, 1},
    {"state", ScriptCommand::Kind::State, 0},
    {"quit", ScriptCommand::Kind::Quit, 0},
};

// Checks the arguments of one command; an error message, or empty.
std::string fill(ScriptCommand& command, const std::vector<std::string>& argument) {
    using Kind = ScriptCommand::Kind;
    // fill is only reached after the count matched kShapes, so every index used in a case exists.
    switch (command.kind) {
        case Kind::Size:
            if (!parseInt(argument[0], command.first) || !parseInt(argument[1], command.second) ||
                command.first < 1 || command.second < 1 || command.first > 16384 ||
                command.second > 16384) {
                return "size wants a width and a height from 1 to 16384";
            }
            return {};
        case Kind::Tap:
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            if (!parseInt(argument[0], command.first) || !parseInt(argument[1], command.second) ||
                command.first < 0 || command.second < 0 || command.first > 65535 ||
                command.second > 65535) {
                return "wants a point X Y with coordinates from 0 to 65535";
            }
            return {};
        case Kind::Wheel:
            if (!parseInt(argument[0], command.first) || !parseInt(argument[1], command.second) ||
                !parseInt(argument[2], command.third) || command.first < 0 || command.second < 0 ||
                command.first > 65535 || command.second > 65535 || command.third < -100 ||
                command.third > 100) {
                return "wheel wants a point X Y and notches from -100 to 100";
            }
            return {};
        // keyCode returns -1 for anything it cannot resolve, and that becomes the error below.
        case Kind::Key:
        case Kind::KeyDown:
        case Kind::KeyUp:
            command.first = keyCode(argument[0]);
            if (command.first < 0) {
                return "unknown key \"" + argument[0] + "\"";
            }
            return {};
        case Kind::Wait:
            if (!parseInt(argument[0], command.first) || command.first < 0 ||
                command.first > 86400000) {
                return "wait wants milliseconds from 0 to 86400000";
            }
            return {};
        case Kind::Activate:
            // Only the exact texts "0" and "1" pass; "01" or "true" are rejected.
            if (argument[0] != "0" && argument[0] != "1") {
                return "activate wants 0 or 1";
            }
            command.first = argument[0] == "1" ? 1 : 0;
            return {};
        case Kind::Shot:
            // Only the suffix is checked, ignoring case, so "A.PNG" passes; the path is stored as
            // written.
            if (!lowered(argument[0]).ends_with(".png")) {
                return "shot wants a file name ending in .png";
            }
            command.path = argument[0];
            return {};
        case Kind::State:
        case Kind::Quit:
            return {};
    }
    return {};
}

}  // namespace

int keyCode(std::string_view name) {
    const std::string key = lowered(name);
    for (const KeyName& known : kKeyNames) {
        if (key == known.name) {
            return known.code;
        }
    }
    // A single letter or digit becomes its upper-case character code, so "a" and "A" both give
    // 'A'.
    if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0]))) {
        return std::toupper(static_cast<unsigned char>(key[0]));
    }
    int code = -1;
    // The text is already lowered, so "0X41" is read as hex too. "0x41" gives 65, while "300"
    // parses but falls outside 1 to 254 and gives -1. "0x" alone leaves empty text, which parseInt
    // rejects.
    const bool parsed =
        key.starts_with("0x") ? parseInt(key.substr(2), code, 16) : parseInt(key, code);
    return parsed && code >= 1 && code <= 254 ? code : -1;
}

ParsedScript parseScript(std::string_view text) {
    ParsedScript parsed;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line with no newline is still read. A trailing newline adds no extra line,
        // because the loop ends once text is empty.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Blank and comment lines are counted too, so error numbers match the lines in the file.
        ++lineNumber;
        const auto argument = words(line);
        // Only a first word starting with '#' marks a comment; a '#' later in the line is an
        // ordinary argument.
        if (argument.empty() || argument[0].starts_with('#')) {
            continue;
        }
        const std::string name = lowered(argument[0]);
        const auto shape = std::find_if(std::begin(kShapes), std::end(kShapes),
                                        [&](const Shape& s) { return s.name == name; });
        // Clearing the commands makes a script all or nothing: one bad line discards the lines
        // already parsed.
        const auto fail = [&](const std::string& message) {
            parsed.error = "line " + std::to_string(lineNumber) + ": " + message;
            parsed.commands.clear();
            return parsed;
        };
        if (shape == std::end(kShapes)) {
            return fail("unknown command \"" + argument[0] + "\"");
        }
        // For example "tap 5" fails with "tap takes 2 argument(s)".
        if (static_cast<int>(argument.size()) - 1 != shape->arguments) {
            return fail(argument[0] + " takes " + std::to_string(shape->arguments) +
                        " argument(s)");
        }
        ScriptCommand command;
        command.kind = shape->kind;
        // The line number travels with the command so run-time errors, such as a failed shot, can
        // point at it.
        command.line = lineNumber;
        const std::vector<std::string> rest(argument.begin() + 1, argument.end());
        if (const std::string error = fill(command, rest); !error.empty()) {
            return fail(error);
        }
        parsed.commands.push_back(command);
    }
    return parsed;
}

}  // namespace app
