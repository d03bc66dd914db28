#include "tools/pack/object_edits.h"

#include <cmath>
#include <numbers>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "tools/pack/copy_blend.h"
#include "tools/pack/ground_fill.h"
#include "tools/pack/mask_operations.h"
#include "tools/pack/object_recolour.h"
#include "tools/pack/widened_rect.h"

namespace pack_tool {
namespace {

// A copy lands on ground it did not grow on; where the place is chosen for
// it, its outline must fit more closely than a fill's, or it shows as a
// cut-out.
constexpr double kWorstLandingOutline = 100.0;
// Places tried for a copy that has no place given.
constexpr int kLandingsTried = 40;

double worstLanding(const EditInput& input) {
    return kWorstLandingOutline * (input.asked ? kAskedLooseness : 1.0);
}

struct Landing {
    cv::Point offset;
    double mismatch;
};

// How well the object's copy (the mask grown to take its rim along) fits
// `onto` when it lands `offset` away.
double landingMismatch(const cv::Mat& onto, const cv::Mat& source, const cv::Mat& piece,
                       const cv::Point& offset) {
    const cv::Rect bounds = cv::boundingRect(piece);
    if (!insidePicture(onto, bounds + offset, 16)) {
        return 765.0;
    }
    return outlineMismatch(onto, source, shiftedMask(piece, offset), bounds + offset, -offset);
}

// The best of a few random offsets `near` to `far` times the piece's size away.
std::optional<Landing> bestLanding(const EditInput& input, const cv::Mat& onto,
                                   const cv::Mat& piece, double near, double far) {
    const cv::Rect bounds = cv::boundingRect(piece);
    const double reach = std::max(bounds.width, bounds.height);
    std::optional<Landing> best;
    const int tries = input.asked ? kAskedEffort * kLandingsTried : kLandingsTried;
    for (int attempt = 0; attempt < tries; ++attempt) {
        const double angle = uniformBetween(input.random, 0.0, 2.0 * std::numbers::pi);
        const double distance = reach * uniformBetween(input.random, near, far);
        const cv::Point offset(static_cast<int>(std::lround(distance * std::cos(angle))),
                               static_cast<int>(std::lround(distance * std::sin(angle))));
        const double mismatch = landingMismatch(onto, input.picture, piece, offset);
        if (mismatch <= worstLanding(input) && (!best || mismatch < best->mismatch)) {
            best = Landing{offset, mismatch};
        }
    }
    return best;
}

// The object with its rim, as a copy takes it along.
cv::Mat copiedPiece(const cv::Mat& object) {
    return grownMask(object, 2 + static_cast<int>(kFeather));
}

// The copy of `piece` landed `offset` away on `onto`, read from the original.
std::optional<cv::Mat> landCopy(const EditInput& input, const cv::Mat& onto, const cv::Mat& piece,
                                const cv::Point& offset) {
    if (!insidePicture(onto, cv::boundingRect(piece) + offset, 2)) {
        return std::nullopt;
    }
    return blendFrom(onto, input.picture, shiftedMask(piece, offset), -offset,
                     kWorstOutlineMismatch * (input.asked ? kAskedLooseness : 1.0));
}

}  // namespace

std::optional<cv::Mat> removeObject(const EditInput& input, const cv::Mat& object) {
    return coverWithGround(input, object);
}

std::optional<cv::Mat> addObject(const EditInput& input, const cv::Mat& object,
                                 std::optional<cv::Point> offset) {
    const cv::Mat piece = copiedPiece(object);
    if (!offset) {
        const auto landing = bestLanding(input, input.picture, piece, 1.3, 4.0);
        if (!landing) {
            return std::nullopt;
        }
        offset = landing->offset;
    }
    return landCopy(input, input.picture, piece, *offset);
}

std::optional<cv::Mat> moveObject(const EditInput& input, const cv::Mat& object,
                                  std::optional<cv::Point> offset) {
    const auto emptied = coverWithGround(input, object);
    if (!emptied) {
        return std::nullopt;
    }
    const cv::Mat piece = copiedPiece(object);
    if (!offset) {
        // A short move: far enough that the object plainly left its place,
        // near enough that one rectangle holds both places.
        const auto landing = bestLanding(input, *emptied, piece, 0.7, 1.2);
        if (!landing) {
            return std::nullopt;
        }
        offset = landing->offset;
    }
    return landCopy(input, *emptied, piece, *offset);
}

std::optional<cv::Mat> recolourObject(const EditInput& input, const cv::Mat& object,
                                      std::optional<cv::Vec3f> target) {
    if (!target) {
        target = naturalRecolour(input.picture, object, input.palette, input.random);
        if (!target) {
            return std::nullopt;
        }
    }
    return recolouredTo(input.picture, object, *target);
}

// The mask covers both the old and the new outline, so nothing of the old
// one stays.
std::optional<cv::Mat> mirrorObject(const EditInput& input, const cv::Mat& object) {
    const cv::Rect bounds = cv::boundingRect(object);
    const cv::Rect region = widened(bounds, 6);
    if (!insidePicture(input.picture, region, 2)) {
        return std::nullopt;
    }
    cv::Mat source = input.picture.clone();
    cv::flip(input.picture(region), source(region), 1);
    cv::Mat flipped = cv::Mat::zeros(object.size(), CV_8U);
    cv::flip(object(region), flipped(region), 1);
    return blendFrom(input.picture, source, grownMask(object | flipped, 4), {0, 0});
}

std::optional<cv::Mat> enlargeObject(const EditInput& input, const cv::Mat& object) {
    const cv::Rect bounds = cv::boundingRect(object);
    const cv::Point2f centre(bounds.x + bounds.width / 2.0f, bounds.y + bounds.height / 2.0f);
    const double factor = uniformBetween(input.random, 1.25, 1.4);
    const cv::Mat magnify = cv::getRotationMatrix2D(centre, 0.0, factor);
    cv::Mat outline;
    cv::warpAffine(object, outline, magnify, object.size(), cv::INTER_NEAREST);
    const cv::Mat mask = grownMask(outline | object, 4);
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
    return blendFrom(input.picture, source, mask, {0, 0});
}

}  // namespace pack_tool
