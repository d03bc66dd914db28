/*
 * Reads one language's text table and turns it into resource records. parseLanguageTable walks the
 * text line by line, skipping blanks and # comments, and requires one hexadecimal language line
 * before any entry. It fills strings by decimal id and menus by id, keeping items in file order.
 * The helpers trim, split into words, parse 16-bit numbers and undo backslash escapes, and each
 * throws with the line number. languageModuleResources then packs the strings into blocks and each
 * menu into a template, all tagged with the table's language.
 */
#include "tools/pack/language_table.h"

#include <charconv>
#include <stdexcept>

#include "platform/resources/string_table.h"
#include "platform/text/utf8.h"

namespace pack_tool {

namespace {

// Strips spaces, tabs and carriage returns from both ends. An all-blank line gives an empty view,
// which the caller skips.
std::string_view trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}

[[noreturn]] void fail(int line, const std::string& message) {
    throw std::runtime_error("line " + std::to_string(line) + ": " + message);
}

// from_chars must consume the whole word, and the value must fit in 16 bits. "12x" stops early and
// fails, and "70000" fails for being over 0xFFFF.
std::uint16_t number(std::string_view text, int base, int line) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        value > 0xFFFF) {
        std::string message(1, '\'');
        message += text;
        message += "' is not a 16-bit number";
        fail(line, message);
    }
    return static_cast<std::uint16_t>(value);
}

std::u16string unescaped(std::string_view text, int line) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            plain.push_back(text[i]);
            continue;
        }
        if (++i == text.size()) {
            fail(line, "a backslash ends the line");
        }
        switch (text[i]) {
            case 'n':
                plain.push_back('\n');
                break;
            case 't':
                plain.push_back('\t');
                break;
            case '\\':
                plain.push_back('\\');
                break;
            default:
                fail(line, std::string("unknown escape \\") + text[i]);
        }
    }
    auto utf16 = platform::utf8ToUtf16(plain);
    if (!utf16) {
        fail(line, "the text is not UTF-8");
    }
    return std::move(*utf16);
}

// Splits on spaces and tabs and drops empty pieces, so a run of blanks between words counts as one
// separator.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(" \t", at)) != std::string_view::npos) {
        const std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
        result.push_back(text.substr(at, end - at));
        at = end;
    }
    return result;
}

}  // namespace

LanguageTable parseLanguageTable(std::string_view text) {
    LanguageTable table;
    bool languageSeen = false;
    // Every line is counted, blank and comment lines included, so error messages name the line as
    // it stands in the file.
    int lineNumber = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        // A last line without a newline ends at the text's end, and advancing past that end stops
        // the loop.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = trimmed(text.substr(at, end - at));
        at = end + 1;
        ++lineNumber;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            const auto key = words(line);
            // A line without = must be exactly "language" followed by a hex number; for example,
            // "language 0409" gives 0x0409.
            if (key.size() != 2 || key[0] != "language") {
                fail(lineNumber, "expected 'language XXXX' or 'KEY = TEXT'");
            }
            if (languageSeen) {
                fail(lineNumber, "a second language line");
            }
            table.language = number(key[1], 16, lineNumber);
            languageSeen = true;
            continue;
        }
        if (!languageSeen) {
            fail(lineNumber, "the language line must come first");
        }
        const auto key = words(line.substr(0, equals));
        std::u16string value = unescaped(trimmed(line.substr(equals + 1)), lineNumber);
        // A single word is a string id, and a repeated id is refused. "menu ID COMMAND" appends an
        // item to that menu, so menu items keep file order.
        if (key.size() == 1) {
            const std::uint16_t id = number(key[0], 10, lineNumber);
            if (!table.strings.emplace(id, std::move(value)).second) {
                fail(lineNumber, "string " + std::to_string(id) + " is given twice");
            }
        } else if (key.size() == 3 && key[0] == "menu") {
            table.menus[number(key[1], 10, lineNumber)].push_back(
                platform::MenuItem{std::move(value), number(key[2], 10, lineNumber), false, 0});
        } else {
            fail(lineNumber, "expected 'ID = TEXT' or 'menu ID COMMAND = TEXT'");
        }
    }
    if (!languageSeen) {
        fail(lineNumber, "no language line");
    }
    return table;
}

std::vector<platform::ResourceToWrite> languageModuleResources(const LanguageTable& table) {
    using platform::ResourceToWrite;
    using platform::ResourceType;
    std::map<std::uint16_t, platform::StringBlock> blocks;
    for (const auto& [id, text] : table.strings) {
        // Each string lands in the block chosen by stringBlockId, at slot id modulo the block
        // size. Blocks come out in ascending order because the map is ordered.
        blocks[platform::stringBlockId(id)][id % platform::kStringsPerBlock] = text;
    }
    std::vector<ResourceToWrite> resources;
    for (const auto& [block, strings] : blocks) {
        resources.push_back(ResourceToWrite{ResourceType::of(platform::resource_type::kString),
                                            {block, {}},
                                            table.language,
                                            platform::makeStringBlock(strings)});
    }
    // One menu resource is made per menu id, built from its items in file order.
    for (const auto& [id, items] : table.menus) {
        resources.push_back(ResourceToWrite{ResourceType::of(platform::resource_type::kMenu),
                                            {id, {}},
                                            table.language,
                                            platform::makeMenuTemplate(items)});
    }
    return resources;
}

}  // namespace pack_tool
