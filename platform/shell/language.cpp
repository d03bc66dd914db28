#include "platform/shell/language.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/resources/module.h"
#include "platform/resources/string_table.h"
#include "platform/settings/settings_store.h"
#include "platform/shell/locale_language.h"

namespace platform {

namespace {

constexpr std::uint16_t kFallbackLanguage = 0x0409;

// Which file a module was mapped from, as it was then: the same path
// rewritten in place or replaced is another file.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    const auto nanoseconds = [](const timespec& time) {
        return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    };
    return FileIdentity{info.st_dev, info.st_ino, info.st_size, nanoseconds(info.st_mtim),
                        nanoseconds(info.st_ctim)};
}

struct LoadedModule {
    FileIdentity identity;
    std::unique_ptr<Module> module;
};

struct LanguageState {
    // Every module ever loaded stays alive, so no text handed out dangles;
    // loading the same file again reuses its module, so that a process
    // that starts many games (tests, the soak bot) maps each file once.
    std::vector<LoadedModule> loaded;
    const Module* current = nullptr;
    // Texts are copied once out of the module: a string stored without its
    // terminating 0, or at an odd address, is then still a safe C string.
    std::map<const Module*, std::unordered_map<int, std::u16string>> texts;
};

LanguageState& state() {
    static LanguageState instance;
    return instance;
}

std::optional<std::uint16_t> storedLanguage() {
    const auto value = readSetting("MUI", "CurLang");
    if (!value || value->type != SettingType::Number || value->data.size() != 4) {
        return std::nullopt;
    }
    const std::uint32_t number = value->data[0] | (value->data[1] << 8) |
                                 (static_cast<std::uint32_t>(value->data[2]) << 16) |
                                 (static_cast<std::uint32_t>(value->data[3]) << 24);
    if (number == 0 || number > 0xFFFF) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(number);
}

std::optional<std::uint16_t> environmentLanguage() {
    // The first of these that is set and not empty decides, as for any program.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return languageIdOfLocale(value);
        }
    }
    return std::nullopt;
}

const Module* openLanguageModule(const std::filesystem::path& path) {
    const auto identity = identityOf(path);
    if (!identity) {
        return nullptr;
    }
    LanguageState& languages = state();
    for (const LoadedModule& loaded : languages.loaded) {
        if (loaded.identity == *identity && loaded.module->intact()) {
            return loaded.module.get();
        }
    }
    auto module = openModule(path);
    if (!module) {
        return nullptr;
    }
    return languages.loaded.emplace_back(*identity, std::move(module)).module.get();
}

}  // namespace

std::string languageModuleFileName(std::uint16_t language) {
    char name[32];
    std::snprintf(name, sizeof name, "tandrel.exe.%04X.mui", static_cast<unsigned>(language));
    return name;
}

std::uint16_t languageId() {
    if (const auto stored = storedLanguage()) {
        return *stored;
    }
    return environmentLanguage().value_or(kFallbackLanguage);
}

bool loadLanguageModuleFrom(const std::filesystem::path& folder) {
    LanguageState& languages = state();
    languages.current = openLanguageModule(folder / languageModuleFileName(languageId()));
    if (languages.current == nullptr) {
        languages.current = openLanguageModule(folder / languageModuleFileName(kFallbackLanguage));
    }
    return languages.current != nullptr;
}

const Module* languageModule() {
    return state().current;
}

const char16_t* text(int id) {
    LanguageState& languages = state();
    if (languages.current == nullptr || id < 0 || id > 0xFFFF) {
        return nullptr;
    }
    auto& texts = languages.texts[languages.current];
    if (const auto found = texts.find(id); found != texts.end()) {
        return found->second.c_str();
    }
    auto string = findString(*languages.current, static_cast<std::uint16_t>(id));
    if (!string) {
        return nullptr;
    }
    return texts.emplace(id, std::move(*string)).first->second.c_str();
}

}  // namespace platform
