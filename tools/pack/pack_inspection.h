#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/difference.h"
#include "game/pack_credits.h"
#include "game/pack_records.h"
#include "platform/resources/module.h"

namespace pack_tool {

struct ImageInspection {
    bool present = false;
    std::string format;  // "jpeg", "png", "gif", "bmp" or "dib"
    int width = 0;       // 0 when the image does not decode
    int height = 0;
};

struct LevelInspection {
    int level = 0;
    bool hasRecord = false;
    int storedCount = 0;                        // the count as the record gives it
    std::vector<game::Difference> differences;  // as stored, before any cut or clipping
    ImageInspection picture;
    std::vector<ImageInspection> patches;
    bool hasCredit = false;
    std::optional<game::Credit> credit;  // as the game reads it
    bool playable = false;               // as the game decides
};

struct PackInspection {
    std::optional<game::PackHeader> header;
    std::vector<LevelInspection> levels;
    std::vector<std::string> problems;

    [[nodiscard]] bool usable() const;
    [[nodiscard]] bool everyLevelPlayable() const;
};

// Everything the game would read from the pack, and every problem with it.
[[nodiscard]] PackInspection inspectPack(const platform::Module& pack);
[[nodiscard]] std::string describeInspection(const PackInspection& report);

// The kind of encoded image, told by its first bytes.
[[nodiscard]] std::string imageFormat(std::span<const std::uint8_t> data);

}  // namespace pack_tool
