#include <algorithm>
#include <filesystem>
#include <optional>

#include "game/game_state.h"
#include "game/pack_name.h"
#include "game/playable_level.h"
#include "platform/shell/device.h"
#include "platform/text/utf8.h"

namespace game {

namespace {

constexpr char16_t kFallbackPack[] = u"classic";

std::filesystem::path packFolder() {
    return platform::programFolder() / "pack";
}

struct OpenedPack {
    std::unique_ptr<platform::Module> module;
    std::optional<PackHeader> header;  // none: missing or unusable
    std::vector<int> playableLevels;
};

OpenedPack openPack(std::u16string_view name) {
    OpenedPack pack;
    const auto fileName = platform::utf16ToUtf8(name);
    if (!isPlainPackName(name) || !fileName) {
        return pack;
    }
    pack.module = platform::openModule(packFolder() / (*fileName + ".pac"));
    if (!pack.module) {
        return pack;
    }
    if (const auto data = pack.module->find(packRecordType(), kPackHeaderId)) {
        pack.header = parsePackHeader(*data);
    }
    if (pack.header) {
        for (int level = 0; level < pack.header->levelCount; ++level) {
            if (levelIsPlayable(*pack.module, *pack.header, level)) {
                pack.playableLevels.push_back(level);
            }
        }
    }
    return pack;
}

// A pack without a single playable level is as good as a missing one.
bool cannotBeOpened(const OpenedPack& pack) {
    return !pack.module || (pack.header && pack.playableLevels.empty());
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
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
    playableLevels_.clear();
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
        playableLevels_ = std::move(pack.playableLevels);
        resetGame();
        packModule = std::move(pack.module);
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
        // A "*.pac" search matches without regard to case; the name is cut at
        // the first ".pac", found the same way.
        const std::string fileName = it->path().filename().string();
        const std::string lower = lowerCase(fileName);
        const std::size_t extension = lower.find(".pac");
        if (!lower.ends_with(".pac") || extension == 0) {
            continue;
        }
        if (auto name = platform::utf8ToUtf16(fileName.substr(0, extension))) {
            names.push_back(std::move(*name));
        }
    }
}

}  // namespace game
