#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/game_state.h"
#include "game/level_verdicts.h"
#include "game/pack_name.h"
#include "game/playable_level.h"
#include "platform/shell/device.h"
#include "platform/text/utf8.h"

namespace game {

namespace {

constexpr char16_t kFallbackPack[] = u"classic";
constexpr std::string_view kPackExtension = ".pac";

std::filesystem::path packFolder() {
    return platform::programFolder() / "pack";
}

struct OpenedPack {
    std::unique_ptr<platform::Module> module;
    std::optional<PackHeader> header;  // none: missing or unusable
    LevelVerdicts verdicts;
    bool hasPlayableLevel = false;
};

OpenedPack openPack(std::u16string_view name) {
    OpenedPack pack;
    const auto fileName = platform::utf16ToUtf8(name);
    if (!isPlainPackName(name) || !fileName) {
        return pack;
    }
    pack.module = platform::openModule(packFolder() / (*fileName + std::string(kPackExtension)));
    if (!pack.module) {
        return pack;
    }
    if (const auto data = pack.module->find(packRecordType(), kPackHeaderId)) {
        pack.header = parsePackHeader(*data);
    }
    if (pack.header) {
        // Only as many levels are checked as it takes to find one that can be
        // played; the others are checked when they come to be played.
        pack.verdicts = LevelVerdicts(*pack.header);
        pack.hasPlayableLevel = pack.verdicts.firstPlayable(*pack.module) >= 0;
    }
    return pack;
}

// A pack without a single playable level is as good as a missing one.
bool cannotBeOpened(const OpenedPack& pack) {
    return !pack.module || (pack.header && !pack.hasPlayableLevel);
}

}  // namespace

void GameState::selectPack(const std::u16string& name) {
    usePack(name);
    // The player chose: stored now rather than only at shutdown, so that a
    // crash cannot lose the choice.
    mayWritePack_ = true;
    saveSettings();
}

void GameState::usePack(const std::u16string& name) {
    packModule.reset();
    levelVerdicts_ = {};
    packName = name;
    OpenedPack pack = openPack(packName);
    if (cannotBeOpened(pack)) {
        packName = kFallbackPack;
        pack = openPack(packName);
    }
    if (!cannotBeOpened(pack) && pack.header) {
        levelCount = pack.header->levelCount;
        pictureWidth = pack.header->pictureWidth;
        pictureHeight = pack.header->pictureHeight;
        levelVerdicts_ = std::move(pack.verdicts);
        // Open before the new game's play order is made, which checks its first level.
        packModule = std::move(pack.module);
        resetGame();
    }
}

bool GameState::loadLevelRecord(int level) {
    if (!packModule) {
        return false;
    }
    const auto data = packModule->find(packRecordType(), levelRecordId(level));
    if (!data) {
        return false;
    }
    const auto record = parseLevelRecord(*data, pictureWidth, pictureHeight);
    if (!record) {
        return false;
    }
    differenceCount = record->differenceCount;
    differences = record->differences;
    found = {};
    return true;
}

void GameState::findPacks(std::vector<std::u16string>& names) {
    if (!names.empty()) {
        return;
    }
    std::error_code error;
    for (std::filesystem::directory_iterator it(packFolder(), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        if (it->is_directory(typeError)) {
            continue;
        }
        // Exactly the names selectPack opens: the file name without its
        // final ".pac", in that letter case (Mine.PAC or x.pack.pac cut at
        // ".pack" would be listed and then not open).
        const std::string fileName = it->path().filename().string();
        if (!fileName.ends_with(kPackExtension)) {
            continue;
        }
        auto name =
            platform::utf8ToUtf16(fileName.substr(0, fileName.size() - kPackExtension.size()));
        if (name && isPlainPackName(*name)) {
            names.push_back(std::move(*name));
        }
    }
}

}  // namespace game
