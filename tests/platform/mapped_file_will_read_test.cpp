/*
 * Checks that MappedFile::willRead brings the asked pages of a mapped file in from the disk before
 * anything reads them. The test writes a file, flushes it and drops it from the page cache, then
 * maps it. It asks for a range and polls mincore until the pages under that range are resident.
 * Last, it compares the mapped bytes with what was written.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/resources/mapped_file.h"

namespace {

namespace fs = std::filesystem;

// mincore reports one entry per page of this size, so the file is built from whole pages of it.
const std::size_t kPage = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
constexpr std::size_t kPages = 64;

// Which of the file's pages are in memory now (read from the disk), whether
// or not this process has touched them.
std::vector<bool> pagesInMemory(std::span<const std::uint8_t> bytes) {
    std::vector<unsigned char> resident(kPages);
    // mincore fills one byte per page, and only the lowest bit says whether that page is resident;
    // resident has kPages entries, so bytes must span exactly the file's kPages pages.
    EXPECT_EQ(::mincore(const_cast<std::uint8_t*>(bytes.data()), bytes.size(), resident.data()), 0);
    std::vector<bool> result;
    for (const unsigned char page : resident) {
        result.push_back((page & 1) != 0);
    }
    return result;
}

TEST(MappedFileWillRead, AskedPagesComeInFromTheDiskBeforeTheyAreRead) {
    const fs::path path =
        fs::temp_directory_path() / ("tandrel-will-read-" + std::to_string(::getpid()) + ".bin");
    std::vector<std::uint8_t> contents(kPages * kPage);
    for (std::size_t i = 0; i < contents.size(); ++i) {
        // Adding i / kPage makes each page's pattern differ from its neighbours', so a page mapped
        // from the wrong offset fails the final comparison.
        contents[i] = static_cast<std::uint8_t>(i * 13 + i / kPage);
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(contents.data()),
               static_cast<std::streamsize>(contents.size()));
    {
        // Written out and dropped from memory, as after a restart.
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(descriptor, 0);
        ::fdatasync(descriptor);
        ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
        ::close(descriptor);
    }
    auto file = platform::MappedFile::open(path);
    ASSERT_NE(file, nullptr);
    const std::vector<bool> before = pagesInMemory(file->bytes());
    // If the drop did not take, a page already in memory would prove nothing about willRead, so
    // the test is skipped rather than passing for no reason.
    if (std::count(before.begin(), before.end(), true) > 0) {
        fs::remove(path);
        GTEST_SKIP() << "this file system keeps the file in memory";
    }

    // From the middle of page 10 to the middle of page 40.
    file->willRead(file->bytes().subspan(10 * kPage + 100, 30 * kPage));
    // The range runs from 10 * kPage + 100 to 40 * kPage + 100, touching pages 10 through 40, 31
    // in all; the read-ahead is not waited on, so the test polls every 5 ms until all 31 are in or
    // 30 seconds pass.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::vector<bool> after;
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        after = pagesInMemory(file->bytes());
    } while (std::count(after.begin() + 10, after.begin() + 41, true) < 31 &&
             std::chrono::steady_clock::now() < deadline);
    for (std::size_t n = 10; n <= 40; ++n) {
        EXPECT_TRUE(after[n]) << "page " << n;
    }
    // Compared only after the residency check, since reading every byte would itself bring all
    // pages in.
    EXPECT_TRUE(std::equal(contents.begin(), contents.end(), file->bytes().begin()));
    // The mapping is released before its file is removed.
    file.reset();
    fs::remove(path);
}

}  // namespace
