/*
 * Implements the "preview" command. It parses its arguments and loads levels either from a built
 * pack, read as the game reads it, or from a source manifest. For each chosen level it writes
 * three kinds of PNG: a sheet of both copies in the default window under every vision, a full-HD
 * typical-vision sheet, and numbered pages of close-ups. The drawing is done by copiesSheet and
 * closeUpPages. The command is registered through registerCommand by a namespace-scope
 * initializer.
 */
#include <charconv>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/resources/module.h"
#include "tools/pack/command_registry.h"
#include "tools/pack/pack_level_images.h"
#include "tools/pack/pack_manifest.h"
#include "tools/pack/pack_resources.h"
#include "tools/pack/picture_files.h"
#include "tools/pack/preview_sheet.h"

namespace pack_tool {
namespace {

// The default game window, and a full-HD screen.
const cv::Size kPlayWindow(480, 640);
// Sizes are width by height: the default window is 480 wide and 640 tall, stacking the two copies.
const cv::Size kFullHdWindow(1920, 1080);

// ": TITLE" from the level's credit in a built pack, or nothing.
std::string creditTitle(const platform::Module& pack, int level) {
    // A level without a credit record simply has no title suffix.
    const auto credit = pack.find(creditType(), game::levelRecordId(level));
    if (!credit) {
        return "";
    }
    // With exceptions off, malformed JSON yields a discarded value that is not an object, so the
    // title falls back to empty instead of throwing.
    const auto json = nlohmann::json::parse(credit->begin(), credit->end(), nullptr, false);
    const std::string title =
        json.is_object() && json.contains("title") && json["title"].is_string()
            ? json["title"].get<std::string>()
            : "";
    // An empty title adds nothing, so the caption reads just "level 3" rather than "level 3: ".
    return title.empty() ? "" : ": " + title;
}

// A built pack, read the way the game reads it. Levels the game could not
// show are left out with a note.
std::vector<ReviewedLevel> loadPackLevels(const std::filesystem::path& path) {
    // A missing file or a missing header stops the whole command, while a single unreadable level
    // below is only skipped.
    const auto pack = platform::openModule(path);
    if (!pack) {
        throw std::runtime_error(path.string() + ": missing, unreadable or not a resource library");
    }
    const auto header = readPackHeader(*pack);
    if (!header) {
        throw std::runtime_error(path.string() + ": no usable pack header");
    }
    std::vector<ReviewedLevel> levels;
    for (int k = 0; k < header->levelCount; ++k) {
        auto images = loadPackLevel(*pack, *header, k);
        if (!images) {
            std::cerr << path.string() << ": level " << k
                      << ": its record or images cannot be read, left out\n";
            continue;
        }
        // The title keeps the pack's own level number k, and kinds stay empty because a built pack
        // does not record them.
        levels.push_back(
            {"level " + std::to_string(k) + creditTitle(*pack, k), std::move(*images), {}});
    }
    return levels;
}

std::vector<ReviewedLevel> loadLevels(const std::filesystem::path& input) {
    // Anything that is neither a folder nor a .json file is taken to be a built pack.
    if (!std::filesystem::is_directory(input) && input.extension() != ".json") {
        return loadPackLevels(input);
    }
    // A folder means its manifest.json; picture paths are resolved against the manifest's own
    // folder.
    const auto manifest = std::filesystem::is_directory(input) ? input / "manifest.json" : input;
    const PackManifest pack = readPackManifest(manifest);
    std::vector<ReviewedLevel> levels;
    for (std::size_t k = 0; k < pack.levels.size(); ++k) {
        const auto& level = pack.levels[k];
        // The title names the folder that holds the picture: "pics/dock/base.jpg" as level 2 reads
        // "level 2: dock".
        ReviewedLevel preview{
            "level " + std::to_string(k) + ": " +
                std::filesystem::path(level.picture).parent_path().filename().string(),
            loadSourceLevel(level, manifest.parent_path()),
            {}};
        // Kinds are kept in the manifest's difference order, so closeUpPages can look one up by
        // the difference's index.
        for (const auto& difference : level.differences) {
            preview.kinds.push_back(difference.kind);
        }
        levels.push_back(std::move(preview));
    }
    return levels;
}

// cv::imwrite picks the format from the extension and returns false rather than throwing on
// failure.
void writePng(const std::filesystem::path& path, const cv::Mat& image) {
    if (!cv::imwrite(path.string(), image)) {
        throw std::runtime_error("cannot write " + path.string());
    }
    std::cout << "wrote " << path.string() << "\n";
}

std::filesystem::path suffixed(const std::filesystem::path& path, const std::string& suffix) {
    // For example, "out/sheet.png" with "-level-3" becomes "out/sheet-level-3.png".
    return path.parent_path() / (path.stem().string() + suffix + path.extension().string());
}

int parseNumber(const std::string& text) {
    int value = 0;
    // The end check rejects trailing text such as "3x", from_chars rejects an empty string, and
    // the sign check rejects negatives.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        throw std::invalid_argument("bad number: " + text);
    }
    return value;
}

// "0,3,5-7" as the set of level numbers it names.
std::set<int> parseLevels(const std::string& text) {
    std::set<int> levels;
    std::istringstream items(text);
    std::string item;
    // "5-7" inserts 5, 6 and 7, and a reversed range such as "7-5" inserts nothing. An empty item,
    // as in "1,,2", or a range with a missing end throws, because parseNumber("") fails.
    while (std::getline(items, item, ',')) {
        const auto dash = item.find('-');
        const int first = parseNumber(item.substr(0, dash));
        const int last = dash == std::string::npos ? first : parseNumber(item.substr(dash + 1));
        for (int level = first; level <= last; ++level) {
            levels.insert(level);
        }
    }
    return levels;
}

int runPreview(const std::vector<std::string>& arguments) {
    std::filesystem::path input;
    std::filesystem::path output;
    std::optional<std::set<int>> chosen;
    int magnify = 2;
    int perPage = 5;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The lambda advances i past the value it returns, so the loop does not read that value
        // again as an option.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw std::invalid_argument(arguments[i] + " needs a value");
            }
            return arguments[++i];
        };
        if (arguments[i] == "-o") {
            output = value();
        } else if (arguments[i] == "--levels") {
            chosen = parseLevels(value());
        } else if (arguments[i] == "--magnify") {
            magnify = parseNumber(value());
        } else if (arguments[i] == "--per-page") {
            perPage = parseNumber(value());
        } else if (input.empty() && !arguments[i].starts_with("-")) {
            input = arguments[i];
        } else {
            throw std::invalid_argument("unexpected argument " + arguments[i]);
        }
    }
    // perPage must be positive because closeUpPages steps through the differences by it.
    if (input.empty() || output.empty() || magnify < 1 || magnify > 8 || perPage < 1) {
        throw std::invalid_argument(
            "needs a pack (NAME.pac or a source folder) and -o SHEET.png (magnify 1 to 8)");
    }

    const std::vector<ReviewedLevel> levels = loadLevels(input);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        // Level numbers in --levels beyond the loaded count are ignored without a message.
        if (chosen && !chosen->contains(static_cast<int>(k))) {
            continue;
        }
        const std::string name = "-level-" + std::to_string(k);
        // Each level writes NAME-level-K, NAME-level-K-hd and NAME-level-K-close-ups-P, with pages
        // counted from 1.
        writePng(suffixed(output, name),
                 copiesSheet(levels[k], kPlayWindow, {kVisions.begin(), kVisions.end()}));
        writePng(suffixed(output, name + "-hd"),
                 copiesSheet(levels[k], kFullHdWindow, {Vision::Typical}));
        const auto pages =
            closeUpPages(levels[k], kPlayWindow, magnify, static_cast<std::size_t>(perPage));
        for (std::size_t page = 0; page < pages.size(); ++page) {
            writePng(suffixed(output, name + "-close-ups-" + std::to_string(page + 1)),
                     pages[page]);
        }
    }
    return 0;
}

// The initializer runs at program start and adds the command to the registry; the bool itself is
// not read.
const bool registered = registerCommand(
    "preview",
    {runPreview,
     "preview NAME.pac|PACK_SOURCE -o SHEET.png [--levels LIST] [--magnify N] [--per-page N]",
     "draw each level as a player sees it (SHEET-level-K.png): both copies in the default "
     "window with every difference pasted and numbered, also under deuteranopia and "
     "protanopia; the same on a full-HD screen (-hd); and every difference close up at play "
     "size beside its magnified view (-close-ups-P); --levels picks levels (0,3,5-7)"});

}  // namespace
}  // namespace pack_tool
