#include "game/playable_level.h"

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
    const auto picture = platform::loadImageResource(pack, basePictureId(level));
    return picture && picture->width() == header.pictureWidth &&
           picture->height() == header.pictureHeight;
}

}  // namespace game
