#pragma once

#include <array>
#include <opencv2/core.hpp>
#include <string_view>

namespace pack_tool {

// The colour vision a difference must be visible to: most players, and the
// two common red-green deficiencies, under which red and green objects of
// one lightness look alike.
enum class Vision { Typical, Deuteranopia, Protanopia };

inline constexpr std::array kVisions = {Vision::Typical, Vision::Deuteranopia, Vision::Protanopia};

[[nodiscard]] std::string_view visionName(Vision vision);

// An 8-bit BGR picture as a viewer with that vision sees it: the
// full-severity dichromat simulation of Machado, Oliveira and Fernandes
// (2009), applied in linear light. Typical vision returns a copy.
[[nodiscard]] cv::Mat simulateVision(const cv::Mat& picture, Vision vision);

}  // namespace pack_tool
