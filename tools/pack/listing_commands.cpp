/*
 * Registers the "resources" and "strings" commands. Each opens every named file as a resource
 * library and prints the text its listing function makes.
 */
#include <iostream>
#include <stdexcept>

#include "platform/resources/resource_library.h"
#include "tools/pack/command_registry.h"
#include "tools/pack/module_listing.h"

namespace pack_tool {

namespace {

using Listing = std::string (*)(const platform::ResourceLibrary&);

// Lists each file in turn; with several files each line starts with the file's name.
int listModules(const std::vector<std::string>& files, Listing listing, const char* usage) {
    // With no files the command prints its usage and returns 2, as main does for an unknown
    // command.
    if (files.empty()) {
        std::cerr << "usage: tandrel-pack " << usage << "\n";
        return 2;
    }
    for (const std::string& file : files) {
        const auto module = platform::ResourceLibrary::open(file);
        // A file that cannot be opened ends the command by exception, after the output of earlier
        // files is printed. Main reports it and returns 1.
        if (!module) {
            throw std::runtime_error(file + " is not a readable resource library");
        }
        const std::string lines = listing(*module);
        if (files.size() == 1) {
            std::cout << lines;
            continue;
        }
        // Each line keeps its own newline and gets the file name and a tab in front.
        std::size_t at = 0;
        while (at < lines.size()) {
            const std::size_t end = lines.find('\n', at);
            std::cout << file << ":\t" << lines.substr(at, end - at + 1);
            at = end + 1;
        }
    }
    return 0;
}

// These flags exist only so that registration runs during static initialisation.
const bool resourcesRegistered = registerCommand(
    "resources", {[](const std::vector<std::string>& arguments) {
                      return listModules(arguments, resourceListing, "resources FILE...");
                  },
                  "resources FILE...", "list every resource: type, id, language, size in bytes"});

const bool stringsRegistered =
    registerCommand("strings", {[](const std::vector<std::string>& arguments) {
                                    return listModules(arguments, stringListing, "strings FILE...");
                                },
                                "strings FILE...", "list the string table: id, tab, text"});

}  // namespace

}  // namespace pack_tool
