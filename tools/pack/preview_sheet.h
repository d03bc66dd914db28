#pragma once

#include <cstdint>
#include <opencv2/core.hpp>
#include <random>
#include <string>
#include <vector>

#include "tools/pack/picture_files.h"

namespace pack_tool {

// One play of a level as the game composes it: five of the differences,
// each pasted on one of the two copies at random.
struct ComposedPlay {
    cv::Mat copies[2];
    std::vector<int> shown;  // the differences in play
    std::vector<int> sides;  // the copy each one is pasted on
};

[[nodiscard]] ComposedPlay composePlay(const LevelImages& level, std::mt19937& random);

// The two copies of one play side by side, scaled, with every difference in
// play outlined on both (solid where the patch is, thin on the other copy).
[[nodiscard]] cv::Mat playPreview(const LevelImages& level, const std::string& title, double scale,
                                  std::mt19937& random);

// Every difference of a level, before and after, enlarged with some
// surroundings: the close view a reviewer needs to judge seams and smears.
[[nodiscard]] cv::Mat differenceCloseUps(const LevelImages& level, const std::string& title,
                                         const std::vector<std::string>& kinds);

// Stacks rows of possibly different widths on a dark background.
[[nodiscard]] cv::Mat stackRows(const std::vector<cv::Mat>& rows);

}  // namespace pack_tool
