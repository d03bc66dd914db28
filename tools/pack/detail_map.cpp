#include "tools/pack/detail_map.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "tools/pack/gradient_magnitude.h"

namespace pack_tool {

cv::Mat detailMap(const cv::Mat& picture) {
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    grey.convertTo(grey, CV_32F, 1.0 / 255.0);
    cv::Mat energy;
    cv::GaussianBlur(gradientMagnitude(grey), energy, {0, 0}, 6.0);

    // Normalise by a high percentile rather than the maximum, so that one
    // very sharp spot does not make the rest of the picture look flat.
    std::vector<float> values(energy.begin<float>(), energy.end<float>());
    const auto percentile = values.begin() + static_cast<std::ptrdiff_t>(values.size() * 95 / 100);
    std::nth_element(values.begin(), percentile, values.end());
    const float scale = std::max(*percentile, 1e-6f);
    cv::Mat detail = energy / scale;
    cv::min(detail, 1.0, detail);
    return detail;
}

}  // namespace pack_tool
