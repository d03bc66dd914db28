/*
 * Implements the generate command, which turns photos into a pack source folder. Arguments are
 * parsed and range-checked first; optional credits, kept levels, avoided rectangles and directed
 * edits are then read into maps keyed by each photo's stem, which is also its level folder name.
 * Each photo becomes base bytes at the chosen size, decoded, and gets either its directed edits or
 * generated ones on top of any kept differences. After the manifest is written, every level is
 * reloaded from disk and checked, and the exit code is 0 only if nothing was left out or failed.
 */
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <opencv2/core.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/pack/command_registry.h"
#include "tools/pack/credits_table.h"
#include "tools/pack/directed_edit.h"
#include "tools/pack/edit_kind.h"
#include "tools/pack/level_generator.h"
#include "tools/pack/level_report_printer.h"
#include "tools/pack/pack_manifest.h"
#include "tools/pack/picture_files.h"
#include "tools/pack/source_level_writer.h"

namespace pack_tool {
namespace {

// Holds everything parsed from the command line; name and size keep their defaults unless --name
// or --size is given, and the optional paths stay empty unless their option appears.
struct GenerateArguments {
    std::vector<std::filesystem::path> photos;
    std::filesystem::path output;
    std::optional<std::filesystem::path> credits;
    std::string name = "classic";
    cv::Size size{960, 620};
    GeneratorOptions options;
    bool firstEasy = false;
    std::optional<std::filesystem::path> keep;
    std::optional<std::filesystem::path> avoid;
    std::optional<std::filesystem::path> edits;
};

// from_chars must consume the whole text, so "12x", an empty string or a number outside int's
// range throws; a leading minus is accepted and left to the callers' range checks.
int parseNumber(const std::string& text, const char* what) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument(std::string("bad ") + what + ": " + text);
    }
    return value;
}

// Splits at the first separator only: "960x620" gives 960 and 620, while "-3-5" splits before the
// minus, leaves an empty first number and throws.
std::pair<int, int> parsePair(const std::string& text, char separator, const char* what) {
    const auto split = text.find(separator);
    if (split == std::string::npos) {
        throw std::invalid_argument(std::string("bad ") + what + ": " + text);
    }
    return {parseNumber(text.substr(0, split), what), parseNumber(text.substr(split + 1), what)};
}

Difficulty parseDifficulty(const std::string& text) {
    if (text == "easy") {
        return Difficulty::Easy;
    }
    if (text == "normal") {
        return Difficulty::Normal;
    }
    if (text == "hard") {
        return Difficulty::Hard;
    }
    throw std::invalid_argument("difficulty must be easy, normal or hard: " + text);
}

// A comma-separated list of edit kinds the generator makes.
std::vector<EditKind> parseKinds(const std::string& text) {
    std::vector<EditKind> kinds;
    std::size_t start = 0;
    // Runs once past the last comma so the final name is read too: for "remove,add" the first pass
    // reads "remove" and sets start to 7; the second finds no comma, clamps end to 10, reads "add"
    // and sets start to 11, which ends the loop. Edited is refused because the generator does not
    // make it.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string name = text.substr(start, end - start);
        const auto kind = editKindFromName(name);
        if (!kind || *kind == EditKind::Edited) {
            throw std::invalid_argument("unknown edit kind in --kinds: " + name);
        }
        kinds.push_back(*kind);
        start = end + 1;
    }
    return kinds;
}

GenerateArguments parseArguments(const std::vector<std::string>& arguments) {
    GenerateArguments parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the next argument as the current option's value and advances i past it, so that
        // value is never read as a photo; an option given last throws.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw std::invalid_argument(argument + " needs a value");
            }
            return arguments[++i];
        };
        if (argument == "-o") {
            parsed.output = value();
        } else if (argument == "--seed") {
            parsed.options.seed = static_cast<std::uint32_t>(parseNumber(value(), "seed"));
        } else if (argument == "--size") {
            const auto [width, height] = parsePair(value(), 'x', "size");
            parsed.size = {width, height};
        } else if (argument == "--differences") {
            const auto [least, most] = parsePair(value(), '-', "differences");
            parsed.options.minimumDifferences = least;
            parsed.options.maximumDifferences = most;
        } else if (argument == "--difficulty") {
            parsed.options.difficulty = parseDifficulty(value());
        } else if (argument == "--kinds") {
            parsed.options.kinds = parseKinds(value());
        } else if (argument == "--first-easy") {
            parsed.firstEasy = true;
        } else if (argument == "--credits") {
            parsed.credits = value();
        } else if (argument == "--name") {
            parsed.name = value();
        } else if (argument == "--keep") {
            parsed.keep = value();
        } else if (argument == "--avoid") {
            parsed.avoid = value();
        } else if (argument == "--edits") {
            parsed.edits = value();
        } else if (argument.starts_with("-")) {
            throw std::invalid_argument("unknown option " + argument);
        } else {
            parsed.photos.emplace_back(argument);
        }
    }
    if (parsed.photos.empty() || parsed.output.empty()) {
        throw std::invalid_argument("needs photos and -o DIR");
    }
    if (parsed.size.width < 64 || parsed.size.height < 64 || parsed.size.width > 65535 ||
        parsed.size.height > 65535) {
        throw std::invalid_argument("picture size out of range");
    }
    // This check runs after all options are read, so the GeneratorOptions defaults must pass it
    // too when --differences is absent.
    if (parsed.options.minimumDifferences < 1 ||
        parsed.options.maximumDifferences < parsed.options.minimumDifferences ||
        parsed.options.maximumDifferences > 20) {
        throw std::invalid_argument("differences must be MIN-MAX with 1 <= MIN <= MAX <= 20");
    }
    return parsed;
}

// The reviewed differences of every level in the pack source folder
// `folder`, by level folder name, with the base picture they were made on.
struct KeptLevel {
    cv::Mat base;
    std::vector<GeneratedDifference> differences;
};

// The k-th kind name in the manifest is paired with the k-th difference image from
// loadSourceLevel; a name that is no edit kind throws.
std::map<std::string, KeptLevel> readKeptLevels(const std::filesystem::path& folder) {
    const PackManifest kept = readPackManifest(folder / "manifest.json");
    std::map<std::string, KeptLevel> levels;
    for (const auto& level : kept.levels) {
        LevelImages images = loadSourceLevel(level, folder);
        KeptLevel entry{std::move(images.base), {}};
        for (std::size_t k = 0; k < level.differences.size(); ++k) {
            const auto kind = editKindFromName(level.differences[k].kind);
            if (!kind) {
                throw std::invalid_argument(level.picture + ": difference " + std::to_string(k) +
                                            " names no edit kind");
            }
            entry.differences.push_back({*kind, std::move(images.differences[k])});
        }
        // Keyed by the name of the folder holding the level's picture, so "forest/base.png" gives
        // "forest"; emplace keeps the first level when two share that name.
        levels.emplace(std::filesystem::path(level.picture).parent_path().filename().string(),
                       std::move(entry));
    }
    return levels;
}

// Rectangles to keep new differences off, by level folder name: lines of
// "LEVEL X Y WIDTH HEIGHT"; blank lines and lines starting with # are skipped.
std::map<std::string, std::vector<cv::Rect>> readAvoidedRectangles(
    const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::invalid_argument("cannot read " + path.string());
    }
    std::map<std::string, std::vector<cv::Rect>> avoided;
    std::string line;
    // The line number counts every line read, skipped ones included, so error messages point to
    // the file's real line.
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string level;
        cv::Rect rect;
        std::string rest;
        // A line must hold exactly five fields with positive width and height: a sixth field makes
        // the extra extraction succeed and the line fails. x and y may be negative, and a line of
        // only spaces is not empty, so it fails too.
        if (!(fields >> level >> rect.x >> rect.y >> rect.width >> rect.height) ||
            (fields >> rest) || rect.width <= 0 || rect.height <= 0) {
            throw std::invalid_argument(path.string() + ":" + std::to_string(number) +
                                        ": expected LEVEL X Y WIDTH HEIGHT");
        }
        avoided[level].push_back(rect);
    }
    return avoided;
}

int runGenerate(const std::vector<std::string>& arguments) {
    const GenerateArguments parsed = parseArguments(arguments);
    // One thread: the result must not depend on scheduling, and the
    // machine is shared.
    cv::setNumThreads(1);
    std::map<std::string, Credit> credits;
    // Without --credits, CREDITS.tsv beside the first photo is read only if it exists; an explicit
    // --credits path is always passed to readCredits.
    const auto creditsPath =
        parsed.credits.value_or(parsed.photos.front().parent_path() / "CREDITS.tsv");
    if (parsed.credits || std::filesystem::exists(creditsPath)) {
        credits = readCredits(creditsPath);
    }

    const auto keptLevels =
        parsed.keep ? readKeptLevels(*parsed.keep) : std::map<std::string, KeptLevel>{};

    const auto avoided = parsed.avoid ? readAvoidedRectangles(*parsed.avoid)
                                      : std::map<std::string, std::vector<cv::Rect>>{};
    const auto directed = parsed.edits ? readDirectedEdits(*parsed.edits)
                                       : std::map<std::string, std::vector<DirectedEdit>>{};

    std::filesystem::create_directories(parsed.output);
    PackManifest pack{parsed.name, parsed.size.width, parsed.size.height, {}};
    std::set<std::string> usedFolders;
    bool allGood = true;
    for (std::size_t index = 0; index < parsed.photos.size(); ++index) {
        const auto& photo = parsed.photos[index];
        const std::string stem = photo.stem().string();
        // The stem names the output folder and is the key into the keep, avoid and edits maps, so
        // two photos with the same stem from different folders are refused.
        if (!usedFolders.insert(stem).second) {
            throw std::invalid_argument("two photos named " + stem);
        }
        // A copy is made per photo, so --first-easy changes the difficulty of the first photo
        // only.
        GeneratorOptions options = parsed.options;
        if (index == 0 && parsed.firstEasy) {
            options.difficulty = Difficulty::Easy;
        }
        const auto baseBytes = basePictureBytes(photo, parsed.size);
        // Edit the pixels the game will decode, so patches match the base exactly.
        const cv::Mat base = decodePicture(baseBytes);
        std::vector<GeneratedDifference> kept;
        if (const auto found = keptLevels.find(stem); found != keptLevels.end()) {
            // Sizes are compared first so cv::norm only sees matrices of one size; a largest
            // absolute difference of 0 means every pixel and channel matches the freshly decoded
            // base.
            if (found->second.base.size() != base.size() ||
                cv::norm(found->second.base, base, cv::NORM_INF) != 0.0) {
                throw std::invalid_argument(stem + ": the kept level was made on another picture");
            }
            kept = found->second.differences;
        }
        GeneratedLevel level;
        if (const auto asked = directed.find(stem); asked != directed.end()) {
            // The author chose this level's edits: make those, and no others.
            DirectedLevel made =
                makeDirectedEdits(base, stem, options, asked->second, std::move(kept));
            // A dropped directed edit marks the run as failed but does not drop the level; the
            // level is still written if it has enough differences.
            for (const auto& result : made.results) {
                if (!result.problems.empty()) {
                    std::cerr << stem << ": edit on " << result.edit.describe() << " left out:\n";
                    for (const auto& problem : result.problems) {
                        std::cerr << "  " << problem << "\n";
                    }
                    allGood = false;
                }
            }
            level = std::move(made.level);
        } else {
            // Avoided rectangles apply only to generated levels; a level with directed edits
            // ignores them.
            const auto avoidedHere = avoided.find(stem);
            level = generateLevel(
                base, stem, options, std::move(kept),
                avoidedHere != avoided.end() ? avoidedHere->second : std::vector<cv::Rect>{});
        }
        const auto count = static_cast<int>(level.differences.size());
        // A level short of the minimum is neither written nor added to the manifest, and the exit
        // code becomes 1.
        if (count < options.minimumDifferences) {
            std::cerr << photo.string() << ": only " << count << " good differences, left out\n";
            allGood = false;
            continue;
        }

        // Credits are looked up by the photo's file name with its extension, not by its stem.
        const auto found = credits.find(photo.filename().string());
        ManifestLevel source = writeSourceLevel(
            parsed.output, stem, baseBytes, level.differences,
            found != credits.end() ? std::optional(creditJson(found->second)) : std::nullopt);
        pack.levels.push_back(std::move(source));
    }
    writePackManifest(pack, parsed.output / "manifest.json");

    // Check what was written, decoded the way the game will decode it.
    for (const auto& level : pack.levels) {
        // Each level is reloaded from the output folder instead of reusing the in-memory images,
        // so the check sees the files as saved.
        const LevelImages images = loadSourceLevel(level, parsed.output);
        const LevelReport report = checkLevel(images.base, images.differences);
        printLevelReport(std::cout,
                         std::filesystem::path(level.picture).parent_path().filename().string(),
                         images.differences.size(), report);
        // Any failing report sets the exit code to 1, but every level is still checked and
        // printed.
        allGood = allGood && report.passed();
    }
    return allGood ? 0 : 1;
}

// Registration runs during static initialisation; the bool only holds the call's result.
const bool registered = registerCommand(
    "generate",
    {runGenerate,
     "generate PHOTOS... -o DIR [--seed N] [--size WxH] [--differences MIN-MAX] "
     "[--difficulty easy|normal|hard] [--kinds LIST] [--first-easy] [--credits FILE] "
     "[--name NAME] [--keep DIR] [--avoid FILE] [--edits FILE]",
     "make a pack source folder with a level of photo edits per photo; --kinds limits the "
     "edits chosen to some kinds (remove,add,move); --keep takes "
     "the reviewed differences of a pack source folder first and adds new ones "
     "clear of them; --avoid lists rectangles (LEVEL X Y WIDTH HEIGHT) no new difference "
     "may touch; --edits lists the edits to make instead of choosing them (LEVEL KIND X Y "
     "WIDTH HEIGHT [TO_X TO_Y] [#RRGGBB], KIND one of remove, add, recolour, move, mirror, "
     "enlarge, line)"});

}  // namespace
}  // namespace pack_tool
