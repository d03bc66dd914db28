#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <opencv2/core.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/pack/edit_kind.h"

namespace pack_tool {

// An edit a pack author asks for: this kind, on the object inside `area`.
struct DirectedEdit {
    EditKind kind = EditKind::Remove;
    cv::Rect area;
    // add and move: where the area's top-left corner goes.
    std::optional<cv::Point> destination;
    // recolour: the object's new colour, 0xRRGGBB.
    std::optional<std::uint32_t> colour;
    int line = 0;  // in the edits file, for messages

    [[nodiscard]] std::string describe() const;
    // What the edit asks for (kind, area, destination, colour), not where it
    // stands in the file: seeds the edit's own random choices, so adding or
    // dropping another line leaves this edit's difference as it was.
    [[nodiscard]] std::uint32_t contentHash() const;
};

// Reads a file of edits, by level (the photo's file name without its
// extension), in file order. One edit a line:
//   LEVEL KIND X Y WIDTH HEIGHT [TO_X TO_Y] [#RRGGBB]
// with KIND one of remove, add, recolour, move, mirror, enlarge, line; TO_X
// TO_Y only for add and move, the colour only for recolour. Blank lines and
// lines starting with # are skipped. Throws std::invalid_argument naming the
// line for anything else.
[[nodiscard]] std::map<std::string, std::vector<DirectedEdit>> readDirectedEdits(
    const std::filesystem::path& path);

}  // namespace pack_tool
