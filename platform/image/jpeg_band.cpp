#include "platform/image/jpeg_band.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace platform::image_decoders {

namespace {

constexpr std::uint8_t kMarkerPrefix = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kBaselineFrame = 0xC0;
constexpr std::uint8_t kExtendedFrame = 0xC1;
constexpr std::uint8_t kHuffmanTables = 0xC4;
constexpr std::uint8_t kArithmeticConditioning = 0xCC;
constexpr std::uint8_t kFirstRestart = 0xD0;
constexpr std::uint8_t kLastRestart = 0xD7;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kRestartInterval = 0xDD;
constexpr std::uint8_t kStuffedZero = 0x00;
constexpr int kBlockSize = 8;
constexpr int kRestartNumbers = 8;
constexpr std::int64_t kJoinedRowsOfBlocks = 2;

bool isFrameMarker(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != kHuffmanTables &&
           marker != kArithmeticConditioning && marker != 0xC8;
}

bool isRestart(std::uint8_t marker) {
    return marker >= kFirstRestart && marker <= kLastRestart;
}

int bigEndian16(std::span<const std::uint8_t> data, std::size_t at) {
    return (data[at] << 8) | data[at + 1];
}

// What the header says about the one scan that follows it.
struct ScanLayout {
    std::size_t heightAt = 0;  // where the frame's two-byte height is
    std::size_t scanDataAt = 0;
    int height = 0;
    int rowOfBlocksHeight = 0;
    int unitsPerRow = 0;  // coded units (MCUs) in a row of blocks
    int restartInterval = 0;
};

// Reads the segments up to the first scan; nothing unless the picture is a
// sequential Huffman-coded one whose first scan holds every component (and
// so is its only scan) and whose restart interval is set before it.
std::optional<ScanLayout> readLayout(std::span<const std::uint8_t> data) {
    if (data.size() < 4 || data[0] != kMarkerPrefix || data[1] != kStartOfImage) {
        return std::nullopt;
    }
    ScanLayout layout;
    int components = 0;
    int widest = 0;
    int tallest = 0;
    int width = 0;
    std::size_t at = 2;
    while (true) {
        if (at >= data.size() || data[at] != kMarkerPrefix) {
            return std::nullopt;
        }
        while (at < data.size() && data[at] == kMarkerPrefix) {
            ++at;  // a marker may be preceded by any number of fill bytes
        }
        if (at + 2 >= data.size()) {
            return std::nullopt;
        }
        const std::uint8_t marker = data[at];
        const std::size_t length = static_cast<std::size_t>(bigEndian16(data, at + 1));
        const std::size_t body = at + 3;
        const std::size_t end = at + 1 + length;
        if (length < 2 || end > data.size()) {
            return std::nullopt;
        }
        if (marker == kBaselineFrame || marker == kExtendedFrame) {
            if (length < 8 || components != 0) {
                return std::nullopt;
            }
            layout.heightAt = body + 1;
            layout.height = bigEndian16(data, body + 1);
            width = bigEndian16(data, body + 3);
            components = data[body + 5];
            if (components < 1 || length != 8 + 3 * static_cast<std::size_t>(components)) {
                return std::nullopt;
            }
            for (int c = 0; c < components; ++c) {
                const std::uint8_t sampling = data[body + 6 + 3 * static_cast<std::size_t>(c) + 1];
                widest = std::max(widest, sampling >> 4);
                tallest = std::max(tallest, sampling & 0x0F);
                if (components == 1 && sampling != 0x11) {
                    return std::nullopt;  // a lone component's blocks are its MCUs
                }
            }
        } else if (isFrameMarker(marker)) {
            return std::nullopt;  // progressive, lossless or arithmetic-coded
        } else if (marker == kRestartInterval) {
            if (length != 4) {
                return std::nullopt;
            }
            layout.restartInterval = bigEndian16(data, body);
        } else if (marker == kStartOfScan) {
            if (components == 0 || data[body] != components) {
                return std::nullopt;
            }
            layout.scanDataAt = end;
            break;
        } else if (marker == kStartOfImage || isRestart(marker) || marker == kEndOfImage) {
            return std::nullopt;
        }
        at = end;
    }
    if (layout.height <= 0 || width <= 0 || widest < 1 || tallest < 1 ||
        layout.restartInterval <= 0) {
        return std::nullopt;
    }
    const int columnsPerBlock = kBlockSize * widest;
    layout.rowOfBlocksHeight = kBlockSize * tallest;
    layout.unitsPerRow = (width + columnsPerBlock - 1) / columnsPerBlock;
    return layout;
}

// Where the data after the `count`th restart marker of the scan begins,
// reading on from `at`, which follows the `passed`th; each marker's number is
// checked on the way. Nothing when a marker is missing or out of order.
std::optional<std::size_t> afterRestarts(std::span<const std::uint8_t> data, std::size_t at,
                                         std::int64_t passed, std::int64_t count) {
    while (passed < count) {
        const void* found = std::memchr(data.data() + at, kMarkerPrefix, data.size() - at);
        if (found == nullptr) {
            return std::nullopt;
        }
        at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - data.data()) + 1;
        if (at >= data.size()) {
            return std::nullopt;
        }
        const std::uint8_t next = data[at];
        if (next == kStuffedZero) {
            ++at;
        } else if (next == kMarkerPrefix) {
            continue;  // a fill byte before a marker
        } else if (isRestart(next) && next - kFirstRestart == passed % kRestartNumbers) {
            ++at;
            ++passed;
        } else {
            return std::nullopt;
        }
    }
    return at;
}

// Numbers the restart markers of scan data from zero again, the first one
// having been `shift`; stops at the first other marker, the end of the scan.
void renumberRestarts(std::span<std::uint8_t> data, int shift) {
    std::size_t at = 0;
    while (at + 1 < data.size()) {
        void* found = std::memchr(data.data() + at, kMarkerPrefix, data.size() - at - 1);
        if (found == nullptr) {
            return;
        }
        at = static_cast<std::size_t>(static_cast<std::uint8_t*>(found) - data.data()) + 1;
        const std::uint8_t next = data[at];
        if (isRestart(next)) {
            const int number = (next - kFirstRestart + kRestartNumbers - shift) % kRestartNumbers;
            data[at] = static_cast<std::uint8_t>(kFirstRestart + number);
            ++at;
        } else if (next == kStuffedZero) {
            ++at;
        } else if (next != kMarkerPrefix) {
            return;
        }
    }
}

// The latest row of blocks at or before `row` that a restart marker starts,
// or 0: restart intervals need not line up with rows.
std::int64_t markedRowAtOrBefore(const ScanLayout& layout, std::int64_t row) {
    while (row > 0 && (row * layout.unitsPerRow) % layout.restartInterval != 0) {
        --row;
    }
    return row;
}

// The first row of blocks at or after `row` that a restart marker starts, or
// the number of rows of blocks when none does.
std::int64_t markedRowAtOrAfter(const ScanLayout& layout, std::int64_t row) {
    const std::int64_t rows =
        (layout.height + layout.rowOfBlocksHeight - 1) / layout.rowOfBlocksHeight;
    while (row < rows && (row * layout.unitsPerRow) % layout.restartInterval != 0) {
        ++row;
    }
    return std::min(row, rows);
}

}  // namespace

std::vector<JpegBand> jpegBands(std::span<const std::uint8_t> data, std::span<const RowSpan> rows) {
    const std::optional<ScanLayout> layout = readLayout(data);
    if (!layout || rows.empty()) {
        return {};
    }
    const std::int64_t blockRows = layout->rowOfBlocksHeight;
    const auto rowOfBlocks = [&](std::int64_t row) {
        return std::clamp<std::int64_t>(row, 0, layout->height - 1) / blockRows;
    };
    // Rows of blocks [top, bottom) of each band, and the spans it serves.
    struct Reach {
        std::int64_t top;
        std::int64_t bottom;
        std::size_t firstSpan;
        std::size_t spans;
    };
    std::vector<Reach> reaches;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RowSpan& span = rows[i];
        const std::int64_t top = markedRowAtOrBefore(*layout, rowOfBlocks(span.first) - 1);
        const std::int64_t bottom =
            markedRowAtOrAfter(*layout, rowOfBlocks(std::int64_t{span.first} + span.count - 1) + 2);
        // Spans a few rows of blocks apart share a band: skipping so few rows
        // saves less than starting another decode costs.
        if (!reaches.empty() && top <= reaches.back().bottom + kJoinedRowsOfBlocks) {
            reaches.back().bottom = std::max(reaches.back().bottom, bottom);
            ++reaches.back().spans;
        } else {
            reaches.push_back({std::max<std::int64_t>(top, 0), bottom, i, 1});
        }
    }
    if (reaches.size() == 1 && reaches.front().top == 0) {
        return {};  // from the top the decode stops after the band anyway
    }

    std::vector<JpegBand> bands;
    std::size_t at = layout->scanDataAt;
    std::int64_t passed = 0;
    for (const Reach& reach : reaches) {
        const std::int64_t topRestarts = reach.top * layout->unitsPerRow / layout->restartInterval;
        const std::optional<std::size_t> from = afterRestarts(data, at, passed, topRestarts);
        if (!from) {
            return {};
        }
        // The band ends where the marker below it begins, or with the picture.
        std::size_t to = data.size();
        const std::int64_t bottomRow =
            std::min(reach.bottom * blockRows, std::int64_t{layout->height});
        const bool endsEarly = bottomRow < layout->height;
        at = *from;
        passed = topRestarts;
        if (endsEarly) {
            const std::int64_t bottomRestarts =
                reach.bottom * layout->unitsPerRow / layout->restartInterval;
            const std::optional<std::size_t> after =
                afterRestarts(data, at, passed, bottomRestarts);
            if (!after) {
                return {};
            }
            to = *after - 2;
            at = *after;
            passed = bottomRestarts;
        }

        JpegBand& band = bands.emplace_back();
        band.rows = rows.subspan(reach.firstSpan, reach.spans);
        band.firstRow = static_cast<int>(reach.top * blockRows);
        band.data.reserve(layout->scanDataAt + (to - *from) + 2);
        band.data.assign(data.begin(),
                         data.begin() + static_cast<std::ptrdiff_t>(layout->scanDataAt));
        const auto height = static_cast<int>(bottomRow - band.firstRow);
        band.data[layout->heightAt] = static_cast<std::uint8_t>(height >> 8);
        band.data[layout->heightAt + 1] = static_cast<std::uint8_t>(height & 0xFF);
        band.data.insert(band.data.end(), data.begin() + static_cast<std::ptrdiff_t>(*from),
                         data.begin() + static_cast<std::ptrdiff_t>(to));
        if (endsEarly) {
            band.data.push_back(kMarkerPrefix);
            band.data.push_back(kEndOfImage);
        }
        if (const int shift = static_cast<int>(topRestarts % kRestartNumbers); shift != 0) {
            renumberRestarts(std::span(band.data).subspan(layout->scanDataAt), shift);
        }
    }
    return bands;
}

}  // namespace platform::image_decoders
