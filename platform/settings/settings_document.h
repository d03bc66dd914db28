#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/settings_store.h"

// The contents of user.reg: sections named after keys, holding named values.
// Lines that cannot be read are kept verbatim, in their place, so that
// rewriting a damaged file never loses more than it already lost.
namespace platform {

struct SettingsEntry {
    // UTF-8; empty for the default value "@", and for an unreadable line
    // whose name cannot be read either.
    std::string name;
    std::optional<SettingValue> value;  // none: an unreadable line, kept in `text`
    std::string text;                   // the original line(s) of an unreadable entry
};

struct SettingsSection {
    // The key path below the current user's root, without leading or trailing
    // backslashes; empty when the header is not one this store reads.
    std::string key;
    std::string header;  // the original header line when `key` is empty
    std::vector<SettingsEntry> entries;
};

class SettingsDocument {
public:
    [[nodiscard]] static SettingsDocument parse(std::string_view text);
    [[nodiscard]] std::string format() const;

    [[nodiscard]] bool hasKey(std::string_view key) const;
    // When a value appears more than once, the last one counts, as for an import.
    [[nodiscard]] const SettingValue* find(std::string_view key, std::string_view name) const;
    // Whether the key has a line for the named value, readable or not.
    [[nodiscard]] bool holds(std::string_view key, std::string_view name) const;
    // Replaces the last readable value of that name, or adds one; an
    // unreadable line of the same name stays as it is.
    void set(std::string_view key, std::string_view name, const SettingValue& value);

    [[nodiscard]] const std::vector<std::string>& preamble() const { return preamble_; }
    [[nodiscard]] const std::vector<SettingsSection>& sections() const { return sections_; }

private:
    std::vector<std::string> preamble_;  // unreadable lines before the first section
    std::vector<SettingsSection> sections_;
};

// "Software\\Varnoth\\Tandrel\\" and "\\Software\\Varnoth\\Tandrel" both name
// the key "Software\\Varnoth\\Tandrel".
[[nodiscard]] std::string normalisedKey(std::string_view key);

}  // namespace platform
