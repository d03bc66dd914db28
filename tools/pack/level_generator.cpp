#include "tools/pack/level_generator.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <random>

#include "tools/pack/detail_map.h"
#include "tools/pack/object_proposals.h"
#include "tools/pack/photo_edits.h"
#include "tools/pack/photo_palette.h"
#include "tools/pack/picture_segments.h"
#include "tools/pack/repeated_copies.h"
#include "tools/pack/widened_rect.h"

namespace pack_tool {
namespace {

struct Profile {
    int smallestArea;  // side of the area an edit starts from
    int largestArea;
    int smallestSide;  // of a difference's rectangle
    int largestSide;
    std::vector<EditKind> kinds;
    // Share of a level's differences that may be recolourings, so that a
    // level mixes kinds even where objects to recolour are the easiest to
    // find. Easy levels lean on them: a whole object in a new colour is the
    // plainest difference there is.
    int mostRecolouredPercent = 40;
    // Places tried; large plain edits are rarer, so easy levels look longer.
    int attempts = 1500;
};

Profile profileFor(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy:
            // Whole objects that change plainly; no subtle geometry.
            return {56,
                    104,
                    40,
                    120,
                    {EditKind::Remove, EditKind::Add, EditKind::Recolour, EditKind::Move},
                    50,
                    2000};
        case Difficulty::Normal:
            break;
        case Difficulty::Hard:
            return {28, 64, 24, 96, {kGeneratedEditKinds.begin(), kGeneratedEditKinds.end()}};
    }
    return {36, 92, 24, 120, {kGeneratedEditKinds.begin(), kGeneratedEditKinds.end()}};
}

// Where the picture is flatter than this, no difference is placed.
constexpr float kLeastDetail = 0.3f;
// Sampling grid for the places an edit may start from.
constexpr int kGridStep = 4;
// Keeps the areas, the edits' spill and the rectangles' margin off the picture edge.
constexpr int kEdgeMargin = 16;
// A difference visible over this many play pixels in every vision ranks no
// higher for being larger: beyond it a change is plain, and the largest
// edits are the likeliest to cut a surface rather than change a thing.
constexpr int kPlainEnough = 400;
// Most differences of one kind in a level, in percent (recolouring has its
// own share in the profile).
constexpr int kMostOfOneKindPercent = 35;
// Channel changes up to this are put back to the base: they are invisible
// (the slow drift of a blend) and would only widen the rectangle.
constexpr int kFaintChange = 2;
// Unchanged pixels kept around the changed ones; above the checked border
// of two, so that a rectangle edge can never show.
constexpr int kRectangleMargin = 3;
// The largest side of a difference made on a whole object, framed by a
// pack author or by the segments: a large object, moved, still makes one
// place to tap.
constexpr int kLargestDirectedSide = 240;
// Kinds tried on each object-like region, the largest side of one, and the
// ground its frame takes in around it, for the object's outline to show.
constexpr int kKindsPerProposal = 3;
constexpr int kLargestProposal = 150;
constexpr int kFrameMargin = 4;

std::uint32_t nameHash(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : name) {
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

// Pads `rect` to at least `side` in each direction, staying inside the picture.
cv::Rect padded(const cv::Rect& rect, int side, const cv::Size& picture) {
    cv::Rect result = rect;
    if (result.width < side) {
        result.x -= (side - result.width) / 2;
        result.width = side;
    }
    if (result.height < side) {
        result.y -= (side - result.height) / 2;
        result.height = side;
    }
    result.x = std::clamp(result.x, 0, std::max(0, picture.width - result.width));
    result.y = std::clamp(result.y, 0, std::max(0, picture.height - result.height));
    return result & cv::Rect(0, 0, picture.width, picture.height);
}

struct Extracted {
    std::optional<PatchedDifference> difference;
    std::string problem;
};

// The difference an edited picture makes: the rectangle around what
// visibly changed and the edited pixels inside it.
Extracted extractDifference(const cv::Mat& base, cv::Mat& edited, int smallestSide,
                            int largestSide) {
    cv::Mat change;
    cv::absdiff(base, edited, change);
    std::vector<cv::Mat> channels;
    cv::split(change, channels);
    const cv::Mat largest = cv::max(cv::max(channels[0], channels[1]), channels[2]);
    base.copyTo(edited, largest <= kFaintChange);
    const cv::Rect changed = cv::boundingRect(largest > kFaintChange);
    if (changed.empty()) {
        return {std::nullopt, "the edit changes nothing"};
    }
    const cv::Rect withMargin = widened(changed, kRectangleMargin);
    if ((withMargin & cv::Rect(0, 0, base.cols, base.rows)) != withMargin) {
        return {std::nullopt, "the edit reaches the picture's edge"};
    }
    const cv::Rect rect = padded(withMargin, smallestSide, base.size());
    if (rect.width > largestSide || rect.height > largestSide) {
        return {std::nullopt, "the edit spreads over " + std::to_string(rect.width) + "x" +
                                  std::to_string(rect.height) + " pixels, more than " +
                                  std::to_string(largestSide)};
    }
    return {PatchedDifference{rect, edited(rect).clone()}, ""};
}

// How plainly a checked difference shows: the least of its visible areas.
double plainness(const DifferenceReport& report) {
    const auto& visibility = report.visibility;
    const int least =
        std::min(*std::min_element(visibility.visibleArea.begin(), visibility.visibleArea.end()),
                 visibility.lightnessArea);
    return std::min(least, kPlainEnough);
}

// What every edit of one picture works from, made once.
struct PictureStudy {
    PictureStudy(const cv::Mat& base, const std::string& name, std::uint32_t seed, int playWidth)
        : seeds{seed, nameHash(name)},
          random(seeds),
          detail(detailMap(base)),
          colours(base, playWidth),
          segments(segmentPicture(base)),
          palette(photoPalette(base)),
          input{base, detail, segments, palette, random} {}

    std::seed_seq seeds;
    std::mt19937 random;
    cv::Mat detail;
    PhotoColourRange colours;
    std::vector<cv::Mat> segments;
    std::vector<cv::Vec3f> palette;
    EditInput input;
};

// Why `candidate` cannot join `chosen`, or nothing when it can.
std::optional<std::string> clashWith(const cv::Mat& base, const PatchedDifference& candidate,
                                     const std::vector<GeneratedDifference>& chosen,
                                     const QualityLimits& limits) {
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const PatchedDifference& other = chosen[i].patched;
        if (!keepsGap(candidate.rect, other.rect, limits.minimumGap)) {
            return "it comes closer than " + std::to_string(limits.minimumGap) +
                   " pixels to difference " + std::to_string(i);
        }
        if (!findRepeatedCopies(base, {other, candidate}, limits).empty()) {
            return "it pastes the same piece as difference " + std::to_string(i);
        }
    }
    return std::nullopt;
}

}  // namespace

QualityLimits limitsFor(Difficulty difficulty) {
    QualityLimits limits;
    switch (difficulty) {
        case Difficulty::Easy:
            limits.minimumMeanDeltaE = 14.0;
            limits.minimumChangedFraction = 0.10;
            limits.leastPlayVisibleArea = 200;
            break;
        case Difficulty::Normal:
            limits.minimumMeanDeltaE = 10.0;
            limits.minimumChangedFraction = 0.04;
            break;
        case Difficulty::Hard:
            break;
    }
    return limits;
}

std::vector<PatchedDifference> GeneratedLevel::patchedDifferences() const {
    std::vector<PatchedDifference> result;
    for (const auto& difference : differences) {
        result.push_back(difference.patched);
    }
    return result;
}

GeneratedLevel generateLevel(const cv::Mat& base, const std::string& name,
                             const GeneratorOptions& options, std::vector<GeneratedDifference> kept,
                             const std::vector<cv::Rect>& avoided) {
    const QualityLimits limits = limitsFor(options.difficulty);
    PictureStudy study(base, name, options.seed, limits.playWidth);
    Profile profile = profileFor(options.difficulty);
    if (!options.kinds.empty()) {
        profile.kinds = options.kinds;
    }
    // As many as allowed: the game shows a handful per play, so more
    // differences make replays fresher.
    const int wanted = options.maximumDifferences;

    // Edits start where the picture has detail, busier places more often.
    std::vector<cv::Point> places;
    std::vector<double> weights;
    for (int y = kEdgeMargin; y < base.rows - kEdgeMargin; y += kGridStep) {
        for (int x = kEdgeMargin; x < base.cols - kEdgeMargin; x += kGridStep) {
            const float value = study.detail.at<float>(y, x);
            if (value >= kLeastDetail) {
                places.emplace_back(x, y);
                weights.push_back(value * value);
            }
        }
    }
    GeneratedLevel level{std::move(kept)};
    if (places.empty()) {
        return level;
    }
    std::discrete_distribution<std::size_t> pickPlace(weights.begin(), weights.end());
    std::uniform_int_distribution<int> pickSide(profile.smallestArea, profile.largestArea);
    const cv::Rect inner(kEdgeMargin, kEdgeMargin, base.cols - 2 * kEdgeMargin,
                         base.rows - 2 * kEdgeMargin);

    // Every place tries one kind, the kinds taking turns; all edits that pass
    // become candidates, and the level takes the plainest ones that keep
    // apart, so a picture's best chances win rather than its first ones.
    struct Candidate {
        EditKind kind;
        PatchedDifference patched;
        double score;
    };
    std::vector<Candidate> candidates;
    const auto consider = [&](EditKind kind, std::optional<cv::Mat> edited, int largestSide) {
        if (!edited) {
            return;
        }
        auto extracted = extractDifference(base, *edited, profile.smallestSide, largestSide);
        if (!extracted.difference) {
            return;
        }
        const DifferenceReport report =
            checkDifference(base, study.colours, *extracted.difference, limits);
        if (report.problems.empty()) {
            candidates.push_back({kind, std::move(*extracted.difference), plainness(report)});
        }
    };
    std::vector<EditKind> turns = profile.kinds;
    for (int attempt = 0; attempt < profile.attempts; ++attempt) {
        if (attempt % static_cast<int>(turns.size()) == 0) {
            std::shuffle(turns.begin(), turns.end(), study.random);
        }
        const EditKind kind = turns[static_cast<std::size_t>(attempt) % turns.size()];
        const cv::Point centre = places[pickPlace(study.random)];
        const int width = pickSide(study.random);
        const int height = std::clamp(pickSide(study.random), width * 3 / 4, width * 4 / 3);
        const cv::Rect area(centre.x - width / 2, centre.y - height / 2, width, height);
        if ((area & inner) != area || cv::mean(study.detail(area))[0] < kLeastDetail) {
            continue;
        }
        consider(kind, applyEdit(kind, study.input, area), profile.largestSide);
    }

    // Random places mostly start from a stretch of surface, where whole
    // things are what players see go, come or move: the segments' regions
    // of an object's size and shape are tried too, a few kinds each.
    std::vector<EditKind> objectKinds;
    std::copy_if(profile.kinds.begin(), profile.kinds.end(), std::back_inserter(objectKinds),
                 [](EditKind kind) {
                     return kind == EditKind::Remove || kind == EditKind::Add ||
                            kind == EditKind::Move || kind == EditKind::Recolour;
                 });
    if (!objectKinds.empty()) {
        const auto proposals = objectProposals(base, study.segments, profile.smallestSide / 2,
                                               kLargestProposal, kEdgeMargin);
        std::size_t turn = 0;
        for (const cv::Rect& proposal : proposals) {
            for (int k = 0; k < kKindsPerProposal; ++k, ++turn) {
                if (turn % objectKinds.size() == 0) {
                    std::shuffle(objectKinds.begin(), objectKinds.end(), study.random);
                }
                const EditKind kind = objectKinds[turn % objectKinds.size()];
                consider(kind, applyFramedEdit(kind, study.input, widened(proposal, kFrameMargin)),
                         kLargestDirectedSide);
            }
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });

    // No kind may fill the level, so it mixes them even where one kind finds
    // the easiest chances.
    std::vector<int> uses(static_cast<std::size_t>(EditKind::Edited) + 1, 0);
    for (const auto& difference : level.differences) {
        ++uses[static_cast<std::size_t>(difference.kind)];
    }
    const auto mostOf = [&](EditKind kind) {
        const int percent =
            kind == EditKind::Recolour ? profile.mostRecolouredPercent : kMostOfOneKindPercent;
        return std::max(3, wanted * percent / 100);
    };
    for (auto& candidate : candidates) {
        if (static_cast<int>(level.differences.size()) >= wanted) {
            break;
        }
        auto& used = uses[static_cast<std::size_t>(candidate.kind)];
        const bool avoids = std::none_of(avoided.begin(), avoided.end(), [&](const cv::Rect& rect) {
            return (rect & candidate.patched.rect).area() > 0;
        });
        if (avoids && used < mostOf(candidate.kind) &&
            !clashWith(base, candidate.patched, level.differences, limits)) {
            level.differences.push_back({candidate.kind, std::move(candidate.patched)});
            ++used;
        }
    }
    return level;
}

DirectedLevel makeDirectedEdits(const cv::Mat& base, const std::string& name,
                                const GeneratorOptions& options,
                                const std::vector<DirectedEdit>& edits,
                                std::vector<GeneratedDifference> kept) {
    // The author chose the place: the edit must meet the pack's standard,
    // not the generator's stricter taste, except for an easy level.
    const QualityLimits limits =
        options.difficulty == Difficulty::Easy ? limitsFor(Difficulty::Easy) : QualityLimits{};
    PictureStudy study(base, name, options.seed, limits.playWidth);
    study.input.asked = true;
    const Profile profile = profileFor(options.difficulty);
    DirectedLevel directed{{std::move(kept)}, {}};
    for (const DirectedEdit& edit : edits) {
        DirectedEditResult result{edit, {}};
        if ((edit.area & cv::Rect(0, 0, base.cols, base.rows)) != edit.area) {
            result.problems.push_back("the area leaves the picture");
            directed.results.push_back(std::move(result));
            continue;
        }
        // Each edit draws from its own sequence, seeded by what it asks for,
        // so an edits file's lines stay independent of one another.
        std::seed_seq editSeeds{options.seed, nameHash(name), edit.contentHash()};
        study.random.seed(editSeeds);
        const EditOutcome outcome = applyDirectedEdit(edit, study.input);
        if (!outcome.picture) {
            result.problems.push_back(outcome.problem);
            directed.results.push_back(std::move(result));
            continue;
        }
        cv::Mat edited = *outcome.picture;
        auto extracted =
            extractDifference(base, edited, profile.smallestSide, kLargestDirectedSide);
        if (!extracted.difference) {
            result.problems.push_back(extracted.problem);
            directed.results.push_back(std::move(result));
            continue;
        }
        result.problems =
            checkDifference(base, study.colours, *extracted.difference, limits).problems;
        if (const auto clash =
                clashWith(base, *extracted.difference, directed.level.differences, limits)) {
            result.problems.push_back(*clash);
        }
        if (result.problems.empty()) {
            directed.level.differences.push_back({edit.kind, std::move(*extracted.difference)});
        }
        directed.results.push_back(std::move(result));
    }
    return directed;
}

}  // namespace pack_tool
