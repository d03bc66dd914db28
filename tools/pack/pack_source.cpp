/*
 * Converts a pack's source description to and from manifest.json in its folder. writeManifest
 * turns the PackSource structs into JSON and writes the file; readManifest parses it back into the
 * same structs. Paths are written with forward slashes, so a manifest written on one platform
 * reads the same on another. Name, picture sizes, levels, each level's picture and differences,
 * and each difference's rectangle and patch are required on reading, while credit and kind may be
 * absent. Any JSON error becomes a std::runtime_error that starts with the manifest's path.
 */
#include "tools/pack/pack_source.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace pack_tool {

void writeManifest(const PackSource& pack, const std::filesystem::path& folder) {
    // ordered_json keeps keys in insertion order, so the file lists fields as written here rather
    // than sorted alphabetically.
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const auto& level : pack.levels) {
        nlohmann::ordered_json differences = nlohmann::ordered_json::array();
        for (const auto& difference : level.differences) {
            differences.push_back({{"x", difference.rect.x},
                                   {"y", difference.rect.y},
                                   {"width", difference.rect.width},
                                   {"height", difference.rect.height},
                                   {"patch", difference.patch.generic_string()},
                                   {"kind", difference.kind}});
        }
        // The credit object is always written with all four fields, even when they are empty
        // strings.
        levels.push_back({{"picture", level.picture.generic_string()},
                          {"credit",
                           {{"title", level.credit.title},
                            {"author", level.credit.author},
                            {"licence", level.credit.licence},
                            {"source", level.credit.source}}},
                          {"differences", differences}});
    }
    const nlohmann::ordered_json manifest = {{"name", pack.name},
                                             {"pictureWidth", pack.pictureWidth},
                                             {"pictureHeight", pack.pictureHeight},
                                             {"levels", levels}};
    // Binary mode writes the text byte for byte, with no newline translation.
    std::ofstream out(folder / "manifest.json", std::ios::binary);
    out << manifest.dump(2) << "\n";
    // One check after writing catches both a file that would not open and a write that failed.
    if (!out) {
        throw std::runtime_error("cannot write " + (folder / "manifest.json").string());
    }
}

PackSource readManifest(const std::filesystem::path& manifest) {
    std::ifstream in(manifest, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + manifest.string());
    }
    try {
        // Plain json is enough for reading, since fields are looked up by name and their order
        // does not matter.
        const auto json = nlohmann::json::parse(in);
        PackSource pack;
        pack.name = json.at("name").get<std::string>();
        pack.pictureWidth = json.at("pictureWidth").get<int>();
        pack.pictureHeight = json.at("pictureHeight").get<int>();
        for (const auto& level : json.at("levels")) {
            SourceLevel source;
            source.picture = level.at("picture").get<std::string>();
            // Without a credit the four strings stay empty; inside a credit, value() reads each
            // missing field as empty.
            if (level.contains("credit")) {
                const auto& credit = level.at("credit");
                source.credit = {credit.value("title", ""), credit.value("author", ""),
                                 credit.value("licence", ""), credit.value("source", "")};
            }
            // at() throws for a missing field and get<int>() throws for a non-number, so a
            // malformed difference ends in the catch below; an empty array gives a level with no
            // differences.
            for (const auto& difference : level.at("differences")) {
                source.differences.push_back(
                    {cv::Rect(difference.at("x").get<int>(), difference.at("y").get<int>(),
                              difference.at("width").get<int>(),
                              difference.at("height").get<int>()),
                     difference.at("patch").get<std::string>(), difference.value("kind", "")});
            }
            pack.levels.push_back(std::move(source));
        }
        return pack;
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(manifest.string() + ": " + error.what());
    }
}

}  // namespace pack_tool
