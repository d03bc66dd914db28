// Pack header and level record parsing: whatever the bytes, a record that is
// accepted holds 5 to 20 rectangles that lie inside the picture.
#include "game/pack_records.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto header = game::parsePackHeader(bytes);
    if (header && (header->levelCount < 1 || header->pictureWidth < 1 ||
                   header->pictureHeight < 1 || header->levelCount > 65535)) {
        std::abort();
    }
    // The first two bytes choose the picture size, the rest is the record.
    if (size < 2) {
        return 0;
    }
    const int width = data[0] * 4;
    const int height = data[1] * 4;
    const auto record = game::parseLevelRecord(bytes.subspan(2), width, height);
    if (!record) {
        return 0;
    }
    if (record->differenceCount < game::kPlayedDifferences ||
        record->differenceCount > game::kMaximumDifferences) {
        std::abort();
    }
    for (int i = 0; i < record->differenceCount; ++i) {
        const game::Difference& d = record->differences[static_cast<std::size_t>(i)];
        if (d.x < 0 || d.y < 0 || d.width < 0 || d.height < 0 || d.x + d.width > width ||
            d.y + d.height > height) {
            std::abort();
        }
    }
    return 0;
}
