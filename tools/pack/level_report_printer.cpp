/*
 * Writes one level's summary line to the given stream, then each of its problems on its own line
 * indented by two spaces.
 */
#include "tools/pack/level_report_printer.h"

namespace pack_tool {

void printLevelReport(std::ostream& out, const std::string& name, std::size_t differences,
                      const LevelReport& report) {
    // The verdict word comes from report.passed(), not from the pass count printed just before it.
    out << name << ": " << differences << " differences, " << report.passingDifferences << " pass, "
        << (report.passed() ? "passed" : "FAILED") << "\n";
    for (const auto& problem : report.problems) {
        out << "  " << problem << "\n";
    }
}

}  // namespace pack_tool
