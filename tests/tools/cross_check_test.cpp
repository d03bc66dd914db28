/*
 * Checks the PE resource libraries this tool writes against outside tools, and checks the reverse
 * direction too. A fixture gives each test its own temporary folder. The helpers run shell
 * commands through popen and keep the combined output and exit status. wrestoolListing turns
 * wrestool's listing into tab-separated type, name, language and size lines, so that once sorted
 * it can be compared line for line with our own resourceListing text. Each test skips itself when
 * a program it needs is not installed. Our written library is read by objdump and wrestool, and a
 * library built by windres and ld is read back with ResourceLibrary.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/image/image_codec.h"
#include "platform/raster/bitmap.h"
#include "platform/resources/little_endian.h"
#include "platform/resources/resource_library.h"
#include "platform/resources/resource_library_writer.h"
#include "platform/resources/string_table.h"
#include "tools/pack/language_table.h"
#include "tools/pack/module_listing.h"

// Our PE files against other tools: what we write must be read by binutils
// and icoutils, and what a resource compiler and linker write must be read by us.
namespace pack_tool {
namespace {

// The shell's command -v exits 0 only when the name resolves to something runnable. Its output is
// thrown away so nothing reaches the test log.
bool haveTool(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// status stays -1 when popen fails, so any test that compares it with 0 fails instead of passing
// on a command that never ran.
struct CommandResult {
    int status = -1;
    std::string output;
};

// Runs a command line built only from our own temporary paths.
CommandResult run(const std::string& command) {
    CommandResult result;
    // Appending 2>&1 folds stderr into the pipe, so a tool's error text appears in the assertion
    // messages that print output.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    std::size_t count = 0;
    // Reads until fread returns 0, at end of stream or on error. Short reads of fewer than 4096
    // bytes are appended as they arrive.
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.output.append(buffer, count);
    }
    // pclose gives the wait status, not the bare exit code. The tests only compare it with 0,
    // which means a normal exit with code 0.
    result.status = ::pclose(pipe);
    return result;
}

// Single quotes keep a folder path with spaces, such as one holding a test name, as one shell
// word.
std::string quoted(const std::filesystem::path& path) {
    std::string text(1, '\'');
    text += path.string();
    text += '\'';
    return text;
}

// wrestool -l lines in the form of our own listing: type, id, language, size.
std::string wrestoolListing(const std::filesystem::path& file) {
    const CommandResult listed = run("wrestool -l " + quoted(file));
    EXPECT_EQ(listed.status, 0) << listed.output;
    // Static, so the pattern is built once across calls. The quotes around type and name are
    // optional in the pattern, so quoted and bare values both match. Groups 1 to 4 take type,
    // name, language and size; a line ending "--type=3 --name=1 --language=0 [offset=... size=40]"
    // becomes "3\t1\t0\t40".
    static const std::regex line(
        R"(--type='?([^' ]+)'? --name='?([^' ]+)'? --language=([0-9]+) \[.*size=([0-9]+)\])");
    std::string out;
    std::istringstream lines(listed.output);
    std::string text;
    // Any line the pattern doesn't find, such as a header or a blank line, is dropped from the
    // listing.
    while (std::getline(lines, text)) {
        std::smatch match;
        if (std::regex_search(text, match, line)) {
            out += match[1].str() + "\t" + match[2].str() + "\t" + match[3].str() + "\t" +
                   match[4].str() + "\n";
        }
    }
    return out;
}

// Sorting lets two listings compare equal whatever order each tool walks the resource directory
// in. Every line, the last included, comes out ending in a newline.
std::string sorted(const std::string& lines) {
    std::vector<std::string> all;
    std::istringstream in(lines);
    std::string line;
    while (std::getline(in, line)) {
        all.push_back(line);
    }
    std::sort(all.begin(), all.end());
    std::string out;
    for (const auto& entry : all) {
        out += entry + "\n";
    }
    return out;
}

class CrossCheck : public ::testing::Test {
protected:
    // The folder name joins the process id and the test name, so parallel runs and different tests
    // in this binary get separate folders. A folder left by an earlier crashed run with the same
    // name is removed first.
    void SetUp() override {
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("cross-check-" + std::to_string(::getpid()) + "-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

// The temporary ofstream is closed at the end of the statement, so the file is complete on disk
// before any tool reads it.
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Adds three resources to one language module: a named BINARY type with id 50, a named Photo type
// with id 7, and an RCDATA entry named COVER. The directory thus holds named types, a named entry
// and numeric ids side by side.
std::filesystem::path writeOurLibrary(const std::filesystem::path& folder) {
    LanguageTable table = parseLanguageTable(
        "language 040C\n101 = Nouvelle partie\n111 = \xC3\x80 propos\n"
        "300 = Niveau r\xC3\xA9ussi !\nmenu 102 2 = OK\nmenu 102 40001 = Site web\n");
    auto resources = languageModuleResources(table);
    resources.push_back(
        {platform::ResourceType::named(u"BINARY"), {50, {}}, 0x0409, {3, 0, 64, 1}});
    resources.push_back({platform::ResourceType::named(u"Photo"), {7, {}}, 0x0409, {1, 2, 3}});
    resources.push_back(
        {platform::ResourceType::of(platform::resource_type::kRcData), {0, u"COVER"}, 0, {9}});
    const auto image = platform::writeResourceLibrary(resources);
    EXPECT_TRUE(image);
    const auto path = folder / "ours.dll";
    writeBytes(path, *image);
    return path;
}

// objdump -p prints the file format and the resource directory. The checks want the 64-bit PE
// format, the BINARY type and COVER names, and no warning anywhere in the output.
TEST_F(CrossCheck, BinutilsReadsOurLibrary) {
    if (!haveTool("x86_64-w64-mingw32-objdump")) {
        GTEST_SKIP() << "x86_64-w64-mingw32-objdump is not installed";
    }
    const auto path = writeOurLibrary(folder_);
    const CommandResult dumped = run("x86_64-w64-mingw32-objdump -p " + quoted(path));
    ASSERT_EQ(dumped.status, 0) << dumped.output;
    EXPECT_NE(dumped.output.find("file format pei-x86-64"), std::string::npos) << dumped.output;
    EXPECT_NE(dumped.output.find("(PE32+)"), std::string::npos);
    EXPECT_NE(dumped.output.find("Resource Directory [.rsrc]"), std::string::npos);
    EXPECT_NE(dumped.output.find("BINARY"), std::string::npos);
    EXPECT_NE(dumped.output.find("COVER"), std::string::npos);
    EXPECT_EQ(dumped.output.find("warning"), std::string::npos) << dumped.output;
}

TEST_F(CrossCheck, IcoutilsListsWhatWeList) {
    if (!haveTool("wrestool")) {
        GTEST_SKIP() << "wrestool is not installed";
    }
    const auto path = writeOurLibrary(folder_);
    const auto module = platform::ResourceLibrary::open(path);
    ASSERT_NE(module, nullptr);
    // resourceListing gives the same type, id, language and size fields that wrestoolListing
    // extracts, so after sorting both the set of entries and each size must agree.
    const std::string ours = resourceListing(*module);
    EXPECT_EQ(module->resources().size(), 6u);  // 2 string blocks, the menu and the 3 above
    EXPECT_EQ(sorted(wrestoolListing(path)), sorted(ours));
}

// A 2 × 2 24-bit BMP file: red, green / blue, white (top row first).
std::vector<std::uint8_t> smallBmpFile() {
    namespace le = platform::little_endian;
    // 54 bytes hold the 14-byte file header plus the 40-byte info header. Pixel data follows
    // straight after, hence offset 54 written at byte 10 and header size 40 at byte 14.
    std::vector<std::uint8_t> file(54, 0);
    file[0] = 'B';
    file[1] = 'M';
    le::put32(file, 10, 54);
    le::put32(file, 14, 40);
    le::put32(file, 18, 2);
    le::put32(file, 22, 2);
    le::put16(file, 26, 1);
    le::put16(file, 28, 24);
    // Rows are stored bottom row first, each pixel as blue, green, red. Each row is padded to a
    // multiple of 4 bytes: 2 pixels × 3 bytes = 6, plus 2 zero bytes, makes 8 per row.
    const std::uint8_t rows[] = {255, 0, 0,   255, 255, 255, 0, 0,   // bottom: blue, white
                                 0,   0, 255, 0,   255, 0,   0, 0};  // top: red, green
    file.insert(file.end(), std::begin(rows), std::end(rows));
    // The file size is written last, once the pixels are appended: 54 + 16 = 70.
    le::put32(file, 2, static_cast<std::uint32_t>(file.size()));
    return file;
}

TEST_F(CrossCheck, WeReadALibraryMadeByWindresAndLd) {
    if (!haveTool("x86_64-w64-mingw32-windres") || !haveTool("x86_64-w64-mingw32-ld") ||
        !haveTool("cpp")) {
        GTEST_SKIP() << "the mingw-w64 resource compiler or linker is not installed";
    }
    writeBytes(folder_ / "picture.bmp", smallBmpFile());
    // The script mixes a string table, user types with a numeric and a named id, RCDATA entries
    // and a bitmap from a file. The \\t puts a tab escape into the script for the compiler to
    // read.
    std::ofstream(folder_ / "library.rc") << "STRINGTABLE\nBEGIN\n"
                                             "  101 \"New game\"\n"
                                             "  111 \"About\\tTandrel\"\n"
                                             "  300 \"Level cleared!\"\n"
                                             "END\n"
                                             "50 BINARY { 0x0003, 0x00F0, 0x0140 }\n"
                                             "7 RCDATA { \"raw\" }\n"
                                             "Cover RCDATA { \"named\" }\n"
                                             "5 Photo { \"numbered\" }\n"
                                             "120 BITMAP \"picture.bmp\"\n";
    // The 111 entry expects a backslash and a t where the script has its tab escape. The
    // comparison holds only if stringListing writes a tab in that escaped form.
    const std::string expectedStrings =
        "101\tNew game\n111\tAbout\\tTandrel\n300\tLevel cleared!\n";
    const auto object = folder_ / "library.o";
    const auto library = folder_ / "library.dll";
    // windres runs from inside the folder, so the relative picture.bmp in the script is found. -P
    // stops cpp from writing line markers into the preprocessed script.
    const CommandResult compiled =
        run("cd " + quoted(folder_) +
            " && x86_64-w64-mingw32-windres --preprocessor=cpp --preprocessor-arg=-P -O coff -o " +
            quoted(object) + " library.rc");
    ASSERT_EQ(compiled.status, 0) << compiled.output;
    // The DLL is linked with entry point 0, as the object holds only resources.
    const CommandResult linked =
        run("x86_64-w64-mingw32-ld --dll --entry=0 -o " + quoted(library) + " " + quoted(object));
    ASSERT_EQ(linked.status, 0) << linked.output;

    const auto module = platform::ResourceLibrary::open(library);
    ASSERT_NE(module, nullptr);
    // The compiler stores strings without their terminating 0.
    EXPECT_EQ(stringListing(*module), expectedStrings);
    // The type is looked up as "binary" while the script says BINARY, and as PHOTO for Photo
    // below. find must therefore match named types regardless of case.
    const auto header = module->find(platform::ResourceType::named(u"binary"), 50);
    ASSERT_TRUE(header);
    // The three 16-bit words come out little-endian: 0x0003 gives 3,0; 0x00F0 gives 0xF0,0; 0x0140
    // gives 0x40,1.
    EXPECT_EQ(std::vector<std::uint8_t>(header->begin(), header->end()),
              (std::vector<std::uint8_t>{3, 0, 0xF0, 0, 0x40, 1}));
    EXPECT_TRUE(module->find(platform::ResourceType::named(u"PHOTO"), 5));
    const auto picture = platform::loadImageResource(*module, 120);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->bitsPerPixel(), 24);
    // Top-left must be red and bottom-right white, so the loader has to undo the bottom-first row
    // order. The values read as alpha, red, green, blue, with full alpha.
    EXPECT_EQ(picture->pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(picture->pixel(1, 1), 0xFFFFFFFFu);
    // The wrestool comparison runs only when wrestool is installed, so the rest of this test still
    // runs without it.
    if (haveTool("wrestool")) {
        EXPECT_EQ(sorted(wrestoolListing(library)), sorted(resourceListing(*module)));
    }
}

}  // namespace
}  // namespace pack_tool
