#pragma once

#include <ostream>
#include <string>

#include "tools/pack/quality_check.h"

namespace pack_tool {

// One line per level ("name: N differences, passed" or FAILED) and one
// indented line per problem, as generate, check and inspect print them.
void printLevelReport(std::ostream& out, const std::string& name, std::size_t differences,
                      const LevelReport& report);

}  // namespace pack_tool
