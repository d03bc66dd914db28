/*
 * Checks a pack the way the game reads it and reports what it finds. inspectPack reads the header,
 * then inspectLevel walks each level's credit, base picture, record, differences and patches,
 * filling a LevelInspection and appending problem lines that name the level. Problems never stop
 * the inspection, and a level stays in the report even when little of it could be read.
 * describeInspection turns the collected report into a text summary, while usable and
 * everyLevelPlayable give the overall verdicts.
 */
#include "tools/pack/pack_inspection.h"

#include <algorithm>
#include <sstream>

#include "game/playable_level.h"
#include "platform/image/image_codec.h"
#include "platform/text/utf8.h"
#include "tools/pack/pack_resources.h"

namespace pack_tool {

namespace {

std::string size(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Whether the image is there, its format, and its size when it decodes.
ImageInspection inspectImageResource(const platform::Module& pack, std::uint16_t id) {
    // A missing image returns all defaults. A present image that fails to decode keeps width and
    // height 0, which the callers below treat as "does not decode".
    ImageInspection image;
    const auto data = pack.findImage(id);
    if (!data) {
        return image;
    }
    image.present = true;
    image.format = imageFormat(*data);
    if (const auto bitmap = platform::decodeImage(*data)) {
        image.width = bitmap->width();
        image.height = bitmap->height();
    }
    return image;
}

// "TITLE" by AUTHOR, licence LICENCE, source SOURCE: the parts the credit has.
std::string creditLine(const game::Credit& credit) {
    // Text that does not convert from UTF-16 shows as "?" instead of failing the whole line.
    const auto utf8 = [](const std::u16string& text) {
        return platform::utf16ToUtf8(text).value_or("?");
    };
    std::string line;
    // Built by appending: GCC's -Wrestrict misreads a literal added to a temporary string in an
    // optimised build.
    const auto part = [&](const char* label, const std::string& text) {
        if (!line.empty()) {
            line += ", ";
        }
        line += label;
        line += text;
    };
    if (!credit.title.empty()) {
        part("\"", utf8(credit.title));
        line += '"';
    }
    // The author joins without a comma: title T, author A and licence L give "T" by A, licence L.
    // With no title, the line starts with "by A".
    if (!credit.author.empty()) {
        line += line.empty() ? "by " : " by ";
        line += utf8(credit.author);
    }
    if (!credit.licence.empty()) {
        part("licence ", utf8(credit.licence));
    }
    if (!credit.source.empty()) {
        part("source ", utf8(credit.source));
    }
    return line;
}

// Rectangles are half-open, so rectangles that only touch do not overlap: a at x=0 with width 10
// and b at x=10 give 10 < 10, which is false.
bool overlap(const game::Difference& a, const game::Difference& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Fills `level` and appends its problems in the order credit, base picture, record, differences.
// Picture problems are therefore reported even for a level with no record.
void inspectLevel(const platform::Module& pack, const game::PackHeader& header, int k,
                  LevelInspection& level, std::vector<std::string>& problems) {
    const std::string where = "level " + std::to_string(k);
    const auto problem = [&](const std::string& text) { problems.push_back(where + ": " + text); };
    level.level = k;
    if (const auto credit = pack.find(creditType(), game::levelRecordId(k))) {
        level.hasCredit = true;
        level.credit = game::parseCredit(*credit);
        if (!level.credit) {
            problem("the credit is not a JSON object with a title, author, licence or source");
        }
    }
    level.picture = inspectImageResource(pack, game::basePictureId(k));
    if (!level.picture.present) {
        problem("no base picture (image " + std::to_string(game::basePictureId(k)) + ")");
    } else if (level.picture.width == 0) {
        problem("the base picture does not decode");
    } else if (level.picture.width != header.pictureWidth ||
               level.picture.height != header.pictureHeight) {
        problem("the base picture is " + size(level.picture.width, level.picture.height) +
                ", not " + size(header.pictureWidth, header.pictureHeight));
    }
    // A missing or too-short record returns early, which leaves playable false and differences and
    // patches empty.
    const auto data = pack.find(recordType(), game::levelRecordId(k));
    if (!data) {
        problem("no record (BINARY " + std::to_string(game::levelRecordId(k)) + ")");
        return;
    }
    level.hasRecord = true;
    const auto record = game::StoredLevelRecord::read(*data);
    if (!record) {
        problem("the record is " + std::to_string(data->size()) + " bytes, too short");
        return;
    }
    level.storedCount = record->statedCount();
    // Differences are walked up to the readable count, not the stated one, so a stated count
    // larger than the data yields only the entries actually present.
    const auto readable = static_cast<std::size_t>(record->readableCount());
    if (readable < static_cast<std::size_t>(level.storedCount)) {
        problem("the record holds " + std::to_string(readable) + " differences, its count says " +
                std::to_string(level.storedCount));
    }
    if (level.storedCount < game::kPlayedDifferences) {
        problem("only " + std::to_string(level.storedCount) + " differences; a level needs 5");
    } else if (level.storedCount > game::kMaximumDifferences) {
        problem(std::to_string(level.storedCount) + " differences; the game uses the first 20");
    }
    for (std::size_t u = 0; u < readable; ++u) {
        const game::Difference d = record->difference(static_cast<int>(u));
        const std::string which = "difference " + std::to_string(u);
        if (d.width == 0 || d.height == 0) {
            problem(which + " is empty");
        }
        // An exact fit is allowed: x 600 with width 40 on a 640-wide picture reaches 640, which is
        // not over.
        if (d.x + d.width > header.pictureWidth || d.y + d.height > header.pictureHeight) {
            problem(which + " lies outside the picture and is clipped");
        }
        // Each difference is compared with every earlier one, so an overlapping pair is reported
        // once, under the later index.
        for (std::size_t v = 0; v < u; ++v) {
            if (overlap(level.differences[v], d)) {
                problem(which + " overlaps difference " + std::to_string(v));
            }
        }
        // differences and patches each get one push per u, so patches[u] always belongs to
        // differences[u]. describeInspection relies on this pairing.
        level.differences.push_back(d);
        const ImageInspection patch =
            inspectImageResource(pack, game::patchId(k, static_cast<int>(u)));
        if (!patch.present) {
            problem(which + ": no patch (image " +
                    std::to_string(game::patchId(k, static_cast<int>(u))) + ")");
        } else if (patch.width == 0) {
            problem(which + ": the patch does not decode");
        } else if (patch.width < d.width || patch.height < d.height) {
            problem(which + ": the patch is " + size(patch.width, patch.height) +
                    ", smaller than its rectangle " + size(d.width, d.height));
        }
        level.patches.push_back(patch);
    }
    // The game also leaves out a level whose base picture does not decode,
    // when it comes to play it.
    level.playable = game::levelIsPlayable(pack, header, k) && level.picture.width != 0;
}

}  // namespace

// Requires a parsed header and at least one playable level. An empty level list is therefore
// unusable.
bool PackInspection::usable() const {
    return header && std::any_of(levels.begin(), levels.end(),
                                 [](const LevelInspection& level) { return level.playable; });
}

// This is true for an empty level list, since all_of over nothing is true. Unlike usable, it
// ignores the header.
bool PackInspection::everyLevelPlayable() const {
    return std::all_of(levels.begin(), levels.end(),
                       [](const LevelInspection& level) { return level.playable; });
}

// Compares only the first bytes against each known signature in turn. Anything else, including
// empty or very short data, counts as a bare DIB.
std::string imageFormat(std::span<const std::uint8_t> data) {
    const auto startsWith = [&](std::initializer_list<std::uint8_t> magic) {
        return data.size() >= magic.size() && std::equal(magic.begin(), magic.end(), data.begin());
    };
    if (startsWith({0xFF, 0xD8, 0xFF})) {
        return "jpeg";
    }
    if (startsWith({0x89, 'P', 'N', 'G'})) {
        return "png";
    }
    if (startsWith({'G', 'I', 'F', '8'})) {
        return "gif";
    }
    if (startsWith({'B', 'M'})) {
        return "bmp";
    }
    return "dib";
}

// Without a header, or with one that does not parse, the report has no levels and exactly one
// problem.
PackInspection inspectPack(const platform::Module& pack) {
    PackInspection report;
    const auto header = pack.find(recordType(), game::kPackHeaderId);
    if (!header) {
        report.problems.push_back("no header (BINARY 50)");
        return report;
    }
    report.header = game::parsePackHeader(*header);
    if (!report.header) {
        report.problems.push_back(
            "the header is unusable: it needs 6 bytes, at least one level and a picture size");
        return report;
    }
    for (int k = 0; k < report.header->levelCount; ++k) {
        report.levels.emplace_back();
        inspectLevel(pack, *report.header, k, report.levels.back(), report.problems);
    }
    return report;
}

// A report without a header prints no header line. Each level gets one summary line, followed by
// indented credit and difference lines.
std::string describeInspection(const PackInspection& report) {
    std::ostringstream out;
    if (report.header) {
        out << "header: " << report.header->levelCount << " levels, pictures "
            << size(report.header->pictureWidth, report.header->pictureHeight) << "\n";
    }
    for (const auto& level : report.levels) {
        out << "level " << level.level << ": ";
        if (level.hasRecord) {
            out << level.storedCount << " differences";
        } else {
            out << "no record";
        }
        out << ", picture ";
        if (level.picture.present) {
            out << size(level.picture.width, level.picture.height) << " " << level.picture.format;
        } else {
            out << "missing";
        }
        out << (level.hasCredit ? ", credit" : "") << (level.playable ? "" : ", NOT PLAYABLE")
            << "\n";
        if (level.credit) {
            out << "  credit: " << creditLine(*level.credit) << "\n";
        }
        for (std::size_t u = 0; u < level.differences.size(); ++u) {
            const auto& d = level.differences[u];
            const auto& patch = level.patches[u];
            out << "  difference " << u << ": at " << d.x << "," << d.y << " "
                << size(d.width, d.height) << ", patch ";
            if (patch.present) {
                out << size(patch.width, patch.height) << " " << patch.format;
            } else {
                out << "missing";
            }
            out << "\n";
        }
    }
    // The playable count is computed apart from usable, so a headerless report prints UNUSABLE
    // with 0 of 0 levels playable.
    const auto playable =
        std::count_if(report.levels.begin(), report.levels.end(),
                      [](const LevelInspection& level) { return level.playable; });
    out << (report.problems.empty() ? "no problems\n" : "problems:\n");
    for (const auto& problem : report.problems) {
        out << "  " << problem << "\n";
    }
    out << (report.usable() ? "usable" : "UNUSABLE") << ": " << playable << " of "
        << report.levels.size() << " levels playable\n";
    return out.str();
}

}  // namespace pack_tool
