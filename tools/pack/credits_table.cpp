/*
 * Reads a tab-separated credits table into a map keyed by file name. Each needed column is found
 * by its header name, so column order and extra columns do not matter. Also writes one credit as a
 * JSON object.
 */
#include "tools/pack/credits_table.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace pack_tool {
namespace {

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t')) {
        fields.push_back(field);
    }
    // getline yields no field after a final tab, so one is added: a line of a, tab, b, tab gives
    // a, b and an empty third field.
    if (!line.empty() && line.back() == '\t') {
        fields.emplace_back();
    }
    return fields;
}

}  // namespace

std::map<std::string, Credit> readCredits(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read credits " + path.string());
    }
    std::string line;
    if (!std::getline(in, line)) {
        throw std::runtime_error("credits " + path.string() + " are empty");
    }
    const auto header = splitTabs(line);
    const auto column = [&](const std::string& name) {
        const auto found = std::find(header.begin(), header.end(), name);
        if (found == header.end()) {
            throw std::runtime_error("credits " + path.string() + " have no column " + name);
        }
        return static_cast<std::size_t>(found - header.begin());
    };
    const std::size_t file = column("file");
    const std::size_t title = column("title");
    const std::size_t author = column("author");
    const std::size_t licence = column("licence");
    const std::size_t source = column("source_url");

    std::map<std::string, Credit> credits;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const auto fields = splitTabs(line);
        // Rows with fewer fields than the header, blank lines included, are skipped without error.
        // Extra fields are ignored.
        if (fields.size() < header.size()) {
            continue;
        }
        // A file named twice keeps its last row.
        credits[fields[file]] = {fields[title], fields[author], fields[licence], fields[source]};
    }
    return credits;
}

std::string creditJson(const Credit& credit) {
    // ordered_json keeps insertion order, so the keys come out as title, author, licence, source.
    const nlohmann::ordered_json object = {{"title", credit.title},
                                           {"author", credit.author},
                                           {"licence", credit.licence},
                                           {"source", credit.source}};
    return object.dump();
}

}  // namespace pack_tool
