/*
 * Keeps the user's settings in one user.reg file and works on it only in whole-file passes: each
 * query reads and parses the file anew, and each write reads it, applies the values to the parsed
 * document and replaces the file atomically. Two process-wide switches shape this: an optional
 * folder override and a read-only flag. A file that exists but cannot be read is never rewritten,
 * and queries on it find nothing, except settingExists, which answers true.
 */
#include "platform/settings/settings_store.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/settings/atomic_file.h"
#include "platform/settings/settings_document.h"

namespace platform {

namespace {

// Owner-only modes for the file and for the folders a write creates.
constexpr unsigned kFileMode = 0600;
constexpr unsigned kFolderMode = 0700;
// Far above anything this store writes; a larger file is not ours to rewrite.
constexpr std::uintmax_t kLargestFile = 16u << 20;

std::optional<std::filesystem::path>& chosenFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

bool& readOnlyStore() {
    static bool readOnly = false;
    return readOnly;
}

std::filesystem::path settingsFile() {
    return settingsFolder() / "user.reg";
}

// The file's text: empty when there is no file yet, none when there is one
// that cannot be read (so it must not be replaced).
std::optional<std::string> readSettingsText() {
    const std::filesystem::path path = settingsFile();
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // Tested before the error, so a missing file reads as an empty store that a write may then
    // create.
    if (status.type() == std::filesystem::file_type::not_found) {
        return std::string();
    }
    // A folder at that path, a failed size query or more than 16 << 20 = 16,777,216 bytes all give
    // none, and the file is left alone.
    if (error || status.type() != std::filesystem::file_type::regular ||
        std::filesystem::file_size(path, error) > kLargestFile || error) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return text.str();
}

// Bytes below 0x20, such as a line break, are refused so that a name cannot split or add lines in
// the text file; UTF-8 bytes pass.
bool nameIsWritable(std::string_view name) {
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::filesystem::path settingsFolder() {
    if (chosenFolder()) {
        return *chosenFolder();
    }
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative value is not a valid base folder; fall back as if unset.
    if (configHome && *configHome == '/') {
        return std::filesystem::path(configHome) / "tandrel";
    }
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the current folder.
    return std::filesystem::path(home && *home ? home : ".") / ".config" / "tandrel";
}

void setSettingsFolder(const std::filesystem::path& folder) {
    if (folder.empty()) {
        chosenFolder().reset();
    } else {
        chosenFolder() = folder;
    }
}

bool settingsKeyExists(std::string_view key) {
    const auto text = readSettingsText();
    return text && SettingsDocument::parse(*text).hasKey(key);
}

std::optional<SettingValue> readSetting(std::string_view key, std::string_view name) {
    const auto text = readSettingsText();
    if (!text) {
        return std::nullopt;
    }
    const SettingsDocument document = SettingsDocument::parse(*text);
    if (const SettingValue* value = document.find(key, name)) {
        return *value;
    }
    return std::nullopt;
}

void removeLeftoverSettingsFiles() {
    removeTemporaryFiles(settingsFile());
}

void setSettingsReadOnly(bool readOnly) {
    readOnlyStore() = readOnly;
}

bool settingExists(std::string_view key, std::string_view name) {
    const auto text = readSettingsText();
    return !text || SettingsDocument::parse(*text).holds(key, name);
}

bool writeSettings(std::string_view key,
                   const std::vector<std::pair<std::string, SettingValue>>& values) {
    // A key that normalises to nothing, such as "\\", is refused, and so is one with control
    // characters.
    if (readOnlyStore() || normalisedKey(key).empty() || !nameIsWritable(key)) {
        return false;
    }
    for (const auto& [name, value] : values) {
        if (!nameIsWritable(name)) {
            return false;
        }
    }
    // The file is read before any folder is made, so an unreadable file stops the write with
    // nothing changed.
    const auto text = readSettingsText();
    if (!text || !createFolders(settingsFolder(), kFolderMode)) {
        return false;
    }
    SettingsDocument document = SettingsDocument::parse(*text);
    for (const auto& [name, value] : values) {
        // Applied in order, so a name given twice ends up with the later value.
        document.set(key, name, value);
    }
    return replaceFileAtomically(settingsFile(), document.format(), kFileMode);
}

}  // namespace platform
