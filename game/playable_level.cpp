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
    const auto data = pack.findImage(basePictureId(level));
    if (!data) {
        return false;
    }
    // The size in the picture's header is checked first, so that a picture
    // of the wrong size, however large it claims to be, is never decoded.
    const auto size = platform::readImageSize(*data);
    if (!size || size->width != header.pictureWidth || size->height != header.pictureHeight) {
        return false;
    }
    const auto picture = platform::decodeImage(*data);
    return picture && picture->width() == header.pictureWidth &&
           picture->height() == header.pictureHeight;
}

}  // namespace game
