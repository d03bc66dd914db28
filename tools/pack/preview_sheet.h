#pragma once

#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "tools/pack/colour_vision.h"
#include "tools/pack/picture_files.h"

namespace pack_tool {

// A level as a reviewer looks at it: its pictures, a title and the kind of
// edit behind each difference (empty where the pack does not say).
struct ReviewedLevel {
    std::string title;
    LevelImages images;
    std::vector<std::string> kinds;
};

// The size of each copy in a game window of that size: the play screen
// stacks the two copies with a band of at least 10 pixels between them and
// fits them to the window's width or height, keeping the picture's aspect.
[[nodiscard]] cv::Size shownCopySize(const cv::Size& window, const cv::Size& picture);

// Both copies as a player sees them in a window of that size, side by side:
// the photo with the differences outlined and numbered on the left, the
// photo with every difference pasted on the right; one row per vision.
[[nodiscard]] cv::Mat copiesSheet(const ReviewedLevel& level, const cv::Size& window,
                                  const std::vector<Vision>& visions);

// Every difference close up: before and after at play size (the copies as
// a window of that size shows them) in each vision, beside the same
// magnified `magnify` times in picture pixels. `perPage` differences a page.
[[nodiscard]] std::vector<cv::Mat> closeUpPages(const ReviewedLevel& level, const cv::Size& window,
                                                int magnify, std::size_t perPage);

}  // namespace pack_tool
