#pragma once

#include <string>

#include "platform/resources/resource_library.h"

namespace pack_tool {

// Every resource of the module, one a line in directory order:
// type (number or name), id (number or name), language id in decimal and
// size in bytes, separated by tabs.
std::string resourceListing(const platform::ResourceLibrary& module);

// Every string of the module's string table in id order, one a line: the
// id, a tab and the text, with line breaks, tabs and backslashes escaped as
// \n, \t and \\. An id present in several languages is listed once, from
// the first language in the module.
std::string stringListing(const platform::ResourceLibrary& module);

}  // namespace pack_tool
