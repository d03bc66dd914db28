#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pack_tool {

// A command gets its arguments after the command name and returns the exit
// code. It may throw std::exception for a failure it cannot go on from; the
// message is printed and the exit code is 1.
using CommandFunction = std::function<int(const std::vector<std::string>& arguments)>;

struct Command {
    CommandFunction run;
    std::string usage;    // e.g. "build MANIFEST -o NAME.pac"
    std::string summary;  // one line for the help text
};

std::map<std::string, Command, std::less<>>& commands();

// Used at namespace scope in the command's own file:
//   const bool registered = pack_tool::registerCommand("build", {...});
bool registerCommand(std::string_view name, Command command);

}  // namespace pack_tool
