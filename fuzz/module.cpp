// Fuzzes the module reader: the PE headers and resource directory, read whole
// and looked up entry by entry (a lookup finds only bytes the whole walk lists
// under that type and id), then the string blocks and menu templates found in
// it. The input is also tried as a
// bare string block and menu template, so those parsers get direct coverage.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/resources/menu_template.h"
#include "platform/resources/pe_resources.h"
#include "platform/resources/resource_directory.h"
#include "platform/resources/string_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    (void)platform::parseStringBlock(bytes);
    (void)platform::parseMenuTemplate(bytes);
    const auto directory = platform::ResourceDirectory::read(bytes);
    const auto resources = platform::readResources(bytes);
    if (!resources) {
        return 0;
    }
    if (!directory) {
        std::abort();  // the walk read a directory whose lookups refuse it
    }
    for (const platform::ResourceEntry& entry : *resources) {
        if (entry.name.isNamed()) {
            continue;
        }
        const auto found = directory->find(entry.type, entry.name.number);
        if (!found) {
            continue;  // out of sorted order: halving need not find it
        }
        bool listed = false;
        for (const platform::ResourceEntry& other : *resources) {
            listed = listed ||
                     (other.data.data() == found->data() && other.data.size() == found->size() &&
                      other.name.number == entry.name.number && !other.name.isNamed() &&
                      platform::matchesType(other, entry.type));
        }
        if (!listed) {
            std::abort();
        }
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
