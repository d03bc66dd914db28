#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/menu_template.h"
#include "platform/resources/resource_library_writer.h"

namespace pack_tool {

// The texts of one language as written in resources/lang/XXXX.txt (the
// format is described at the top of each table).
struct LanguageTable {
    std::uint16_t language = 0;
    std::map<std::uint16_t, std::u16string> strings;
    std::map<std::uint16_t, std::vector<platform::MenuItem>> menus;
};

// Throws std::runtime_error naming the line for anything malformed.
LanguageTable parseLanguageTable(std::string_view text);

// The resources of the language module: string blocks and menus, in the
// table's language.
std::vector<platform::ResourceToWrite> languageModuleResources(const LanguageTable& table);

}  // namespace pack_tool
