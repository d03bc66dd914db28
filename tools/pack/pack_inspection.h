#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/difference.h"
#include "game/pack_records.h"
#include "platform/resources/module.h"

namespace pack_tool {

struct ImageReport {
    bool present = false;
    std::string format;  // "jpeg", "png", "gif", "bmp" or "dib"
    int width = 0;       // 0 when the image does not decode
    int height = 0;
};

struct LevelReport {
    int level = 0;
    bool hasRecord = false;
    int storedCount = 0;                        // the count as the record gives it
    std::vector<game::Difference> differences;  // as stored, before any cut or clipping
    ImageReport picture;
    std::vector<ImageReport> patches;
    bool hasCredit = false;
    bool playable = false;  // as the game decides
};

struct PackReport {
    std::optional<game::PackHeader> header;
    std::vector<LevelReport> levels;
    std::vector<std::string> problems;

    [[nodiscard]] bool usable() const;
};

// Everything the game would read from the pack, and every problem with it.
[[nodiscard]] PackReport inspectPack(const platform::Module& pack);
[[nodiscard]] std::string describeReport(const PackReport& report);

// The kind of encoded image, told by its first bytes.
[[nodiscard]] std::string imageFormat(std::span<const std::uint8_t> data);

}  // namespace pack_tool
