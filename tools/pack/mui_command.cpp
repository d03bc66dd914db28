/*
 * Registers the "mui" command. It reads a text table file whole and parses it into a
 * LanguageTable. It then turns that into a language module's resources and writes them as one
 * resource library image to the output file.
 */
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "tools/pack/command_registry.h"
#include "tools/pack/language_table.h"

namespace pack_tool {

namespace {

int buildLanguageModule(const std::vector<std::string>& arguments) {
    // Only the exact form TABLE -o FILE is accepted; anything else is a usage error with status 2.
    if (arguments.size() != 3 || arguments[1] != "-o") {
        std::cerr << "usage: tandrel-pack mui TABLE -o FILE\n";
        return 2;
    }
    std::ifstream input(arguments[0], std::ios::binary);
    if (!input) {
        throw std::runtime_error("cannot read " + arguments[0]);
    }
    std::ostringstream text;
    text << input.rdbuf();
    LanguageTable table;
    try {
        table = parseLanguageTable(text.str());
    } catch (const std::runtime_error& error) {
        // Parse errors are rethrown with the table's file name in front, so main's message shows
        // which file failed.
        throw std::runtime_error(arguments[0] + ": " + error.what());
    }
    const auto image = platform::writeResourceLibrary(languageModuleResources(table));
    if (!image) {
        throw std::runtime_error("the texts do not fit a resource library");
    }
    // An output file that fails to open makes the write fail too, so the flush check below reports
    // it as unwritable.
    std::ofstream output(arguments[2], std::ios::binary | std::ios::trunc);
    output.write(reinterpret_cast<const char*>(image->data()),
                 static_cast<std::streamsize>(image->size()));
    if (!output.flush()) {
        throw std::runtime_error("cannot write " + arguments[2]);
    }
    return 0;
}

const bool registered =
    registerCommand("mui", {buildLanguageModule, "mui TABLE -o FILE",
                            "build a language module (tandrel.exe.XXXX.mui) from a text table"});

}  // namespace

}  // namespace pack_tool
