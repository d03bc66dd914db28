/*
 * Checks that findRepeatedCopies, which reports pairs of differences pasting the same piece of the
 * picture, gives the same pairs on a picture wider than play size as a search at full size does.
 * LargeMeadow doubles StonyMeadow, stamped pastes a disc around a stone elsewhere with a colour
 * shift, and each StampCase says whether its two stamps count as a repeat.
 */
#include "tools/pack/repeated_copies.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "tests/tools/stony_meadow.h"
#include "tools/pack/widened_rect.h"

namespace pack_tool {
namespace {

using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;

// The stony meadow photographed at twice play size, so that the search
// starts at play size and confirms at full size.
struct LargeMeadow {
    StonyMeadow small;
    cv::Mat picture;
    // Doubles the meadow to 960x620 with bilinear interpolation.
    LargeMeadow() { cv::resize(small.picture, picture, {}, 2.0, 2.0, cv::INTER_LINEAR); }

    [[nodiscard]] cv::Rect stone(std::size_t k) const {
        const cv::Rect& at = small.stones[k];
        // Scales the stone's bounds by 2 to match the doubled picture.
        return {2 * at.x, 2 * at.y, 2 * at.width, 2 * at.height};
    }
};

// A piece of the picture (a disc around `from`'s centre) pasted over the
// ground at `to`, its colours shifted by `shift`.
PatchedDifference stamped(const cv::Mat& picture, const cv::Rect& from, cv::Point to,
                          const cv::Scalar& shift) {
    const cv::Rect source = widened(from, 8);
    const cv::Rect rect(to, source.size());
    cv::Mat mask = cv::Mat::zeros(source.size(), CV_8U);
    // Disc radius is half the stone's width plus 4, inside the source widened by 8.
    cv::circle(mask, {source.width / 2, source.height / 2}, from.width / 2 + 4, cv::Scalar(255),
               cv::FILLED);
    cv::Mat patch = picture(rect).clone();
    // The shift is added with saturation; a zero Scalar keeps the stone's colours.
    cv::Mat piece = picture(source) + shift;
    piece.copyTo(patch, mask);
    return {rect, patch};
}

struct StampCase {
    const char* name;
    std::size_t firstStone;
    std::size_t secondStone;
    cv::Scalar secondShift;
    bool repeated;
};

const StampCase kStampCases[] = {
    {"the same stone twice", 1, 1, {}, true},
    {"the same stone twice, the second made to fit greener ground", 1, 1, {0, 25, -10}, true},
    {"two different stones", 1, 3, {}, false},
};

class RepeatedCopiesAbovePlaySize : public testing::TestWithParam<StampCase> {};

TEST_P(RepeatedCopiesAbovePlaySize, FindsWhatAFullSizeSearchFinds) {
    const StampCase& stampCase = GetParam();
    const LargeMeadow meadow;
    const std::vector<PatchedDifference> differences = {
        stamped(meadow.picture, meadow.stone(stampCase.firstStone), {300, 260}, {}),
        stamped(meadow.picture, meadow.stone(stampCase.secondStone), {480, 260},
                stampCase.secondShift)};
    const QualityLimits limits;
    // The picture must be wider than play size so the search starts below full size.
    ASSERT_GT(meadow.picture.cols, limits.playWidth);
    const Pairs found = findRepeatedCopies(meadow.picture, differences, limits);
    EXPECT_EQ(found, (stampCase.repeated ? Pairs{{0, 1}} : Pairs{})) << stampCase.name;

    QualityLimits fullSize = limits;
    // Setting playWidth to the picture's width makes the search run at full size only.
    fullSize.playWidth = meadow.picture.cols;
    EXPECT_EQ(found, findRepeatedCopies(meadow.picture, differences, fullSize)) << stampCase.name;
}

INSTANTIATE_TEST_SUITE_P(Stamps, RepeatedCopiesAbovePlaySize, testing::ValuesIn(kStampCases));

}  // namespace
}  // namespace pack_tool
