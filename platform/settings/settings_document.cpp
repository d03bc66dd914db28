/*
 * Parses and writes settings in the text form of registry exports: a REGEDIT4 header,
 * [HKEY_CURRENT_USER\key] sections and name=data value lines. Callers can then read and change
 * values by key and name. parse joins backslash-continued lines and keeps verbatim both sections
 * under other roots and lines it cannot read. format writes readable values again in a fixed form
 * and copies those kept lines back. Key and name comparisons ignore ASCII case, and find and set
 * act on the last match when a key or name appears more than once.
 */
#include "platform/settings/settings_document.h"

#include <algorithm>
#include <cstdint>

#include "platform/settings/setting_text.h"
#include "platform/text/utf8.h"

namespace platform {

namespace {

constexpr std::string_view kHeaderLine = "REGEDIT4";
constexpr std::string_view kRootPrefix = "HKEY_CURRENT_USER\\";
// Long hex values are wrapped the way registry exports wrap them.
constexpr std::size_t kHexBytesPerLine = 24;

char lowerAscii(char c) {
    // Only ASCII letters are folded, so bytes of multi-byte UTF-8 characters must match exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalNoCase(text.substr(0, prefix.size()), prefix);
}

// Only spaces and tabs count; carriage returns are stripped earlier, in logicalLines.
std::string_view trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = lowerAscii(c);
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::optional<std::uint32_t> parseHexNumber(std::string_view text) {
    // At most 8 digits are allowed, so the value always fits in 32 bits; the largest is ffffffff.
    if (text.empty() || text.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : text) {
        const int digit = hexDigit(c);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// Reads a quoted string with the escapes \\ and \" from the start of `text`;
// `text` is left after the closing quote.
std::optional<std::string> parseQuoted(std::string_view& text) {
    if (text.empty() || text.front() != '"') {
        return std::nullopt;
    }
    std::string out;
    std::size_t i = 1;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            text.remove_prefix(i + 1);
            return out;
        }
        if (c == '\\') {
            // Any other escape, or a backslash at the very end, makes the whole string unreadable.
            if (i + 1 >= text.size() || (text[i + 1] != '\\' && text[i + 1] != '"')) {
                return std::nullopt;
            }
            out.push_back(text[i + 1]);
            i += 2;
            continue;
        }
        out.push_back(c);
        ++i;
    }
    // With no closing quote the result is nothing, and text is left unchanged.
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> parseHexList(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    text = trimmed(text);
    // An empty list is valid and gives no bytes, as with hex: followed by nothing.
    if (text.empty()) {
        return bytes;
    }
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = trimmed(text.substr(0, comma));
        const auto value = parseHexNumber(item);
        // The size check refuses items such as 100, which parseHexNumber accepts but a byte cannot
        // hold. An empty item, as in 01,,02 or after a trailing comma, already fails in
        // parseHexNumber.
        if (!value || item.size() > 2) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(*value));
        if (comma == std::string_view::npos) {
            return bytes;
        }
        text.remove_prefix(comma + 1);
    }
}

std::optional<SettingValue> parseData(std::string_view data) {
    data = trimmed(data);
    // Quoted text must make up the whole data; for example, "a" x fails because something follows
    // the closing quote.
    if (!data.empty() && data.front() == '"') {
        auto text = parseQuoted(data);
        if (!text || !trimmed(data).empty()) {
            return std::nullopt;
        }
        // When utf8ToUtf16 gives nothing, the value counts as unreadable.
        const auto wide = utf8ToUtf16(*text);
        if (!wide) {
            return std::nullopt;
        }
        return textSetting(*wide);
    }
    if (startsWithNoCase(data, "dword:")) {
        const auto number = parseHexNumber(trimmed(data.substr(6)));
        if (!number) {
            return std::nullopt;
        }
        SettingValue value{SettingType::Number, {}};
        // The number is stored little-endian: dword:0000012c becomes the bytes 2c 01 00 00.
        for (int shift = 0; shift < 32; shift += 8) {
            value.data.push_back(static_cast<std::uint8_t>(*number >> shift));
        }
        return value;
    }
    std::uint32_t type = static_cast<std::uint32_t>(SettingType::Binary);
    if (startsWithNoCase(data, "hex:")) {
        data.remove_prefix(4);
    } else if (startsWithNoCase(data, "hex(")) {
        // Example: hex(2):41,00 gives a value of type 2 with the bytes 41 00.
        const std::size_t close = data.find("):");
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        const auto number = parseHexNumber(data.substr(4, close - 4));
        if (!number) {
            return std::nullopt;
        }
        type = *number;
        data.remove_prefix(close + 2);
    } else {
        return std::nullopt;
    }
    auto bytes = parseHexList(data);
    if (!bytes) {
        return std::nullopt;
    }
    // Whatever number followed hex( is cast to SettingType as it stands, with no check against the
    // named types.
    return SettingValue{static_cast<SettingType>(type), std::move(*bytes)};
}

// A value line: "name"=data or @=data.
std::optional<SettingsEntry> parseValueLine(std::string_view line) {
    SettingsEntry entry;
    // @ stands for the value with an empty name. A quoted name must not be empty, so the two forms
    // never collide.
    if (!line.empty() && line.front() == '@') {
        line.remove_prefix(1);
    } else {
        auto name = parseQuoted(line);
        // A name that is not valid UTF-8 also makes the line unreadable.
        if (!name || name->empty() || !utf8ToUtf16(*name)) {
            return std::nullopt;
        }
        entry.name = std::move(*name);
    }
    line = trimmed(line);
    if (line.empty() || line.front() != '=') {
        return std::nullopt;
    }
    entry.value = parseData(line.substr(1));
    if (!entry.value) {
        return std::nullopt;
    }
    return entry;
}

// The name of a value line whose data cannot be read ("name"=garbage), so
// that the store can tell a damaged value from a missing one; empty when
// even the name cannot be read.
std::string unreadableValueName(std::string_view line) {
    auto name = parseQuoted(line);
    // An = must still follow the name, so a stray quoted line yields no name.
    if (!name || trimmed(line).empty() || trimmed(line).front() != '=') {
        return {};
    }
    return std::move(*name);
}

// This is the inverse of parseQuoted: only backslashes and quotes are escaped.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\' || c == '"') {
            out.push_back('\\');
        }
        out.push_back(c);
    }
    return out;
}

// The UTF-8 form of a text value, when it is one that reads back to the very
// same bytes: a single terminating 0 and no control characters.
std::optional<std::string> plainText(const SettingValue& value) {
    const auto wide = settingText(value);
    // This is a round-trip check. Data with bytes after the first 0 unit, an odd length or no
    // terminator rebuilds differently, so it is written as hex instead.
    if (!wide || textSetting(*wide).data != value.data) {
        return std::nullopt;
    }
    for (const char16_t unit : *wide) {
        // Control characters are refused because a newline or similar character inside quotes
        // would break the line-based file.
        if (unit < 0x20 || unit == 0x7F) {
            return std::nullopt;
        }
    }
    return utf16ToUtf8(*wide);
}

// The strings here are built by appending: GCC 12 warns falsely (-Wrestrict)
// about std::string concatenations of the form "text" + std::string&&.
void appendHexList(std::string& out, const std::vector<std::uint8_t>& data) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0) {
            // Every 24 bytes the line ends in a backslash and continues indented, which
            // logicalLines joins back together. For example, 25 bytes put the 25th byte on a
            // second line.
            out += (i % kHexBytesPerLine == 0) ? ",\\\n  " : ",";
        }
        out.push_back(kDigits[data[i] >> 4]);
        out.push_back(kDigits[data[i] & 0xF]);
    }
}

void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    out += escaped(text);
    out += '"';
}

void appendData(std::string& out, const SettingValue& value) {
    if (value.type == SettingType::Text) {
        if (const auto text = plainText(value)) {
            appendQuoted(out, *text);
            return;
        }
    }
    char prefix[24];
    // A Number value of any length other than 4 falls through to hex(n):, so no bytes are lost.
    if (value.type == SettingType::Number && value.data.size() == 4) {
        const std::uint32_t number = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                                     (static_cast<std::uint32_t>(value.data[3]) << 24);
        std::snprintf(prefix, sizeof prefix, "dword:%08x", number);
        out += prefix;
        return;
    }
    if (value.type == SettingType::Binary) {
        out += "hex:";
    } else {
        // Text values that plainText refused also land here and are written as hex(n): with their
        // type number.
        std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<std::uint32_t>(value.type));
        out += prefix;
    }
    appendHexList(out, value.data);
}

// A kept line that ends in a backslash would swallow the next line when the
// file is read again; a blank line after it stops that.
std::string keptLine(std::string_view text) {
    const std::string_view content = trimmed(text);
    const bool continues = !content.empty() && content.back() == '\\';
    return std::string(text) + (continues ? "\n\n" : "\n");
}

// Physical lines joined where a line ends in a backslash (wrapped hex
// values); `original` keeps the lines as they were, for verbatim copies.
struct LogicalLine {
    std::string joined;
    std::string original;
};

std::vector<LogicalLine> logicalLines(std::string_view text) {
    std::vector<LogicalLine> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Carriage returns are stripped so that files with CRLF endings read the same.
        while (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::string_view content = trimmed(line);
        // A line joins the previous one only when that line ends in a backslash, neither line is a
        // section header, and the new line is not blank. A blank line therefore ends a wrapped
        // value, which keptLine relies on.
        const bool continues =
            !lines.empty() && !lines.back().joined.empty() && lines.back().joined.back() == '\\' &&
            lines.back().joined.front() != '[' && !content.empty() && content.front() != '[';
        if (continues) {
            // The backslash is dropped and the next line's trimmed content appended, so a wrapped
            // hex value reads as one comma list.
            lines.back().joined.pop_back();
            lines.back().joined += content;
            lines.back().original += "\n";
            lines.back().original += line;
        } else {
            lines.push_back({std::string(line), std::string(line)});
        }
    }
    return lines;
}

}  // namespace

std::string normalisedKey(std::string_view key) {
    while (!key.empty() && key.front() == '\\') {
        key.remove_prefix(1);
    }
    while (!key.empty() && key.back() == '\\') {
        key.remove_suffix(1);
    }
    return std::string(key);
}

SettingsDocument SettingsDocument::parse(std::string_view text) {
    SettingsDocument document;
    // A UTF-8 byte order mark at the start is skipped.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    bool first = true;
    for (auto& line : logicalLines(text)) {
        const std::string_view content = trimmed(line.joined);
        if (first) {
            first = false;
            // The header is recognised only on the first logical line and is dropped there, since
            // format always writes it again. Anywhere else it is kept like any other unreadable
            // line.
            if (content == kHeaderLine) {
                continue;
            }
        }
        if (content.empty()) {
            continue;
        }
        // A header under another root, or with an empty key or a 0 byte, gets an empty key and
        // keeps its original text. Its lines are then never parsed and are all copied back
        // verbatim.
        if (content.front() == '[' && content.back() == ']') {
            SettingsSection section;
            const std::string_view inside = content.substr(1, content.size() - 2);
            if (startsWithNoCase(inside, kRootPrefix)) {
                // normalisedKey drops leading and trailing backslashes, so a trailing backslash in
                // the header does not change the key.
                section.key = normalisedKey(inside.substr(kRootPrefix.size()));
            }
            if (section.key.empty() || section.key.find('\0') != std::string::npos) {
                section.key.clear();
                section.header = line.original;
            }
            document.sections_.push_back(std::move(section));
            continue;
        }
        std::optional<SettingsEntry> entry;
        // Values are parsed only inside a readable section.
        if (!document.sections_.empty() && !document.sections_.back().key.empty()) {
            entry = parseValueLine(content);
        }
        if (!entry) {
            // Lines before the first section, such as comments, go into the preamble.
            if (document.sections_.empty()) {
                document.preamble_.push_back(std::move(line.original));
                continue;
            }
            // An unreadable line inside a section becomes an entry with no value that keeps its
            // text, plus its name when unreadableValueName finds one.
            entry =
                SettingsEntry{unreadableValueName(content), std::nullopt, std::move(line.original)};
        }
        document.sections_.back().entries.push_back(std::move(*entry));
    }
    return document;
}

std::string SettingsDocument::format() const {
    std::string out(kHeaderLine);
    out += "\n";
    for (const auto& line : preamble_) {
        out += keptLine(line);
    }
    for (const auto& section : sections_) {
        out += "\n";
        if (section.key.empty()) {
            out += section.header;
        } else {
            out += '[';
            out += kRootPrefix;
            out += section.key;
            out += ']';
        }
        out += "\n";
        for (const auto& entry : section.entries) {
            // Entries without a value are copied back as their original lines.
            if (!entry.value) {
                out += keptLine(entry.text);
                continue;
            }
            // An empty name is the unnamed value, written as @.
            if (entry.name.empty()) {
                out += '@';
            } else {
                appendQuoted(out, entry.name);
            }
            out += '=';
            appendData(out, *entry.value);
            out += '\n';
        }
    }
    return out;
}

bool SettingsDocument::hasKey(std::string_view key) const {
    const std::string wanted = normalisedKey(key);
    return std::any_of(sections_.begin(), sections_.end(), [&](const SettingsSection& section) {
        // This matches the key itself or any key below it: asking for a matches a section a\b but
        // not ab. equalNoCase is tested first, so the index is read only when section.key is
        // longer than wanted.
        return !section.key.empty() &&
               (equalNoCase(section.key, wanted) ||
                (startsWithNoCase(section.key, wanted) && section.key[wanted.size()] == '\\'));
    });
}

const SettingValue* SettingsDocument::find(std::string_view key, std::string_view name) const {
    const std::string wanted = normalisedKey(key);
    // The search continues past a match, so when a section or name appears more than once, the
    // last one in the file wins.
    const SettingValue* found = nullptr;
    for (const auto& section : sections_) {
        if (section.key.empty() || !equalNoCase(section.key, wanted)) {
            continue;
        }
        for (const auto& entry : section.entries) {
            if (entry.value && equalNoCase(entry.name, name)) {
                found = &*entry.value;
            }
        }
    }
    return found;
}

bool SettingsDocument::holds(std::string_view key, std::string_view name) const {
    const std::string wanted = normalisedKey(key);
    return std::any_of(sections_.begin(), sections_.end(), [&](const SettingsSection& section) {
        return !section.key.empty() && equalNoCase(section.key, wanted) &&
               std::any_of(section.entries.begin(), section.entries.end(),
                           [&](const SettingsEntry& entry) {
                               // Unlike find, this also counts unreadable entries that kept a
                               // name, so a damaged value can be told apart from a missing one.
                               // The unnamed value is never counted.
                               return !entry.name.empty() && equalNoCase(entry.name, name);
                           });
    });
}

void SettingsDocument::set(std::string_view key, std::string_view name, const SettingValue& value) {
    const std::string wanted = normalisedKey(key);
    SettingsSection* lastSection = nullptr;
    SettingsEntry* lastEntry = nullptr;
    for (auto& section : sections_) {
        if (section.key.empty() || !equalNoCase(section.key, wanted)) {
            continue;
        }
        lastSection = &section;
        for (auto& entry : section.entries) {
            // Only readable entries are replaced. An unreadable entry with this name is left as it
            // is, and the new value is added after it instead.
            if (entry.value && equalNoCase(entry.name, name)) {
                lastEntry = &entry;
            }
        }
    }
    if (lastEntry) {
        lastEntry->value = value;
        return;
    }
    if (!lastSection) {
        // When no section exists for the key, a new one is appended under its normalised name.
        sections_.push_back(SettingsSection{wanted, {}, {}});
        lastSection = &sections_.back();
    }
    // A new value goes at the end of the last matching section, where find, which keeps the last
    // match, will see it.
    lastSection->entries.push_back(SettingsEntry{std::string(name), value, {}});
}

}  // namespace platform
