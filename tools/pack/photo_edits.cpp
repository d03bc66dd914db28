#include "tools/pack/photo_edits.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "tools/pack/object_mask.h"
#include "tools/pack/widened_rect.h"

namespace pack_tool {
namespace {

double uniform(std::mt19937& random, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

// Above this the outline of a cloned piece would show (see outlineMismatch).
constexpr double kWorstOutlineMismatch = 130.0;
// A cloned object lands on ground it did not grow on; its outline must fit
// more closely than a fill's, or it shows as a cut-out.
constexpr double kWorstAddedOutline = 100.0;
// Places tried as the source of a fill, and the weight of a difference in
// grain (standard deviation of grey, 0 to 255) against the outline's fit.
constexpr int kFillSourcesTried = 120;
constexpr double kGrainWeight = 3.0;
// Mean Lab chroma below which an object counts as grey.
constexpr double kLeastChroma = 20.0;
// Lab hue angles (radians) of yellow-green to green leaves and grass.
constexpr std::pair<double, double> kFoliageHues{1.4, 2.6};
// Objects flatter than this are blur or sky: editing them looks like a stain.
constexpr double kLeastObjectDetail = 0.3;

bool coinFlip(std::mt19937& random) {
    return std::uniform_int_distribution<int>(0, 1)(random) == 1;
}

cv::Mat ellipseElement(int radius) {
    return cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * radius + 1, 2 * radius + 1});
}

// The part of a picture-sized mask that can hold set pixels once the mask is
// grown by `pixels`. Masks are picture-sized but their objects small, so
// morphology runs on this part only: outside it the result is zero anyway.
cv::Rect reachOf(const cv::Mat& mask, int pixels) {
    const cv::Rect bounds = cv::boundingRect(mask);
    if (bounds.empty()) {
        return {};
    }
    return widened(bounds, pixels + 1) & cv::Rect(0, 0, mask.cols, mask.rows);
}

cv::Mat grown(const cv::Mat& mask, int pixels) {
    cv::Mat result = cv::Mat::zeros(mask.size(), CV_8U);
    const cv::Rect part = reachOf(mask, pixels);
    if (!part.empty()) {
        cv::Mat grownPart = result(part);
        cv::dilate(mask(part), grownPart, ellipseElement(pixels));
    }
    return result;
}

bool insidePicture(const cv::Mat& picture, const cv::Rect& rect, int margin) {
    return rect.x >= margin && rect.y >= margin && rect.x + rect.width <= picture.cols - margin &&
           rect.y + rect.height <= picture.rows - margin;
}

// Up to `count` points of the mask, evenly spread.
std::vector<cv::Point> samplePoints(const cv::Mat& mask, std::size_t count);

double colourDistance(const cv::Vec3b& a, const cv::Vec3b& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// How badly the copied pixels would meet the picture along the mask's
// outline (channel differences summed, 0 to 765, nearly the worst along it), where
// source(p + offset) lands on picture(p). The soft edge hides small
// mismatches; large ones turn into smears and visible outlines. The caller
// passes the mask's bounds, which it knows: finding them means scanning the
// whole picture, and this runs for every place a copy might come from.
double outlineMismatch(const cv::Mat& picture, const cv::Mat& source, const cv::Mat& mask,
                       const cv::Rect& maskBounds, const cv::Point& offset) {
    constexpr int kReach = 4;
    const cv::Rect part = widened(maskBounds, kReach) & cv::Rect(0, 0, mask.cols, mask.rows);
    if (maskBounds.empty() || part.empty()) {
        return 765.0;
    }
    cv::Mat inner;
    cv::erode(mask(part), inner, ellipseElement(2));
    cv::Mat outer;
    cv::dilate(mask(part), outer, ellipseElement(3));
    const cv::Mat ringPart = outer & ~inner;
    const cv::Rect ringBounds = cv::boundingRect(ringPart);
    if (ringBounds.empty()) {
        return 765.0;
    }
    const cv::Rect bounds = ringBounds + part.tl();
    const cv::Rect view = widened(bounds, 6);
    if (!insidePicture(picture, view, 0) || !insidePicture(source, view + offset, 0)) {
        return 765.0;
    }
    cv::Mat ring = cv::Mat::zeros(view.size(), CV_8U);
    const cv::Rect overlap = view & part;
    ringPart(overlap - part.tl()).copyTo(ring(overlap - view.tl()));
    // Compared slightly blurred: fine texture never lines up exactly, and
    // the blend hides that; what shows is shading and structure that break.
    cv::Mat here;
    cv::Mat there;
    cv::GaussianBlur(picture(view), here, {0, 0}, 2.0);
    cv::GaussianBlur(source(view + offset), there, {0, 0}, 2.0);
    const auto points = samplePoints(ring, 240);
    if (points.empty()) {
        return 765.0;
    }
    std::vector<double> distances;
    for (const auto& point : points) {
        distances.push_back(colourDistance(here.at<cv::Vec3b>(point), there.at<cv::Vec3b>(point)));
    }
    // Nearly the worst place, not the mean: a rim or an edge broken at one place
    // shows however well the rest of the outline fits.
    const auto rank = distances.begin() + static_cast<std::ptrdiff_t>(distances.size() * 97 / 100);
    std::nth_element(distances.begin(), rank, distances.end());
    return *rank;
}

// Copied pixels fade in over this many pixels inside the outline, so the
// piece has no hard edge.
constexpr double kFeather = 4.0;
// The largest colour shift (per channel, 0 to 255) that makes a copied piece
// meet its new surroundings; a larger mismatch is no longer the same ground.
constexpr float kLargestShift = 40.0f;

// Copies the masked part of `source`, taken `offset` away, over the picture
// with a soft edge; none when the outline fits too badly. The copied colours
// are first shifted by a smooth field that removes the mismatch along the
// outline (the mismatch there, spread inwards by a wide blur), so shading
// meets without the colour bleeding a gradient-domain blend shows when the
// two sides differ in structure.
std::optional<cv::Mat> blendFrom(const cv::Mat& picture, const cv::Mat& source, const cv::Mat& mask,
                                 const cv::Point& offset,
                                 double worstMismatch = kWorstOutlineMismatch) {
    const cv::Rect bounds = cv::boundingRect(mask);
    if (outlineMismatch(picture, source, mask, bounds, offset) > worstMismatch) {
        return std::nullopt;
    }
    const cv::Rect view = widened(bounds, 8);
    if (bounds.empty() || !insidePicture(picture, view, 0) ||
        !insidePicture(source, view + offset, 0)) {
        return std::nullopt;
    }
    cv::Mat here;
    cv::Mat there;
    picture(view).convertTo(here, CV_32FC3);
    source(view + offset).convertTo(there, CV_32FC3);
    const cv::Mat inside = mask(view);

    // Measured just outside the outline: the copy must meet what stays, not
    // the rim of what it covers. Places that differ by more than any shift
    // may correct are left out too: they are a piece of the object the mask
    // missed, and spreading them inwards would paint its ghost over the copy.
    const cv::Mat mismatch = here - there;
    cv::Mat meanMismatch;
    cv::transform(cv::abs(mismatch), meanMismatch, cv::Matx13f(1.0f / 3, 1.0f / 3, 1.0f / 3));
    const cv::Mat band = (grown(inside, 3) & ~inside) & (meanMismatch <= kLargestShift);
    cv::Mat weight;
    band.convertTo(weight, CV_32F, 1.0 / 255.0);
    std::vector<cv::Mat> channels;
    cv::split(mismatch, channels);
    const double sigma = std::max(bounds.width, bounds.height) / 4.0 + 2.0;
    cv::Mat spreadWeight;
    cv::GaussianBlur(weight, spreadWeight, {0, 0}, sigma);
    cv::max(spreadWeight, 1e-4, spreadWeight);
    for (auto& channel : channels) {
        cv::GaussianBlur(channel.mul(weight), channel, {0, 0}, sigma);
        channel /= spreadWeight;
        cv::min(cv::max(channel, -kLargestShift), kLargestShift, channel);
    }
    cv::Mat shift;
    cv::merge(channels, shift);

    cv::Mat distance;
    cv::distanceTransform(inside, distance, cv::DIST_L2, 3);
    cv::Mat alpha = cv::min(distance / kFeather, 1.0);
    cv::Mat alpha3;
    cv::merge(std::vector<cv::Mat>{alpha, alpha, alpha}, alpha3);
    const cv::Mat blended = here + alpha3.mul(there + shift - here);
    cv::Mat result = picture.clone();
    blended.convertTo(result(view), CV_8UC3);
    return result;
}

std::optional<cv::Mat> blendInPlace(const cv::Mat& picture, const cv::Mat& source,
                                    const cv::Mat& mask) {
    return blendFrom(picture, source, mask, {0, 0});
}

double meanDetail(const EditInput& input, const cv::Mat& mask) {
    return cv::mean(input.detail, mask)[0];
}

// Up to `count` points of the mask, evenly spread.
std::vector<cv::Point> samplePoints(const cv::Mat& mask, std::size_t count) {
    std::vector<cv::Point> points;
    cv::findNonZero(mask, points);
    if (points.size() <= count) {
        return points;
    }
    std::vector<cv::Point> sampled;
    const double step = static_cast<double>(points.size()) / static_cast<double>(count);
    for (std::size_t i = 0; i < count; ++i) {
        sampled.push_back(points[static_cast<std::size_t>(i * step)]);
    }
    return sampled;
}

// The offset from which to copy over the masked pixels: the surroundings of
// the copied piece must look like the surroundings of the mask (so it fits)
// and the piece must be no busier than those surroundings (so it is
// background, not another object). None when nothing fits well enough.
std::optional<cv::Point> findFillSource(const EditInput& input, const cv::Mat& mask,
                                        double maximumCost) {
    const cv::Rect bounds = cv::boundingRect(mask);
    const cv::Mat ring = grown(mask, 6) & ~mask;
    const auto ringPoints = samplePoints(ring, 160);
    const auto innerPoints = samplePoints(mask, 160);
    double ringDetail = 0.0;
    for (const auto& point : ringPoints) {
        ringDetail += input.detail.at<float>(point);
    }
    ringDetail /= static_cast<double>(std::max<std::size_t>(ringPoints.size(), 1));
    cv::Mat grey;
    cv::cvtColor(input.picture, grey, cv::COLOR_BGR2GRAY);
    cv::Scalar ringMean;
    cv::Scalar ringSpread;
    cv::meanStdDev(grey, ringMean, ringSpread, ring);

    std::optional<cv::Point> best;
    double bestCost = maximumCost;
    const double reach = std::max(bounds.width, bounds.height);
    for (int attempt = 0; attempt < kFillSourcesTried; ++attempt) {
        const double angle = uniform(input.random, 0.0, 2.0 * std::numbers::pi);
        const double distance = reach * uniform(input.random, 1.0, 2.2);
        const cv::Point offset(static_cast<int>(std::lround(distance * std::cos(angle))),
                               static_cast<int>(std::lround(distance * std::sin(angle))));
        const cv::Rect source = bounds + offset;
        if (!insidePicture(input.picture, widened(source, 8), 0) || !(source & bounds).empty()) {
            continue;
        }
        double cost = outlineMismatch(input.picture, input.picture, mask, bounds, offset);
        double innerDetail = 0.0;
        for (const auto& point : innerPoints) {
            innerDetail += input.detail.at<float>(point + offset);
        }
        innerDetail /= static_cast<double>(std::max<std::size_t>(innerPoints.size(), 1));
        cost += 60.0 * std::max(0.0, innerDetail - ringDetail);
        // The copied ground must be as grainy as the ground around the hole,
        // or the hole's outline shows as a smoother or rougher silhouette.
        cv::Scalar innerMean;
        cv::Scalar innerSpread;
        cv::meanStdDev(grey(source), innerMean, innerSpread, mask(bounds));
        cost += kGrainWeight * std::abs(innerSpread[0] - ringSpread[0]);
        if (cost < bestCost) {
            bestCost = cost;
            best = offset;
        }
    }
    return best;
}

// A spot this much busier than the ground around it is a thing of its own
// (a stone, a knot, a flower in the grass) even where no outline is found.
constexpr double kBusierSpot = 1.15;
// Ground this wide around a spot is compared with the spot.
constexpr int kSpotRing = 8;

// The ellipse in the middle of `area` when it holds such a spot.
std::optional<cv::Mat> busySpot(const EditInput& input, const cv::Rect& area) {
    const cv::Rect middle(area.x + area.width / 6, area.y + area.height / 6, area.width * 2 / 3,
                          area.height * 2 / 3);
    cv::Mat spot = ellipseMask(input.picture.size(), middle);
    const double inside = meanDetail(input, spot);
    const double around = meanDetail(input, grown(spot, kSpotRing) & ~spot);
    if (inside < kLeastObjectDetail || inside < kBusierSpot * around) {
        return std::nullopt;
    }
    return spot;
}

std::optional<cv::Mat> removeObject(const EditInput& input, const cv::Rect& area) {
    auto object = objectMask(input.picture, input.segments, area);
    if (object && meanDetail(input, *object) < kLeastObjectDetail) {
        object.reset();
    }
    if (!object) {
        object = busySpot(input, area);
    }
    if (!object) {
        return std::nullopt;
    }
    // Cover a little more than the outline, so no rim of the object stays
    // where the copied ground fades in.
    const cv::Mat cover = grown(*object, 2 + static_cast<int>(kFeather));
    const auto offset = findFillSource(input, cover, kWorstOutlineMismatch);
    if (!offset) {
        return std::nullopt;
    }
    return blendFrom(input.picture, input.picture, cover, *offset);
}

// Copies an object from elsewhere in the photo onto ground like its own:
// the ground around the copy must look like the ground the object stands
// on, so the copy's outline blends in.
std::optional<cv::Mat> addObject(const EditInput& input, const cv::Rect& area) {
    const auto object = objectMask(input.picture, input.segments, area);
    if (!object || meanDetail(input, *object) < kLeastObjectDetail) {
        return std::nullopt;
    }
    const cv::Mat piece = grown(*object, 2 + static_cast<int>(kFeather));
    const cv::Rect bounds = cv::boundingRect(piece);
    const double reach = std::max(bounds.width, bounds.height);

    // The piece lands `offset` away from where it stands; blendFrom reads
    // the source `-offset` away from where it writes.
    std::optional<cv::Point> best;
    double bestCost = kWorstAddedOutline;
    for (int attempt = 0; attempt < 40; ++attempt) {
        const double angle = uniform(input.random, 0.0, 2.0 * std::numbers::pi);
        const double distance = reach * uniform(input.random, 1.3, 4.0);
        const cv::Point offset(static_cast<int>(std::lround(distance * std::cos(angle))),
                               static_cast<int>(std::lround(distance * std::sin(angle))));
        if (!insidePicture(input.picture, bounds + offset, 16)) {
            continue;
        }
        cv::Mat landed = cv::Mat::zeros(piece.size(), CV_8U);
        piece(bounds).copyTo(landed(bounds + offset));
        const double cost =
            outlineMismatch(input.picture, input.picture, landed, bounds + offset, -offset);
        if (cost < bestCost) {
            bestCost = cost;
            best = offset;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    cv::Mat landed = cv::Mat::zeros(piece.size(), CV_8U);
    piece(bounds).copyTo(landed(bounds + *best));
    return blendFrom(input.picture, input.picture, landed, -*best, kWorstAddedOutline);
}

std::optional<cv::Mat> recolourObject(const EditInput& input, const cv::Rect& area) {
    const auto object =
        objectMask(input.picture, input.segments, area, ObjectSource::WholeSegments);
    if (!object || meanDetail(input, *object) < kLeastObjectDetail ||
        !hasPlainInside(input.picture, *object)) {
        return std::nullopt;
    }
    const cv::Rect bounds = cv::boundingRect(grown(*object, 4));
    cv::Mat scaled;
    input.picture(bounds).convertTo(scaled, CV_32FC3, 1.0 / 255.0);
    cv::Mat lab;
    cv::cvtColor(scaled, lab, cv::COLOR_BGR2Lab);

    // Turn the hue well round and change the lightness too, so the change
    // shows to players who cannot tell those two hues apart. A dull object
    // has no hue to turn: changing only its lightness makes a stain.
    const cv::Scalar mean = cv::mean(lab, (*object)(bounds));
    const double chroma = std::hypot(mean[1], mean[2]);
    if (chroma < kLeastChroma) {
        return std::nullopt;
    }
    // Foliage turns towards autumn (yellow, orange, red), never to the cyan
    // or violet no leaf has; other colours turn either way.
    const double hue = std::atan2(mean[2], mean[1]);
    const bool foliage = hue > kFoliageHues.first && hue < kFoliageHues.second;
    const double direction = foliage || coinFlip(input.random) ? -1.0 : 1.0;
    const double turn = direction * uniform(input.random, 0.3, 0.6) * std::numbers::pi;
    const double lightness = (mean[0] > 55.0 ? -1.0 : 1.0) * uniform(input.random, 12.0, 22.0);
    // Turned but hardly strengthened: a turned dull colour stays dull
    // instead of becoming a neon stain.
    const double chromaBoost = uniform(input.random, 0.9, 1.1);
    const float cosine = static_cast<float>(std::cos(turn) * chromaBoost);
    const float sine = static_cast<float>(std::sin(turn) * chromaBoost);
    for (int y = 0; y < lab.rows; ++y) {
        auto* row = lab.ptr<cv::Vec3f>(y);
        for (int x = 0; x < lab.cols; ++x) {
            const float a = row[x][1];
            const float b = row[x][2];
            row[x][0] = std::clamp(row[x][0] + static_cast<float>(lightness), 0.0f, 100.0f);
            row[x][1] = cosine * a - sine * b;
            row[x][2] = sine * a + cosine * b;
        }
    }
    cv::Mat recoloured;
    cv::cvtColor(lab, recoloured, cv::COLOR_Lab2BGR);

    // A slightly soft outline, so the new colour follows the object's edge
    // the way the camera drew it.
    cv::Mat alpha;
    (*object)(bounds).convertTo(alpha, CV_32F, 1.0 / 255.0);
    cv::GaussianBlur(alpha, alpha, {0, 0}, 1.2);
    cv::Mat result = input.picture.clone();
    cv::Mat region = result(bounds);
    for (int y = 0; y < region.rows; ++y) {
        auto* out = region.ptr<cv::Vec3b>(y);
        const auto* in = recoloured.ptr<cv::Vec3f>(y);
        const auto* weight = alpha.ptr<float>(y);
        for (int x = 0; x < region.cols; ++x) {
            for (int c = 0; c < 3; ++c) {
                const float mixed = weight[x] * in[x][c] * 255.0f + (1.0f - weight[x]) * out[x][c];
                out[x][c] = cv::saturate_cast<uchar>(mixed);
            }
        }
    }
    return result;
}

// Mirrors an object left to right about its own centre. The mask covers
// both the old and the new outline, so nothing of the old one stays.
std::optional<cv::Mat> mirrorObject(const EditInput& input, const cv::Rect& area) {
    const auto object = objectMask(input.picture, input.segments, area);
    if (!object || meanDetail(input, *object) < kLeastObjectDetail) {
        return std::nullopt;
    }
    const cv::Rect bounds = cv::boundingRect(*object);
    const cv::Rect region = widened(bounds, 6);
    if (!insidePicture(input.picture, region, 2)) {
        return std::nullopt;
    }
    cv::Mat source = input.picture.clone();
    cv::flip(input.picture(region), source(region), 1);
    cv::Mat flipped = cv::Mat::zeros(object->size(), CV_8U);
    cv::flip((*object)(region), flipped(region), 1);
    return blendInPlace(input.picture, source, grown(*object | flipped, 4));
}

// Magnifies an object about its centre; the mask is the enlarged outline.
std::optional<cv::Mat> enlargeObject(const EditInput& input, const cv::Rect& area) {
    const auto object = objectMask(input.picture, input.segments, area);
    if (!object || meanDetail(input, *object) < kLeastObjectDetail) {
        return std::nullopt;
    }
    const cv::Rect bounds = cv::boundingRect(*object);
    const cv::Point2f centre(bounds.x + bounds.width / 2.0f, bounds.y + bounds.height / 2.0f);
    const double factor = uniform(input.random, 1.25, 1.4);
    const cv::Mat magnify = cv::getRotationMatrix2D(centre, 0.0, factor);
    cv::Mat outline;
    cv::warpAffine(*object, outline, magnify, object->size(), cv::INTER_NEAREST);
    const cv::Mat mask = grown(outline | *object, 4);
    // Only the pixels the blend reads are magnified: its outline check and
    // its soft edge look a few pixels beyond the mask, never further.
    const cv::Rect maskBounds = cv::boundingRect(mask);
    constexpr int kBlendReach = 16;
    const cv::Rect region =
        widened(maskBounds, kBlendReach) & cv::Rect(0, 0, input.picture.cols, input.picture.rows);
    cv::Mat source = input.picture.clone();
    cv::Mat shifted = magnify.clone();
    shifted.at<double>(0, 2) -= region.x;
    shifted.at<double>(1, 2) -= region.y;
    cv::Mat magnified = source(region);
    cv::warpAffine(input.picture, magnified, shifted, region.size(), cv::INTER_CUBIC,
                   cv::BORDER_REFLECT);
    return blendInPlace(input.picture, source, mask);
}

std::optional<cv::Mat> changeLine(const EditInput& input, const cv::Rect& area) {
    cv::Mat grey;
    cv::cvtColor(input.picture(area), grey, cv::COLOR_BGR2GRAY);
    std::vector<cv::Vec4f> segments;
    cv::createLineSegmentDetector()->detect(grey, segments);

    // The longest segment with an end well inside the area: there is room
    // to draw it on, or to take a piece off it, without leaving the area.
    const double margin = std::min(area.width, area.height) / 4.0;
    double bestLength = 24.0;
    std::optional<std::pair<cv::Point2f, cv::Point2f>> best;  // (far end, moving end)
    for (const auto& segment : segments) {
        const cv::Point2f first(segment[0], segment[1]);
        const cv::Point2f second(segment[2], segment[3]);
        const double length = cv::norm(second - first);
        for (const auto& [from, to] : {std::pair{first, second}, std::pair{second, first}}) {
            const bool inner = to.x >= margin && to.y >= margin && to.x <= area.width - margin &&
                               to.y <= area.height - margin;
            if (inner && length > bestLength) {
                bestLength = length;
                best = std::pair{from, to};
            }
        }
    }
    if (!best) {
        return std::nullopt;
    }
    const cv::Point2f origin(static_cast<float>(area.x), static_cast<float>(area.y));
    const cv::Point2f end = best->second + origin;
    const cv::Point2f direction = (best->second - best->first) * (1.0f / bestLength);
    const float shift = static_cast<float>(std::clamp(bestLength * 0.6, 14.0, margin * 1.5));
    const bool extend = coinFlip(input.random);

    // Extending moves the line's last piece outwards; shortening pulls what
    // lies beyond the end back over it.
    const cv::Point2f move = direction * (extend ? shift : -shift);
    const cv::Mat translation = (cv::Mat_<double>(2, 3) << 1, 0, move.x, 0, 1, move.y);
    cv::Mat source;
    cv::warpAffine(input.picture, source, translation, input.picture.size(), cv::INTER_LINEAR,
                   cv::BORDER_REFLECT);
    const cv::Point2f start = extend ? end - direction * (shift * 0.3f) : end - direction * shift;
    const cv::Point2f stop = extend ? end + direction * shift : end + direction * 3.0f;
    const cv::Point2f centre = (start + stop) * 0.5f;
    const float angle =
        static_cast<float>(std::atan2(direction.y, direction.x) * 180.0 / std::numbers::pi);
    cv::Point2f corners[4];
    cv::RotatedRect(centre, cv::Size2f(static_cast<float>(cv::norm(stop - start)), 14.0f), angle)
        .points(corners);
    std::vector<cv::Point> polygon;
    for (const auto& corner : corners) {
        polygon.emplace_back(static_cast<int>(std::lround(corner.x)),
                             static_cast<int>(std::lround(corner.y)));
    }
    cv::Mat mask = cv::Mat::zeros(input.picture.size(), CV_8U);
    cv::fillConvexPoly(mask, polygon, cv::Scalar(255));
    return blendInPlace(input.picture, source, mask);
}

}  // namespace

std::optional<cv::Mat> applyEdit(EditKind kind, const EditInput& input, const cv::Rect& area) {
    switch (kind) {
        case EditKind::Remove:
            return removeObject(input, area);
        case EditKind::Add:
            return addObject(input, area);
        case EditKind::Recolour:
            return recolourObject(input, area);
        case EditKind::Mirror:
            return mirrorObject(input, area);
        case EditKind::Enlarge:
            return enlargeObject(input, area);
        case EditKind::Line:
            return changeLine(input, area);
    }
    return std::nullopt;
}

}  // namespace pack_tool
