// A whole pack as the game reads it: the resource directory, the header, and
// for each level its record and the checks that decide whether it is played
// (which decode the base picture), then its patches.
#include <algorithm>
#include <cstdint>
#include <span>

#include "game/pack_records.h"
#include "game/playable_level.h"
#include "platform/image/image_codec.h"
#include "platform/resources/pe_resources.h"
#include "platform/resources/resource_list_module.h"

namespace {

class FuzzedPack : public platform::ResourceListModule {
public:
    explicit FuzzedPack(std::vector<platform::ResourceEntry> resources)
        : ResourceListModule(std::move(resources)) {}
};

// Every level runs the same code; a few of them show it all.
constexpr int kLevelsTried = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto resources = platform::readResources(std::span<const std::uint8_t>(data, size));
    if (!resources) {
        return 0;
    }
    const FuzzedPack pack(std::move(*resources));
    const auto headerData = pack.find(game::packRecordType(), game::kPackHeaderId);
    if (!headerData) {
        return 0;
    }
    const auto header = game::parsePackHeader(*headerData);
    if (!header) {
        return 0;
    }
    for (int level = 0; level < std::min(header->levelCount, kLevelsTried); ++level) {
        if (!game::levelIsPlayable(pack, *header, level)) {
            continue;
        }
        const auto record =
            game::parseLevelRecord(*pack.find(game::packRecordType(), game::levelRecordId(level)),
                                   header->pictureWidth, header->pictureHeight);
        for (int u = 0; u < record->differenceCount; ++u) {
            (void)platform::loadImageResource(pack, game::patchId(level, u));
        }
    }
    return 0;
}
