/*
 * Makes one level from a photo and an edited copy of it. The arguments are parsed, both pictures
 * are decoded at the same size, and each separate changed region becomes an edited difference. The
 * level is then written into the output folder and merged into that folder's manifest. The
 * manifest is read before the level is written, so a size mismatch stops the import first. The
 * level is then reloaded from disk and quality-checked, and the check decides the exit code.
 */
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/pack/command_registry.h"
#include "tools/pack/credits_table.h"
#include "tools/pack/edited_regions.h"
#include "tools/pack/level_report_printer.h"
#include "tools/pack/pack_manifest.h"
#include "tools/pack/picture_files.h"
#include "tools/pack/source_level_writer.h"

namespace pack_tool {
namespace {

struct ImportArguments {
    std::filesystem::path base;
    std::filesystem::path edited;
    std::filesystem::path output;
    std::optional<std::filesystem::path> credits;
    std::string name;  // of the level's folder; the base photo's name when empty
};

// Options may come in any order around the two positional pictures: the first is the base and the
// second is the edited copy. An option's value is the next argument, so "-o" given last throws
// instead of reading past the end.
ImportArguments parseArguments(const std::vector<std::string>& arguments) {
    ImportArguments parsed;
    std::vector<std::filesystem::path> pictures;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw std::invalid_argument(arguments[i] + " needs a value");
            }
            return arguments[++i];
        };
        if (arguments[i] == "-o") {
            parsed.output = value();
        } else if (arguments[i] == "--credits") {
            parsed.credits = value();
        } else if (arguments[i] == "--name") {
            parsed.name = value();
        } else if (arguments[i].starts_with("-")) {
            throw std::invalid_argument("unknown option " + arguments[i]);
        } else {
            pictures.emplace_back(arguments[i]);
        }
    }
    if (pictures.size() != 2 || parsed.output.empty()) {
        throw std::invalid_argument("needs BASE EDITED -o DIR");
    }
    parsed.base = pictures[0];
    parsed.edited = pictures[1];
    // The name becomes a folder under the output. With no --name, a base of "photos/harbour.jpg"
    // gives "harbour".
    if (parsed.name.empty()) {
        parsed.name = parsed.base.stem().string();
    }
    // A name holding a slash or backslash, or being . or .., is refused, so the level stays a
    // single folder directly under the output.
    if (parsed.name.find_first_of("/\\") != std::string::npos || parsed.name == "." ||
        parsed.name == "..") {
        throw std::invalid_argument("the level's name must be a plain folder name: " + parsed.name);
    }
    return parsed;
}

// The photo's credit from the credits table beside it (or the one given),
// under the photo's file name or, for a level made again from its own
// levels/NAME/base.jpg, under the level's name.
std::optional<std::string> creditFor(const ImportArguments& parsed) {
    // A table given by --credits is read even if it is absent from disk. The default CREDITS.tsv
    // beside the base is skipped when missing, which gives no credit.
    const auto table = parsed.credits.value_or(parsed.base.parent_path() / "CREDITS.tsv");
    if (!parsed.credits && !std::filesystem::exists(table)) {
        return std::nullopt;
    }
    const auto credits = readCredits(table);
    // The photo's own file name is tried before the level's name with the base's extension. With
    // base levels/harbour/base.jpg and --name harbour, "base.jpg" is looked up first, then
    // "harbour.jpg".
    for (const std::string& photo :
         {parsed.base.filename().string(), parsed.name + parsed.base.extension().string()}) {
        if (const auto found = credits.find(photo); found != credits.end()) {
            return creditJson(found->second);
        }
    }
    return std::nullopt;
}

int runImport(const std::vector<std::string>& arguments) {
    const ImportArguments parsed = parseArguments(arguments);
    // This first decode only supplies the size passed to basePictureBytes; every later comparison
    // uses the decode of the stored bytes.
    const cv::Mat photo = decodePicture(readBytes(parsed.base));
    const auto baseBytes = basePictureBytes(parsed.base, photo.size());
    // Compared with the pixels the game will decode, so patches match the
    // stored base exactly around every edit.
    const cv::Mat base = decodePicture(baseBytes);
    const cv::Mat edited = decodePicture(readBytes(parsed.edited));
    if (edited.size() != base.size()) {
        throw std::invalid_argument(parsed.edited.string() + " is " + std::to_string(edited.cols) +
                                    "x" + std::to_string(edited.rows) + ", the base " +
                                    std::to_string(base.cols) + "x" + std::to_string(base.rows));
    }
    std::vector<GeneratedDifference> differences;
    // Each region from editedRegions becomes one difference of kind Edited, kept in the order
    // returned.
    for (auto& region : editedRegions(base, edited)) {
        differences.push_back({EditKind::Edited, std::move(region)});
    }

    // The level joins the pack source folder's manifest, or starts one; a
    // level of the same name is replaced.
    const auto manifestPath = parsed.output / "manifest.json";
    // A new manifest is named after the output folder and takes the base's size. An existing one
    // replaces it and must hold pictures of that same size, checked before anything is written.
    PackManifest pack{parsed.output.filename().string(), base.cols, base.rows, {}};
    if (std::filesystem::exists(manifestPath)) {
        pack = readPackManifest(manifestPath);
        if (pack.pictureWidth != base.cols || pack.pictureHeight != base.rows) {
            throw std::invalid_argument(
                manifestPath.string() + " holds pictures of " + std::to_string(pack.pictureWidth) +
                "x" + std::to_string(pack.pictureHeight) + ", not " + std::to_string(base.cols) +
                "x" + std::to_string(base.rows));
        }
    }
    std::filesystem::create_directories(parsed.output);
    ManifestLevel level =
        writeSourceLevel(parsed.output, parsed.name, baseBytes, differences, creditFor(parsed));
    // An existing entry is matched by its picture field and overwritten in place, keeping its
    // position; otherwise the level is appended.
    const auto same = std::find_if(pack.levels.begin(), pack.levels.end(), [&](const auto& other) {
        return other.picture == level.picture;
    });
    if (same != pack.levels.end()) {
        *same = level;
    } else {
        pack.levels.push_back(level);
    }
    writePackManifest(pack, manifestPath);

    // The report is built from the level as reloaded from the output folder, so it checks what was
    // actually written.
    const LevelImages images = loadSourceLevel(level, parsed.output);
    const LevelReport report = checkLevel(images.base, images.differences);
    printLevelReport(std::cout, parsed.name, images.differences.size(), report);
    // The exit status is 1 when the quality check fails.
    return report.passed() ? 0 : 1;
}

// The command is registered during static initialisation; the bool only holds the call's result.
const bool registered = registerCommand(
    "import", {runImport, "import BASE EDITED -o DIR [--name LEVEL] [--credits FILE]",
               "make a level from a photo and a copy of it edited in any image editor: every "
               "separate changed region becomes a difference with an exact patch; the level "
               "joins DIR's manifest (or starts one) and gets the quality check"});

}  // namespace
}  // namespace pack_tool
