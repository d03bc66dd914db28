#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "game/difference.h"

// The two record kinds of a pack, read from their little-endian bytes and
// checked before anything uses them.
namespace game {

constexpr std::uint16_t kPackHeaderId = 50;
// A level uses five differences; the game keeps at most twenty.
constexpr int kPlayedDifferences = 5;
constexpr int kMaximumDifferences = 20;

// Resource ids of pack level k (k from 0). Ids are 16-bit, so they wrap for
// indices past 654, exactly as a 16-bit id would.
constexpr std::uint16_t levelRecordId(int level) {
    return static_cast<std::uint16_t>(100 * (level + 1));
}
constexpr std::uint16_t basePictureId(int level) {
    return static_cast<std::uint16_t>(levelRecordId(level) + 1);
}
constexpr std::uint16_t patchId(int level, int difference) {
    return static_cast<std::uint16_t>(levelRecordId(level) + 2 + difference);
}

struct PackHeader {
    int levelCount = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
};

struct LevelRecord {
    int differenceCount = 0;  // 5 to 20
    std::array<Difference, kMaximumDifferences> differences{};
};

// A level record as its bytes hold it, before any check: the count it states
// and the rectangles its bytes have room for, unclipped. The game's checks
// below and the pack tool's extraction and inspection all read records
// through it.
class StoredLevelRecord {
public:
    // None for fewer than 2 bytes, which cannot hold the count.
    [[nodiscard]] static std::optional<StoredLevelRecord> read(std::span<const std::uint8_t> data);

    int statedCount() const;
    // How many rectangles the bytes hold: at most the stated count.
    int readableCount() const;
    // Rectangle index (below readableCount) as stored.
    Difference difference(int index) const;

private:
    explicit StoredLevelRecord(std::span<const std::uint8_t> data) : data_(data) {}

    std::span<const std::uint8_t> data_;  // not owned: the pack's resource
};

// None for a header shorter than 6 bytes, no levels, or an empty picture size.
[[nodiscard]] std::optional<PackHeader> parsePackHeader(std::span<const std::uint8_t> data);

// None for a record shorter than its count says or with fewer than five
// differences. Records with more than twenty are cut to twenty; rectangles
// are clipped to the picture.
[[nodiscard]] std::optional<LevelRecord> parseLevelRecord(std::span<const std::uint8_t> data,
                                                          int pictureWidth, int pictureHeight);

}  // namespace game
