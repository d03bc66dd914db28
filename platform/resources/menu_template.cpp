/*
 * Reads and writes the binary menu template: a four-byte header of two zero words, then items,
 * each a flags word, a command word unless it is a popup, and a zero-terminated UTF-16 text. A
 * popup's children follow it directly and are flattened into one list, each item carrying its
 * depth.
 */
#include "platform/resources/menu_template.h"

#include "platform/resources/little_endian.h"

namespace platform {

namespace {

namespace le = little_endian;

constexpr std::uint16_t kPopupFlag = 0x0010;
constexpr std::uint16_t kLastItemFlag = 0x0080;
// Deeper menus than this are not menus anyone made by hand.
constexpr int kMaximumDepth = 16;

class MenuParser {
public:
    explicit MenuParser(std::span<const std::uint8_t> data) : data_(data) {}

    // Reads items at one depth until one carries the last-item flag; a popup's children are read
    // by recursion straight after it and appended to the same vector. Depths up to 16 pass, and
    // running out of bytes anywhere fails the whole parse.
    bool parseLevel(int depth, std::vector<MenuItem>& out) {
        if (depth > kMaximumDepth) {
            return false;
        }
        for (;;) {
            const auto flags = le::u16(data_, at_);
            if (!flags) {
                return false;
            }
            at_ += 2;
            MenuItem item;
            item.depth = depth;
            item.popup = (*flags & kPopupFlag) != 0;
            if (!item.popup) {
                const auto command = le::u16(data_, at_);
                if (!command) {
                    return false;
                }
                item.command = *command;
                at_ += 2;
            }
            if (!readText(item.text)) {
                return false;
            }
            out.push_back(std::move(item));
            // out.back() because item has already been moved into the vector.
            if (out.back().popup && !parseLevel(depth + 1, out)) {
                return false;
            }
            if ((*flags & kLastItemFlag) != 0) {
                return true;
            }
        }
    }

private:
    // Appends code units until a zero unit, which is consumed but not stored.
    bool readText(std::u16string& text) {
        for (;;) {
            const auto unit = le::u16(data_, at_);
            if (!unit) {
                return false;
            }
            at_ += 2;
            if (*unit == 0) {
                return true;
            }
            text.push_back(static_cast<char16_t>(*unit));
        }
    }

    std::span<const std::uint8_t> data_;
    std::uint64_t at_ = 4;  // past the version and header size
};

}  // namespace

std::optional<std::vector<MenuItem>> parseMenuTemplate(std::span<const std::uint8_t> data) {
    const auto version = le::u16(data, 0);
    const auto headerSize = le::u16(data, 2);
    if (!version || !headerSize || *version != 0 || *headerSize != 0) {
        return std::nullopt;
    }
    std::vector<MenuItem> items;
    MenuParser parser(data);
    if (!parser.parseLevel(0, items)) {
        return std::nullopt;
    }
    return items;
}

std::vector<std::uint8_t> makeMenuTemplate(const std::vector<MenuItem>& items) {
    // Writes a zero header, then every item with its command word and no popup flag, marking only
    // the final item as last.
    std::vector<std::uint8_t> out(4, 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        le::append16(out, i + 1 == items.size() ? kLastItemFlag : 0);
        le::append16(out, items[i].command);
        for (const char16_t unit : items[i].text) {
            le::append16(out, unit);
        }
        le::append16(out, 0);
    }
    return out;
}

std::optional<std::vector<MenuItem>> loadMenu(const Module& module, std::uint16_t id) {
    const auto data = module.find(ResourceType::of(resource_type::kMenu), id);
    if (!data) {
        return std::nullopt;
    }
    return parseMenuTemplate(*data);
}

}  // namespace platform
