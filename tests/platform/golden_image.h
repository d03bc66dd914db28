#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "png_file.h"

namespace platform::testing {

// How far a rendering may stray from its reference picture: glyph
// rasterisation differs slightly between FreeType versions and hinting
// settings, so a channel may differ by up to maxChannelDifference, and a
// small share of pixels (outlierShare) may differ by more.
struct GoldenTolerance {
    int maxChannelDifference = 48;
    double outlierShare = 0.005;
};

// Compares the bitmap with tests/fixtures/<name>.png. On failure both
// pictures are written to <build>/tests/golden-failures/ for viewing.
// TANDREL_UPDATE_GOLDEN=1 in the environment rewrites the reference instead.
inline void expectMatchesGolden(const Bitmap& actual, const std::string& name,
                                GoldenTolerance tolerance = {}) {
    const std::filesystem::path reference =
        std::filesystem::path(TANDREL_SOURCE_DIR) / "tests" / "fixtures" / (name + ".png");
    const char* update = std::getenv("TANDREL_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        std::filesystem::create_directories(reference.parent_path());
        ASSERT_TRUE(writePng(actual, reference));
        return;
    }
    const auto expected = readPng(reference, actual.bitsPerPixel());
    ASSERT_NE(expected, nullptr) << "missing reference " << reference;
    bool matches = expected->width() == actual.width() && expected->height() == actual.height();
    long long outliers = 0;
    int worst = 0;
    if (matches) {
        for (int y = 0; y < actual.height(); ++y) {
            for (int x = 0; x < actual.width(); ++x) {
                int difference = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    const int a = static_cast<int>((actual.pixel(x, y) >> shift) & 0xFF);
                    const int b = static_cast<int>((expected->pixel(x, y) >> shift) & 0xFF);
                    difference = std::max(difference, std::abs(a - b));
                }
                worst = std::max(worst, difference);
                outliers += difference > tolerance.maxChannelDifference ? 1 : 0;
            }
        }
        const double share =
            static_cast<double>(outliers) / (static_cast<double>(actual.width()) * actual.height());
        matches = share <= tolerance.outlierShare;
    }
    if (!matches) {
        // Names may hold a folder ("play/level-in-play"): make it, or the
        // pictures a failure promises are never written.
        const std::filesystem::path failures =
            std::filesystem::path(TANDREL_PROGRAM_DIR) / "tests" / "golden-failures";
        const std::filesystem::path actualFile = failures / (name + ".actual.png");
        std::filesystem::create_directories(actualFile.parent_path());
        const bool written = writePng(actual, actualFile) &&
                             writePng(*expected, failures / (name + ".expected.png"));
        ADD_FAILURE() << name << ": " << outliers << " pixels differ by more than "
                      << tolerance.maxChannelDifference << " (worst " << worst << "); pictures "
                      << (written ? "in " : "could not be written to ") << actualFile.parent_path();
    }
}

}  // namespace platform::testing
