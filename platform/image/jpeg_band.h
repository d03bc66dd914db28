#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/image/image_codec.h"

// A sequential JPEG with restart markers can be decoded from a marker on:
// the data after it does not depend on anything before it. The data between
// two markers is itself a valid JPEG once its header claims only the rows
// between them, its markers are numbered from zero again and it ends the
// picture where the next marker was.
namespace platform::image_decoders {

struct JpegBand {
    std::vector<std::uint8_t> data;
    int firstRow = 0;               // the picture's row that is the band's row 0
    std::span<const RowSpan> rows;  // the rows it was cut for
};

// Bands of the picture between restart markers that hold the rows the
// spans (sorted, apart) cover, each with a row of blocks more on each side
// so that colour smoothed across rows comes out in them as a whole decode
// gives it; spans close together share a band. None when a single band
// would start at the top of the picture, or the picture is not a single
// sequential scan, has no restart marker at the start of a row of blocks,
// or its markers up to the last band's end are out of order or its data
// ends early: such pictures are decoded from the top, as the library handles
// them.
[[nodiscard]] std::vector<JpegBand> jpegBands(std::span<const std::uint8_t> data,
                                              std::span<const RowSpan> rows);

}  // namespace platform::image_decoders
