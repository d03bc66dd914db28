// The pack tool's manifest reader: any text either reads or is refused with
// a runtime_error naming the problem (the tool prints it); no other exception
// escapes. A manifest that reads is written out and reads back the same.
#include "tools/pack/pack_manifest.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace {

bool sameManifest(const pack_tool::PackManifest& a, const pack_tool::PackManifest& b) {
    return pack_tool::manifestJson(a) == pack_tool::manifestJson(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pack_tool::PackManifest manifest;
    try {
        manifest = pack_tool::parsePackManifest(text, "manifest.json");
    } catch (const std::runtime_error&) {
        return 0;
    }
    const pack_tool::PackManifest reread =
        pack_tool::parsePackManifest(pack_tool::manifestJson(manifest), "manifest.json");
    if (!sameManifest(manifest, reread)) {
        std::abort();
    }
    return 0;
}
