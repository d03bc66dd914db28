#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace pack_tool {

// Who made a photo and under what terms; shown with the level.
struct Credit {
    std::string title;
    std::string author;
    std::string licence;
    std::string source;
};

// Reads a tab-separated credits table with a header line naming at least
// the columns file, title, author, licence and source_url; keyed by file
// name. Throws when the file cannot be read or a column is missing.
[[nodiscard]] std::map<std::string, Credit> readCredits(const std::filesystem::path& path);

// The credit as a pack manifest carries it: a JSON object with the fields
// title, author, licence and source.
[[nodiscard]] std::string creditJson(const Credit& credit);

}  // namespace pack_tool
