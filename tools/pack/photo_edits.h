#pragma once

#include <opencv2/core.hpp>
#include <optional>
#include <string>

#include "tools/pack/directed_edit.h"
#include "tools/pack/edit_input.h"
#include "tools/pack/edit_kind.h"

namespace pack_tool {

// Applies one edit of that kind to an object the generator finds near the
// middle of `area`, and returns the whole edited picture, or none when the
// area does not suit the kind (no object, no ground to cover it with, no
// line...). The edit keeps near the area; the caller measures what changed.
[[nodiscard]] std::optional<cv::Mat> applyEdit(EditKind kind, const EditInput& input,
                                               const cv::Rect& area);

// Applies one edit of that kind (remove, add, move or recolour) to the
// object that stands out inside `frame` (see object_in_rectangle.h), or to
// the ellipse the frame holds; a recolour needs the object's outline and
// is none where the object is grey or busy inside.
[[nodiscard]] std::optional<cv::Mat> applyFramedEdit(EditKind kind, const EditInput& input,
                                                     const cv::Rect& frame);

// The edited picture, or why the edit could not be made.
struct EditOutcome {
    std::optional<cv::Mat> picture;
    std::string problem;
};

// Makes the edit a pack author asked for on the object found inside its
// area (see object_in_rectangle.h), or, for every kind but recolour, on the
// ellipse the area frames when no outline stands out; a line edit works on
// the area itself.
[[nodiscard]] EditOutcome applyDirectedEdit(const DirectedEdit& edit, const EditInput& input);

}  // namespace pack_tool
