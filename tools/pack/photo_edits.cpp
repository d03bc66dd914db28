#include "tools/pack/photo_edits.h"

#include <cmath>
#include <opencv2/imgproc.hpp>

#include "tools/pack/line_edit.h"
#include "tools/pack/mask_operations.h"
#include "tools/pack/object_edits.h"
#include "tools/pack/object_in_rectangle.h"
#include "tools/pack/object_mask.h"
#include "tools/pack/photo_palette.h"

namespace pack_tool {
namespace {

// Objects flatter than this are blur or sky: editing them looks like a stain.
constexpr double kLeastObjectDetail = 0.3;
// Mean CIELAB chroma below which an object counts as grey: recolouring a
// grey surface (a wall, a rock) reads as a stain, not as a thing in another
// colour.
constexpr double kLeastRecolouredChroma = 20.0;

bool detailed(const EditInput& input, const cv::Mat& object) {
    return cv::mean(input.detail, object)[0] >= kLeastObjectDetail;
}

bool colourful(const cv::Mat& picture, const cv::Mat& object) {
    const cv::Rect bounds = cv::boundingRect(object);
    cv::Mat scaled;
    picture(bounds).convertTo(scaled, CV_32FC3, 1.0 / 255.0);
    cv::Mat lab;
    cv::cvtColor(scaled, lab, cv::COLOR_BGR2Lab);
    const cv::Scalar mean = cv::mean(lab, object(bounds));
    return std::hypot(mean[1], mean[2]) >= kLeastRecolouredChroma;
}

cv::Vec3b colourOf(std::uint32_t rgb) {
    return {static_cast<uchar>(rgb & 0xFF), static_cast<uchar>((rgb >> 8) & 0xFF),
            static_cast<uchar>((rgb >> 16) & 0xFF)};
}

}  // namespace

std::optional<cv::Mat> applyEdit(EditKind kind, const EditInput& input, const cv::Rect& area) {
    if (kind == EditKind::Line) {
        return changeLine(input, area);
    }
    // Recolouring takes whole segments only: they are more often a whole
    // thing (a petal, a leaf, a chimney) than a patch of fur or wall that
    // happens to share a colour, and a new colour shows where it ends.
    const auto source =
        kind == EditKind::Recolour ? ObjectSource::WholeSegments : ObjectSource::SegmentsOrGrown;
    const auto object = objectMask(input.picture, input.segments, area, source);
    if (!object || !detailed(input, *object)) {
        return std::nullopt;
    }
    switch (kind) {
        case EditKind::Remove:
            return removeObject(input, *object);
        case EditKind::Add:
            return addObject(input, *object, std::nullopt);
        case EditKind::Recolour:
            if (!hasPlainInside(input.picture, *object) || !colourful(input.picture, *object)) {
                return std::nullopt;
            }
            return recolourObject(input, *object, std::nullopt);
        case EditKind::Move:
            return moveObject(input, *object, std::nullopt);
        case EditKind::Mirror:
            return mirrorObject(input, *object);
        case EditKind::Enlarge:
            return enlargeObject(input, *object);
        case EditKind::Line:
        case EditKind::Edited:
            break;
    }
    return std::nullopt;
}

std::optional<cv::Mat> applyFramedEdit(EditKind kind, const EditInput& input,
                                       const cv::Rect& frame) {
    auto object = objectInRectangle(input.picture, frame);
    if (kind == EditKind::Recolour) {
        // A new colour shows exactly where it ends: only a true outline
        // around a plain, colourful thing gives no stain.
        if (!object || !hasPlainInside(input.picture, *object) ||
            !colourful(input.picture, *object)) {
            return std::nullopt;
        }
        return recolourObject(input, *object, std::nullopt);
    }
    // The frame holds one region of the picture's segments, so where no
    // outline stands out the ellipse it frames is close to that region.
    if (!object) {
        object = inscribedEllipse(input.picture.size(), frame);
    }
    switch (kind) {
        case EditKind::Remove:
            return removeObject(input, *object);
        case EditKind::Add:
            return addObject(input, *object, std::nullopt);
        case EditKind::Move:
            return moveObject(input, *object, std::nullopt);
        default:
            return std::nullopt;
    }
}

EditOutcome applyDirectedEdit(const DirectedEdit& edit, const EditInput& input) {
    if (edit.kind == EditKind::Line) {
        auto picture = changeLine(input, edit.area);
        return {picture, picture ? "" : "no straight line or edge ends inside the area"};
    }
    auto object = objectInRectangle(input.picture, edit.area);
    // A recolour follows the outline exactly, so where the neighbours look
    // like the object (a string of lanterns), the outline is looked for
    // again with the rectangle's own edge as the only ground.
    if (!object && edit.kind == EditKind::Recolour) {
        object = objectAmongLookAlikes(input.picture, edit.area);
    }
    // Where no outline stands out from similar ground (a chunk of chicken
    // in melted cheese), the author's rectangle frames the object closely
    // enough: its ellipse is covered, copied or flipped with a soft edge. A
    // recolour needs the true outline: a recoloured ellipse is a paint blob
    // over whatever the rectangle holds, and the checks do not catch it.
    if (!object && edit.kind != EditKind::Recolour) {
        object = inscribedEllipse(input.picture.size(), edit.area);
    }
    if (!object) {
        return {std::nullopt, "no object stands out inside the area"};
    }
    const std::optional<cv::Point> offset =
        edit.destination ? std::optional(*edit.destination - edit.area.tl()) : std::nullopt;
    std::optional<cv::Mat> picture;
    switch (edit.kind) {
        case EditKind::Remove:
            picture = removeObject(input, *object);
            break;
        case EditKind::Add:
            picture = addObject(input, *object, offset);
            break;
        case EditKind::Recolour:
            picture = recolourObject(
                input, *object,
                edit.colour ? std::optional(labOfColour(colourOf(*edit.colour))) : std::nullopt);
            break;
        case EditKind::Move:
            picture = moveObject(input, *object, offset);
            break;
        case EditKind::Mirror:
            picture = mirrorObject(input, *object);
            break;
        case EditKind::Enlarge:
            picture = enlargeObject(input, *object);
            break;
        case EditKind::Line:
        case EditKind::Edited:
            break;
    }
    if (!picture) {
        return {std::nullopt, "the " + std::string(editKindName(edit.kind)) +
                                  " cannot be made well there (no fitting ground or colour, or "
                                  "no room)"};
    }
    return {picture, ""};
}

}  // namespace pack_tool
