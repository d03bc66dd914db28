#include <charconv>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>
#include <random>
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

constexpr std::size_t kLevelsPerSheet = 6;

struct PreviewLevel {
    std::string title;
    LevelImages images;
    std::vector<std::string> kinds;
};

// ": TITLE" from the level's credit in a built pack, or nothing.
std::string creditTitle(const platform::Module& pack, int level) {
    const auto credit = pack.find(creditType(), game::levelRecordId(level));
    if (!credit) {
        return "";
    }
    const auto json = nlohmann::json::parse(credit->begin(), credit->end(), nullptr, false);
    const std::string title =
        json.is_object() && json.contains("title") && json["title"].is_string()
            ? json["title"].get<std::string>()
            : "";
    return title.empty() ? "" : ": " + title;
}

// A built pack, read the way the game reads it. Levels the game could not
// show are left out with a note.
std::vector<PreviewLevel> loadPackLevels(const std::filesystem::path& path) {
    const auto pack = platform::openModule(path);
    if (!pack) {
        throw std::runtime_error(path.string() + ": missing, unreadable or not a resource library");
    }
    const auto header = readPackHeader(*pack);
    if (!header) {
        throw std::runtime_error(path.string() + ": no usable pack header");
    }
    std::vector<PreviewLevel> levels;
    for (int k = 0; k < header->levelCount; ++k) {
        auto images = loadPackLevel(*pack, *header, k);
        if (!images) {
            std::cerr << path.string() << ": level " << k
                      << ": its record or images cannot be read, left out\n";
            continue;
        }
        levels.push_back(
            {"level " + std::to_string(k) + creditTitle(*pack, k), std::move(*images), {}});
    }
    return levels;
}

std::vector<PreviewLevel> loadLevels(const std::filesystem::path& input) {
    if (!std::filesystem::is_directory(input) && input.extension() != ".json") {
        return loadPackLevels(input);
    }
    const auto manifest = std::filesystem::is_directory(input) ? input / "manifest.json" : input;
    const PackManifest pack = readPackManifest(manifest);
    std::vector<PreviewLevel> levels;
    for (std::size_t k = 0; k < pack.levels.size(); ++k) {
        const auto& level = pack.levels[k];
        PreviewLevel preview{
            "level " + std::to_string(k) + ": " +
                std::filesystem::path(level.picture).parent_path().filename().string(),
            loadSourceLevel(level, manifest.parent_path()),
            {}};
        for (const auto& difference : level.differences) {
            preview.kinds.push_back(difference.kind);
        }
        levels.push_back(std::move(preview));
    }
    return levels;
}

void writePng(const std::filesystem::path& path, const cv::Mat& image) {
    if (!cv::imwrite(path.string(), image)) {
        throw std::runtime_error("cannot write " + path.string());
    }
    std::cout << "wrote " << path.string() << "\n";
}

std::filesystem::path numbered(const std::filesystem::path& path, const std::string& suffix) {
    return path.parent_path() / (path.stem().string() + suffix + path.extension().string());
}

int runPreview(const std::vector<std::string>& arguments) {
    std::filesystem::path input;
    std::filesystem::path output;
    std::uint32_t seed = 1;
    double scale = 0.5;
    bool closeUps = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) {
                throw std::invalid_argument(arguments[i] + " needs a value");
            }
            return arguments[++i];
        };
        if (arguments[i] == "-o") {
            output = value();
        } else if (arguments[i] == "--seed") {
            seed = static_cast<std::uint32_t>(std::stoul(value()));
        } else if (arguments[i] == "--scale") {
            scale = std::stod(value());
        } else if (arguments[i] == "--close-ups") {
            closeUps = true;
        } else if (input.empty() && !arguments[i].starts_with("-")) {
            input = arguments[i];
        } else {
            throw std::invalid_argument("unexpected argument " + arguments[i]);
        }
    }
    if (input.empty() || output.empty() || scale <= 0.0 || scale > 2.0) {
        throw std::invalid_argument(
            "needs a pack (NAME.pac or a source folder) and -o SHEET.png (scale 0 to 2)");
    }

    const std::vector<PreviewLevel> levels = loadLevels(input);
    std::mt19937 random(seed);
    const std::size_t sheets = (levels.size() + kLevelsPerSheet - 1) / kLevelsPerSheet;
    for (std::size_t sheet = 0; sheet < sheets; ++sheet) {
        std::vector<cv::Mat> rows;
        for (std::size_t k = sheet * kLevelsPerSheet;
             k < std::min(levels.size(), (sheet + 1) * kLevelsPerSheet); ++k) {
            rows.push_back(playPreview(levels[k].images, levels[k].title, scale, random));
        }
        const std::string suffix =
            sheets == 1 ? "" : "-" + std::string(sheet < 9 ? "0" : "") + std::to_string(sheet + 1);
        writePng(numbered(output, suffix), stackRows(rows));
    }
    if (closeUps) {
        for (std::size_t k = 0; k < levels.size(); ++k) {
            writePng(numbered(output, "-level-" + std::to_string(k)),
                     differenceCloseUps(levels[k].images, levels[k].title, levels[k].kinds));
        }
    }
    return 0;
}

const bool registered = registerCommand(
    "preview",
    {runPreview, "preview NAME.pac|PACK_SOURCE -o SHEET.png [--seed N] [--scale S] [--close-ups]",
     "draw each level's two copies of one random play with the differences "
     "outlined; --close-ups adds every difference before and after"});

}  // namespace
}  // namespace pack_tool
