/*
 * Decodes the two binary pack records. parsePackHeader reads three 16-bit values. parseLevelRecord
 * reads through StoredLevelRecord, then checks the count, caps it at kMaximumDifferences and clips
 * each rectangle to the picture.
 */
#include "game/pack_records.h"

#include <algorithm>

namespace game {

namespace {

int readU16(std::span<const std::uint8_t> data, std::size_t offset) {
    // Little-endian, with the byte at offset as the low half; the caller must keep offset + 1
    // inside data.
    return data[offset] | (data[offset + 1] << 8);
}

Difference clipped(Difference d, int pictureWidth, int pictureHeight) {
    // Example: picture 640 wide, x 600, width 100 gives right 640, x 600, width 40. With x 700, x
    // clamps to 640 and width to 0.
    const int right = std::min(d.x + d.width, pictureWidth);
    const int bottom = std::min(d.y + d.height, pictureHeight);
    d.x = std::min(d.x, pictureWidth);
    d.y = std::min(d.y, pictureHeight);
    d.width = std::max(0, right - d.x);
    d.height = std::max(0, bottom - d.y);
    return d;
}

}  // namespace

std::optional<PackHeader> parsePackHeader(std::span<const std::uint8_t> data) {
    if (data.size() < 6) {
        return std::nullopt;
    }
    PackHeader header{readU16(data, 0), readU16(data, 2), readU16(data, 4)};
    if (header.levelCount == 0 || header.pictureWidth == 0 || header.pictureHeight == 0) {
        return std::nullopt;
    }
    return header;
}

std::optional<StoredLevelRecord> StoredLevelRecord::read(std::span<const std::uint8_t> data) {
    if (data.size() < 2) {
        return std::nullopt;
    }
    return StoredLevelRecord(data);
}

int StoredLevelRecord::statedCount() const {
    return readU16(data_, 0);
}

int StoredLevelRecord::readableCount() const {
    // read guarantees at least 2 bytes, so the subtraction cannot underflow; each rectangle takes
    // 8 bytes after the count.
    return static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(statedCount()), (data_.size() - 2) / 8));
}

Difference StoredLevelRecord::difference(int index) const {
    const std::size_t at = 2 + 8 * static_cast<std::size_t>(index);
    return {readU16(data_, at), readU16(data_, at + 2), readU16(data_, at + 4),
            readU16(data_, at + 6)};
}

std::optional<LevelRecord> parseLevelRecord(std::span<const std::uint8_t> data, int pictureWidth,
                                            int pictureHeight) {
    const auto stored = StoredLevelRecord::read(data);
    // Example: a stated count of 6 needs 2 + 6 × 8 = 50 bytes. With 49 bytes only 5 rectangles are
    // readable, so the record is refused.
    if (!stored || stored->statedCount() < kPlayedDifferences ||
        stored->readableCount() < stored->statedCount()) {
        return std::nullopt;
    }
    LevelRecord record;
    record.differenceCount = std::min(stored->statedCount(), kMaximumDifferences);
    for (int i = 0; i < record.differenceCount; ++i) {
        record.differences[static_cast<std::size_t>(i)] =
            clipped(stored->difference(i), pictureWidth, pictureHeight);
    }
    return record;
}

}  // namespace game
