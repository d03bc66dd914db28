#include "game/playable_level.h"

#include <cstdint>

#include "platform/image/image_codec.h"

namespace game {

const platform::ResourceType& packRecordType() {
    static const platform::ResourceType type = platform::ResourceType::named(u"BINARY");
    return type;
}

bool levelIsPlayable(const platform::Module& pack, const PackHeader& header, int level) {
    const auto record = pack.find(packRecordType(), levelRecordId(level));
    if (!record || !parseLevelRecord(*record, header.pictureWidth, header.pictureHeight)) {
        return false;
    }
    const auto data = pack.findImage(basePictureId(level));
    if (!data) {
        return false;
    }
    // The size in the picture's header, not its pixels: the level start
    // decodes the picture anyway, and leaves the level out should it not decode.
    // A size the decoder would refuse is refused here already.
    const auto size = platform::readImageSize(*data);
    return size && size->width == header.pictureWidth && size->height == header.pictureHeight &&
           std::int64_t{size->width} * size->height <= platform::kMaximumPicturePixels;
}

}  // namespace game
