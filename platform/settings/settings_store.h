#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The per-user settings store: keys holding named values, kept in
// <settings folder>/user.reg as REGEDIT4-style text, written atomically.
// Keys are written as paths below the current user's root, e.g.
// "Software\\Varnoth\\Tandrel" or "MUI".
namespace platform {

enum class SettingType : std::uint32_t { Text = 1, Binary = 3, Number = 4 };

struct SettingValue {
    SettingType type = SettingType::Binary;
    // Text: UTF-16LE with its terminating 0; Number: 4 bytes little-endian.
    std::vector<std::uint8_t> data;
};

// --config-dir when given, else $XDG_CONFIG_HOME/tandrel, else ~/.config/tandrel.
// An empty folder given to setSettingsFolder goes back to the default.
std::filesystem::path settingsFolder();
void setSettingsFolder(const std::filesystem::path& folder);

// Whether the key exists in the store.
bool settingsKeyExists(std::string_view key);
// One value of a key, or nothing when the key, the value or the file is missing or unreadable.
std::optional<SettingValue> readSetting(std::string_view key, std::string_view name);
// Whether the store holds a line for the value, readable or not: a value that
// readSetting cannot give but that exists must not be replaced unasked. True
// too when the file itself cannot be read.
bool settingExists(std::string_view key, std::string_view name);
// Removes what saves killed before their end left in the settings folder.
// For the copy that holds the folder's lock, the store's only writer.
void removeLeftoverSettingsFiles();

// While read-only, writeSettings changes nothing and returns false: a copy
// that could not take the settings folder's lock must not overwrite what
// another copy keeps there.
void setSettingsReadOnly(bool readOnly);

// Creates the key if needed and sets the values, in one atomic update of the
// file (temporary file, fsync, rename, fsync of the folder; mode 0600).
// Values of other keys and names are kept. False when nothing could be written.
bool writeSettings(std::string_view key,
                   const std::vector<std::pair<std::string, SettingValue>>& values);

}  // namespace platform
