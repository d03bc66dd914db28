/*
 * Reads, validates and writes the pack manifest JSON. parsePackManifest checks each field in turn
 * and, at the first fault, throws a runtime_error naming the file, the position (manifest, level
 * k, or level k with difference u) and the problem. readPackManifest only loads the file text for
 * it. manifestJson goes the other way, and ordered_json keeps keys in the order the code adds
 * them.
 */
#include "tools/pack/pack_manifest.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace pack_tool {

namespace {

using json = nlohmann::ordered_json;

// Every validation failure goes through here, giving messages of the form PATH: level 2,
// difference 0: missing "x".
[[noreturn]] void fail(const std::filesystem::path& path, const std::string& where,
                       const std::string& problem) {
    throw std::runtime_error(path.string() + ": " + where + ": " + problem);
}

const json& member(const json& object, const char* name, const std::filesystem::path& path,
                   const std::string& where) {
    const auto found = object.find(name);
    if (found == object.end()) {
        fail(path, where, std::string("missing \"") + name + "\"");
    }
    return *found;
}

// Accepts only JSON integers from 0 to 65535, so 70000, -1 and 3.5 all fail, and the get<int>
// below always fits.
int integer(const json& object, const char* name, const std::filesystem::path& path,
            const std::string& where) {
    const json& value = member(object, name, path, where);
    if (!value.is_number_integer() || value.get<long long>() < 0 ||
        value.get<long long>() > 65535) {
        fail(path, where, std::string("\"") + name + "\" must be a whole number from 0 to 65535");
    }
    return value.get<int>();
}

// An empty string is rejected just like a missing one.
std::string text(const json& object, const char* name, const std::filesystem::path& path,
                 const std::string& where) {
    const json& value = member(object, name, path, where);
    if (!value.is_string() || value.get<std::string>().empty()) {
        fail(path, where, std::string("\"") + name + "\" must be a non-empty string");
    }
    return value.get<std::string>();
}

}  // namespace

PackManifest readPackManifest(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload keeps a missing path from throwing here; it fails at the open below
    // instead.
    if (std::filesystem::is_directory(path, error)) {
        throw std::runtime_error(path.string() + ": is a folder, not a manifest");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path.string() + ": cannot open the manifest");
    }
    const std::string contents{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    // Only bad() marks a read failure here; reaching the end of the file is not treated as an
    // error.
    if (in.bad()) {
        throw std::runtime_error(path.string() + ": cannot read the manifest");
    }
    return parsePackManifest(contents, path);
}

PackManifest parsePackManifest(std::string_view manifestText, const std::filesystem::path& path) {
    json document;
    // Both JSON error kinds become runtime_errors that carry the path, so callers see a single
    // exception type.
    try {
        document = json::parse(manifestText);
    } catch (const json::parse_error& error) {
        throw std::runtime_error(path.string() + ": not valid JSON: " + error.what());
    } catch (const json::out_of_range& error) {
        throw std::runtime_error(path.string() +
                                 ": holds a number too large to read: " + error.what());
    }
    if (!document.is_object()) {
        fail(path, "manifest", "must be a JSON object");
    }
    PackManifest manifest;
    manifest.name = text(document, "name", path, "manifest");
    manifest.pictureWidth = integer(document, "pictureWidth", path, "manifest");
    manifest.pictureHeight = integer(document, "pictureHeight", path, "manifest");
    const json& levels = member(document, "levels", path, "manifest");
    if (!levels.is_array()) {
        fail(path, "manifest", "\"levels\" must be an array");
    }
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const std::string where = "level " + std::to_string(k);
        const json& level = levels[k];
        if (!level.is_object()) {
            fail(path, where, "must be an object");
        }
        ManifestLevel entry;
        entry.picture = text(level, "picture", path, where);
        // The credit is optional. Any object is accepted and kept as compact JSON text, so its
        // fields are not checked here.
        if (const auto credit = level.find("credit"); credit != level.end()) {
            if (!credit->is_object()) {
                fail(path, where, "\"credit\" must be an object");
            }
            entry.credit = credit->dump();
        }
        const json& differences = member(level, "differences", path, where);
        if (!differences.is_array()) {
            fail(path, where, "\"differences\" must be an array");
        }
        for (std::size_t u = 0; u < differences.size(); ++u) {
            const std::string at = where + ", difference " + std::to_string(u);
            const json& difference = differences[u];
            if (!difference.is_object()) {
                fail(path, at, "must be an object");
            }
            std::string kind;
            // kind is optional and may be any string, including empty. It stays empty when absent.
            if (const auto found = difference.find("kind"); found != difference.end()) {
                if (!found->is_string()) {
                    fail(path, at, "\"kind\" must be a string");
                }
                kind = found->get<std::string>();
            }
            // A braced list evaluates its elements left to right, so the first bad field is
            // reported in the order x, y, width, height, patch.
            entry.differences.push_back(
                {integer(difference, "x", path, at), integer(difference, "y", path, at),
                 integer(difference, "width", path, at), integer(difference, "height", path, at),
                 text(difference, "patch", path, at), std::move(kind)});
        }
        manifest.levels.push_back(std::move(entry));
    }
    return manifest;
}

std::string manifestJson(const PackManifest& manifest) {
    json levels = json::array();
    for (const auto& level : manifest.levels) {
        json differences = json::array();
        for (const auto& d : level.differences) {
            json entry{{"x", d.x},
                       {"y", d.y},
                       {"width", d.width},
                       {"height", d.height},
                       {"patch", d.patch}};
            // An empty kind is left out, so a difference read without a kind writes back without
            // one.
            if (!d.kind.empty()) {
                entry["kind"] = d.kind;
            }
            differences.push_back(std::move(entry));
        }
        json entry = json::object();
        entry["picture"] = level.picture;
        if (level.credit) {
            // Credits held as JSON text are embedded as objects, not as quoted strings.
            entry["credit"] = json::parse(*level.credit);
        }
        entry["differences"] = std::move(differences);
        levels.push_back(std::move(entry));
    }
    const json document{{"name", manifest.name},
                        {"pictureWidth", manifest.pictureWidth},
                        {"pictureHeight", manifest.pictureHeight},
                        {"levels", std::move(levels)}};
    return document.dump(2) + "\n";
}

// Opening truncates any existing file. A failure to open or to write throws with the path.
void writePackManifest(const PackManifest& manifest, const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << manifestJson(manifest);
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace pack_tool
