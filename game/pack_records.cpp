#include "game/pack_records.h"

#include <algorithm>

namespace game {

namespace {

int readU16(std::span<const std::uint8_t> data, std::size_t offset) {
    return data[offset] | (data[offset + 1] << 8);
}

Difference clipped(Difference d, int pictureWidth, int pictureHeight) {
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

std::optional<LevelRecord> parseLevelRecord(std::span<const std::uint8_t> data, int pictureWidth,
                                            int pictureHeight) {
    if (data.size() < 2) {
        return std::nullopt;
    }
    const int count = readU16(data, 0);
    if (count < kPlayedDifferences || data.size() < 2 + 8 * static_cast<std::size_t>(count)) {
        return std::nullopt;
    }
    LevelRecord record;
    record.differenceCount = std::min(count, kMaximumDifferences);
    for (int i = 0; i < record.differenceCount; ++i) {
        const std::size_t at = 2 + 8 * static_cast<std::size_t>(i);
        const Difference raw{readU16(data, at), readU16(data, at + 2), readU16(data, at + 4),
                             readU16(data, at + 6)};
        record.differences[static_cast<std::size_t>(i)] = clipped(raw, pictureWidth, pictureHeight);
    }
    return record;
}

}  // namespace game
