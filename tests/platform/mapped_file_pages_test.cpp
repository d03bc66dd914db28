/*
 * Tests MappedFile::releasePages, using the present bit in /proc/self/pagemap to see which pages
 * are resident. Any page that the given span touches, even in part, leaves memory, and reading it
 * again still gives the file's bytes. Spans that reach outside the mapping, and empty spans,
 * release nothing. The fixture writes eight pages whose bytes differ from page to page, maps them,
 * and reads every byte so that every page is resident before a test starts.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/resources/mapped_file.h"

namespace {

namespace fs = std::filesystem;

// The page size is read at run time, so the offsets below follow the machine's size.
const std::size_t kPage = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));

// Whether the page holding `address` is mapped into this process now, from
// the present bit of its page-table entry.
bool pageIsMapped(const std::uint8_t* address) {
    const int pagemap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    // pagemap holds one 8-byte entry per virtual page. With 4096-byte pages, address 0x10000 is
    // page 16, and its entry is at offset 128.
    const auto index = reinterpret_cast<std::uintptr_t>(address) / kPage;
    std::uint64_t entry = 0;
    const ssize_t got =
        ::pread(pagemap, &entry, sizeof entry, static_cast<off_t>(index * sizeof entry));
    ::close(pagemap);
    // A short read counts as not mapped. Bit 63 is the present bit.
    return got == static_cast<ssize_t>(sizeof entry) && (entry >> 63) != 0;
}

class MappedFilePages : public ::testing::Test {
protected:
    void SetUp() override {
        path = fs::temp_directory_path() /
               ("tandrel-mapped-pages-" + std::to_string(::getpid()) + ".bin");
        for (std::size_t i = 0; i < contents.size(); ++i) {
            // The i / kPage term shifts each page's pattern, so the pages are not identical.
            // Values wrap modulo 256.
            contents[i] = static_cast<std::uint8_t>(i * 7 + i / kPage);
        }
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(contents.data()),
                   static_cast<std::streamsize>(contents.size()));
        file = platform::MappedFile::open(path);
        ASSERT_NE(file, nullptr);
        // Every page read once, so every page is mapped.
        unsigned sum = 0;
        for (const std::uint8_t byte : file->bytes()) {
            sum += byte;
        }
        // Asserting the sum gives the read loop a result that is checked.
        ASSERT_NE(sum, 0U);
    }
    void TearDown() override {
        file.reset();
        fs::remove(path);
    }

    const std::uint8_t* page(std::size_t n) const { return file->bytes().data() + n * kPage; }

    fs::path path;
    std::vector<std::uint8_t> contents = std::vector<std::uint8_t>(8 * kPage);
    std::unique_ptr<platform::MappedFile> file;
};

TEST_F(MappedFilePages, ReleasedPagesLeaveMemoryAndReadBackUnchanged) {
    // From the middle of page 2 to the middle of page 5: pages 2 to 5 go.
    file->releasePages(file->bytes().subspan(2 * kPage + 100, 3 * kPage));
    for (std::size_t n = 0; n < 8; ++n) {
        // The span runs from 2*kPage+100 to 5*kPage+100, so partly covered pages 2 and 5 go as
        // well.
        EXPECT_EQ(pageIsMapped(page(n)), n < 2 || n > 5) << "page " << n;
    }
    // Released pages fault back in from the file with their original bytes.
    EXPECT_TRUE(std::equal(contents.begin(), contents.end(), file->bytes().begin()));
}

TEST_F(MappedFilePages, BytesOutsideTheMappingAreIgnored) {
    const std::vector<std::uint8_t> elsewhere(3 * kPage, 1);
    file->releasePages(elsewhere);
    // This span starts on the last page but runs one page past the mapping, so page 7 stays.
    file->releasePages(std::span<const std::uint8_t>(file->bytes().data() + 7 * kPage, 2 * kPage));
    file->releasePages(file->bytes().subspan(0, 0));
    for (std::size_t n = 0; n < 8; ++n) {
        EXPECT_TRUE(pageIsMapped(page(n))) << "page " << n;
    }
}

}  // namespace
