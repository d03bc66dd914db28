// Fuzzes the module reader: the PE headers and resource directory, then the
// string blocks and menu templates found in it. The input is also tried as a
// bare string block and menu template, so those parsers get direct coverage.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/resources/menu_template.h"
#include "platform/resources/pe_resources.h"
#include "platform/resources/string_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    (void)platform::parseStringBlock(bytes);
    (void)platform::parseMenuTemplate(bytes);
    const auto resources = platform::readResources(bytes);
    if (!resources) {
        return 0;
    }
    for (const platform::ResourceEntry& entry : *resources) {
        if (!entry.type.name.empty()) {
            continue;
        }
        if (entry.type.number == platform::resource_type::kString) {
            (void)platform::parseStringBlock(entry.data);
        } else if (entry.type.number == platform::resource_type::kMenu) {
            (void)platform::parseMenuTemplate(entry.data);
        }
    }
    return 0;
}
