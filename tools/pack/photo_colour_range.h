#pragma once

#include <array>
#include <opencv2/core.hpp>

namespace pack_tool {

// The colours a photograph holds: for each lightness band and hue sector
// (CIELAB), the most chroma the photo shows there, and the lightest and
// darkest it gets. A recoloured object that stays inside looks like
// something the scene could hold; one beyond it glows (neon pink or teal on
// a pizza, a luminous patch in dark undergrowth).
class PhotoColourRange {
public:
    static constexpr int kBands = 10;    // lightness 0-10, 10-20, ... 90-100
    static constexpr int kSectors = 24;  // hue in steps of 15 degrees

    // The range is read from the photo at the width a player sees it,
    // `shownWidth` pixels (a photo no wider is read whole): a colour the
    // scene holds is held by its pixels there as well.
    PhotoColourRange(const cv::Mat& photo, int shownWidth);

    // Whether a colour (L*, a*, b*) lies inside, with `margin` of chroma and
    // lightness to spare.
    [[nodiscard]] bool holds(const cv::Vec3f& lab, double margin) const;

private:
    std::array<std::array<float, kSectors>, kBands> mostChroma_{};
    float darkest_ = 0.0f;
    float lightest_ = 100.0f;
};

// The share of `after`'s changed pixels (where it differs visibly from the
// picture before it) whose colour the range does not hold. `after` is 8-bit
// BGR; `deltaE` is its CIEDE2000 difference from the picture before, which
// the caller has already measured.
[[nodiscard]] double shareBeyondRange(const PhotoColourRange& range, const cv::Mat& deltaE,
                                      const cv::Mat& after, double margin);

}  // namespace pack_tool
