#pragma once

#include <opencv2/core.hpp>
#include <vector>

namespace pack_tool {

// The picture cut into regions of one look (graph-based segmentation), at a
// few scales from fine to coarse: one 32-bit label image per scale. Whole
// objects of the sizes the edits use are often one region at one of them,
// where growing a region from a seed leaks through a soft edge.
[[nodiscard]] std::vector<cv::Mat> segmentPicture(const cv::Mat& picture);

}  // namespace pack_tool
