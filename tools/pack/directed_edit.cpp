/*
 * Parses a whitespace-separated edits file into per-level lists of DirectedEdit. Every field is
 * checked, and the first bad line throws with the file and line number. Each edit can also
 * describe itself for messages, and can hash only its content (kind, area, destination and colour)
 * into a 32-bit value.
 */
#include "tools/pack/directed_edit.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pack_tool {
namespace {

// Accepts only a whole base-10 int. Trailing text, an empty string or an out-of-range value give
// none, so 12px is rejected.
std::optional<int> number(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Requires exactly a hash sign and six hex digits, in either case, so the value fits in 24 bits.
std::optional<std::uint32_t> colour(const std::string& text) {
    if (text.size() != 7 || text.front() != '#') {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
    if (error != std::errc() || end != text.data() + 7) {
        return std::nullopt;
    }
    return value;
}

// Folds all eight bytes of the value into the hash, lowest first, each by an xor then a multiply.
// A negative int is sign-extended, so -1 feeds eight 0xFF bytes.
void mix(std::uint32_t& hash, std::int64_t value) {
    for (int byte = 0; byte < 8; ++byte) {
        hash = (hash ^ static_cast<std::uint32_t>((value >> (8 * byte)) & 0xFF)) * 16777619u;
    }
}

}  // namespace

std::uint32_t DirectedEdit::contentHash() const {
    std::uint32_t hash = 2166136261u;
    mix(hash, static_cast<std::int64_t>(kind));
    for (const int value : {area.x, area.y, area.width, area.height}) {
        mix(hash, value);
    }
    // An absent option hashes apart from every value it could have.
    mix(hash, destination ? std::int64_t{destination->x} : std::int64_t{1} << 40);
    mix(hash, destination ? std::int64_t{destination->y} : std::int64_t{1} << 40);
    mix(hash, colour ? std::int64_t{*colour} : std::int64_t{1} << 40);
    return hash;
}

std::string DirectedEdit::describe() const {
    return "line " + std::to_string(line) + " (" + std::string(editKindName(kind)) + " at " +
           std::to_string(area.x) + "," + std::to_string(area.y) + " " +
           std::to_string(area.width) + "x" + std::to_string(area.height) + ")";
}

std::map<std::string, std::vector<DirectedEdit>> readDirectedEdits(
    const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::invalid_argument("cannot read " + path.string());
    }
    std::map<std::string, std::vector<DirectedEdit>> edits;
    std::string text;
    // The counter advances on skipped lines too, so messages name the line as it stands in the
    // file.
    for (int line = 1; std::getline(file, text); ++line) {
        std::istringstream fields(text);
        std::vector<std::string> words;
        for (std::string word; fields >> word;) {
            words.push_back(word);
        }
        if (words.empty() || words.front().starts_with("#")) {
            continue;
        }
        const auto fail = [&](const std::string& problem) {
            return std::invalid_argument(path.string() + ":" + std::to_string(line) + ": " +
                                         problem);
        };
        if (words.size() < 6) {
            throw fail("expected LEVEL KIND X Y WIDTH HEIGHT");
        }
        DirectedEdit edit;
        edit.line = line;
        const auto kind = editKindFromName(words[1]);
        // editKindFromName also knows edited, which cannot be asked for here.
        if (!kind || kind == EditKind::Edited) {
            throw fail("unknown edit kind " + words[1]);
        }
        edit.kind = *kind;
        const auto x = number(words[2]);
        const auto y = number(words[3]);
        const auto width = number(words[4]);
        const auto height = number(words[5]);
        if (!x || !y || !width || !height || *width <= 0 || *height <= 0) {
            throw fail("X Y WIDTH HEIGHT must be whole numbers, the size above 0");
        }
        edit.area = {*x, *y, *width, *height};
        std::size_t next = 6;
        const bool moves = edit.kind == EditKind::Add || edit.kind == EditKind::Move;
        // Optional parts are read only for their kinds and only if enough words remain, and
        // anything left over throws. Example: level add 1 2 3 4 5 has one word where two are
        // needed, so no destination is read, next stays 6, and 5 is reported as unexpected.
        if (moves && words.size() >= next + 2) {
            const auto toX = number(words[next]);
            const auto toY = number(words[next + 1]);
            if (!toX || !toY) {
                throw fail("TO_X TO_Y must be whole numbers");
            }
            edit.destination = cv::Point(*toX, *toY);
            next += 2;
        }
        // A colour after a non-recolour edit is never read, so level remove 1 2 3 4 #ff0000 fails
        // at the size check below.
        if (edit.kind == EditKind::Recolour && words.size() > next) {
            edit.colour = colour(words[next]);
            if (!edit.colour) {
                throw fail("the colour must be written #RRGGBB");
            }
            ++next;
        }
        if (words.size() != next) {
            throw fail("unexpected " + words[next] + " after a " + words[1] + " edit");
        }
        // Edits are grouped by the level word as written, each list in file order.
        edits[words[0]].push_back(edit);
    }
    return edits;
}

}  // namespace pack_tool
