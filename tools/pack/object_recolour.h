#pragma once

#include <opencv2/core.hpp>
#include <optional>
#include <random>
#include <vector>

namespace pack_tool {

// The picture with the masked object in the colour `target` (CIELAB): its
// mean lightness and colour become the target's while its own shading and
// texture stay, so it looks painted or grown that way rather than stained.
// The new colour follows the outline with a slightly soft edge, as the
// camera drew it.
[[nodiscard]] cv::Mat recolouredTo(const cv::Mat& picture, const cv::Mat& object,
                                   const cv::Vec3f& target);

// A colour of the photo's palette the object could take instead of its own:
// clearly lighter or darker (a change of hue alone is lost on colour-blind
// players) and of another colour, not a grey. One of the few best at random;
// none when the palette has no such colour.
[[nodiscard]] std::optional<cv::Vec3f> naturalRecolour(const cv::Mat& picture,
                                                       const cv::Mat& object,
                                                       const std::vector<cv::Vec3f>& palette,
                                                       std::mt19937& random);

}  // namespace pack_tool
