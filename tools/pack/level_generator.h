#pragma once

#include <cstdint>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "tools/pack/directed_edit.h"
#include "tools/pack/edit_kind.h"
#include "tools/pack/quality_check.h"

namespace pack_tool {

enum class Difficulty { Easy, Normal, Hard };

struct GeneratorOptions {
    std::uint32_t seed = 1;
    // A play of a level uses five differences, so five make a level; more
    // make replays fresher, but fewer good ones beat more poor ones.
    int minimumDifferences = 5;
    int maximumDifferences = 14;
    Difficulty difficulty = Difficulty::Normal;
    // The kinds of edit to choose among; empty for the difficulty's own.
    std::vector<EditKind> kinds;
};

struct GeneratedDifference {
    EditKind kind;
    PatchedDifference patched;  // the patch is exactly the rectangle's size
};

struct GeneratedLevel {
    std::vector<GeneratedDifference> differences;
    std::vector<PatchedDifference> patchedDifferences() const;
};

// Makes the differences of one level from its base picture (the pixels the
// game decodes from the stored JPEG, so that every patch matches the base
// exactly outside its edit). `name` seeds the random choices together with
// the options' seed, so each picture gets its own, repeatable, differences.
// Edits are tried at random places of detail and on the object-like regions
// of the picture (see object_proposals.h). Every difference passes the
// quality check, and no two paste the same piece.
// Stops at the maximum or when the picture offers no more good places; the
// caller decides whether fewer than the minimum is acceptable. `kept`
// differences (already reviewed ones) come first and stay as they are; new
// ones are placed clear of them, so a reviewed level can be topped up. No
// new difference touches an `avoided` rectangle (where a reviewer turned an
// edit down, so the same edit is not offered again).
[[nodiscard]] GeneratedLevel generateLevel(const cv::Mat& base, const std::string& name,
                                           const GeneratorOptions& options,
                                           std::vector<GeneratedDifference> kept = {},
                                           const std::vector<cv::Rect>& avoided = {});

// What became of one edit a pack author asked for: its difference, or why
// there is none.
struct DirectedEditResult {
    DirectedEdit edit;
    std::vector<std::string> problems;  // empty when the edit became a difference
};

struct DirectedLevel {
    GeneratedLevel level;
    std::vector<DirectedEditResult> results;
};

// Makes the edits a pack author asked for, in order, after the `kept`
// differences. An edit becomes a difference when it can be made, passes the
// quality check (an easy level's stricter one for easy levels) and keeps
// clear of the differences before it (the gap, and no repeated piece).
[[nodiscard]] DirectedLevel makeDirectedEdits(const cv::Mat& base, const std::string& name,
                                              const GeneratorOptions& options,
                                              const std::vector<DirectedEdit>& edits,
                                              std::vector<GeneratedDifference> kept = {});

// The limits a difference of that difficulty must meet; easier levels
// want larger, plainer changes.
[[nodiscard]] QualityLimits limitsFor(Difficulty difficulty);

}  // namespace pack_tool
