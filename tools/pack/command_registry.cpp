/*
 * Commands live in a map built on first use, so other files' initialisers can register; a repeated
 * name keeps the first.
 */
#include "tools/pack/command_registry.h"

namespace pack_tool {

std::map<std::string, Command, std::less<>>& commands() {
    static std::map<std::string, Command, std::less<>> registry;
    return registry;
}

bool registerCommand(std::string_view name, Command command) {
    commands().emplace(std::string(name), std::move(command));
    return true;
}

}  // namespace pack_tool
