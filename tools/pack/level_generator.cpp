#include "tools/pack/level_generator.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <random>

#include "tools/pack/colour_difference.h"
#include "tools/pack/detail_map.h"
#include "tools/pack/photo_edits.h"
#include "tools/pack/picture_segments.h"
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
    int mostRecolouredPercent = 50;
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
                    {EditKind::Remove, EditKind::Add, EditKind::Recolour, EditKind::Enlarge},
                    70,
                    2000};
        case Difficulty::Normal:
            return {36, 92, 24, 120, {kAllEditKinds.begin(), kAllEditKinds.end()}};
        case Difficulty::Hard:
            return {28, 64, 24, 96, {kAllEditKinds.begin(), kAllEditKinds.end()}};
    }
    return {36, 92, 24, 120, {kAllEditKinds.begin(), kAllEditKinds.end()}};
}

// Where the picture is flatter than this, no difference is placed.
constexpr float kLeastDetail = 0.3f;
// Sampling grid for the places an edit may start from.
constexpr int kGridStep = 4;
// Keeps the areas, the edits' spill and the rectangles' margin off the picture edge.
constexpr int kEdgeMargin = 16;
// Mean colour difference the edit must keep when both pictures are
// blurred as a display at about half size would: shuffling fine texture
// (gravel, grass) changes many pixels but shows nothing a player can find,
// and a line moved by a few pixels is no easier to see.
constexpr double kLeastBlurredChange = 8.0;
// A blurred pixel differing less than this counts as unchanged.
constexpr double kVisibleBlurredChange = 4.0;
// Stronger changes than this rank no higher: size matters more beyond it.
constexpr double kStrongestCounted = 30.0;
// Nor do changes larger than this side (the root of the changed pixels):
// beyond it a plain change is plain enough, and the largest edits are the
// likeliest to cut a surface rather than change a thing.
constexpr double kLargestCounted = 45.0;
// Most differences of one kind in a level, in percent (recolouring has its
// own share in the profile).
constexpr int kMostOfOneKindPercent = 40;
// Channel changes up to this are put back to the base: they are invisible
// (the slow drift of a Poisson blend) and would only widen the rectangle.
constexpr int kFaintChange = 2;
// Unchanged pixels kept around the changed ones; above the checked border
// of two, so that a rectangle edge can never show.
constexpr int kRectangleMargin = 3;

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

// The difference an edited picture makes: the rectangle around what
// visibly changed and the edited pixels inside it.
std::optional<PatchedDifference> extractDifference(const cv::Mat& base, cv::Mat& edited,
                                                   const Profile& profile) {
    cv::Mat change;
    cv::absdiff(base, edited, change);
    std::vector<cv::Mat> channels;
    cv::split(change, channels);
    const cv::Mat largest = cv::max(cv::max(channels[0], channels[1]), channels[2]);
    base.copyTo(edited, largest <= kFaintChange);
    const cv::Rect changed = cv::boundingRect(largest > kFaintChange);
    if (changed.empty()) {
        return std::nullopt;
    }
    const cv::Rect withMargin = widened(changed, kRectangleMargin);
    if ((withMargin & cv::Rect(0, 0, base.cols, base.rows)) != withMargin) {
        return std::nullopt;
    }
    const cv::Rect rect = padded(withMargin, profile.smallestSide, base.size());
    if (rect.width > profile.largestSide || rect.height > profile.largestSide) {
        return std::nullopt;
    }
    return PatchedDifference{rect, edited(rect).clone()};
}

// How plainly the edit shows once both pictures are blurred as a display at
// about half size would show them: the mean colour difference over the
// pixels that still differ visibly, and how many those are.
std::pair<double, double> blurredChange(const cv::Mat& base, const PatchedDifference& difference) {
    cv::Mat before;
    cv::Mat after;
    cv::GaussianBlur(base(difference.rect), before, {0, 0}, 2.0);
    cv::GaussianBlur(difference.patch, after, {0, 0}, 2.0);
    const cv::Mat change = ciede2000(before, after);
    const cv::Mat visible = change > kVisibleBlurredChange;
    const int count = cv::countNonZero(visible);
    if (count == 0) {
        return {0.0, 0.0};
    }
    return {cv::mean(change, visible)[0], static_cast<double>(count)};
}

}  // namespace

QualityLimits limitsFor(Difficulty difficulty) {
    QualityLimits limits;
    switch (difficulty) {
        case Difficulty::Easy:
            limits.minimumMeanDeltaE = 14.0;
            limits.minimumChangedFraction = 0.10;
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
    const std::uint32_t hash = nameHash(name);
    std::seed_seq seeds{options.seed, hash};
    std::mt19937 random(seeds);

    const Profile profile = profileFor(options.difficulty);
    const QualityLimits limits = limitsFor(options.difficulty);
    const cv::Mat detail = detailMap(base);
    // As many as allowed: the game shows a handful per play, so more
    // differences make replays fresher.
    const int wanted = options.maximumDifferences;

    // Edits start where the picture has detail, busier places more often.
    std::vector<cv::Point> places;
    std::vector<double> weights;
    for (int y = kEdgeMargin; y < base.rows - kEdgeMargin; y += kGridStep) {
        for (int x = kEdgeMargin; x < base.cols - kEdgeMargin; x += kGridStep) {
            const float value = detail.at<float>(y, x);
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
    const std::vector<cv::Mat> segments = segmentPicture(base);
    const EditInput input{base, detail, segments, random};
    const cv::Rect inner(kEdgeMargin, kEdgeMargin, base.cols - 2 * kEdgeMargin,
                         base.rows - 2 * kEdgeMargin);

    // Every place tries one kind, the kinds taking turns; all edits that pass
    // become candidates, and the level takes the most visible ones that keep
    // apart, so a picture's best chances win rather than its first ones.
    struct Candidate {
        EditKind kind;
        PatchedDifference patched;
        double score;
    };
    std::vector<Candidate> candidates;
    std::vector<EditKind> turns = profile.kinds;
    for (int attempt = 0; attempt < profile.attempts; ++attempt) {
        if (attempt % static_cast<int>(turns.size()) == 0) {
            std::shuffle(turns.begin(), turns.end(), random);
        }
        const EditKind kind = turns[static_cast<std::size_t>(attempt) % turns.size()];
        const cv::Point centre = places[pickPlace(random)];
        const int width = pickSide(random);
        const int height = std::clamp(pickSide(random), width * 3 / 4, width * 4 / 3);
        const cv::Rect area(centre.x - width / 2, centre.y - height / 2, width, height);
        if ((area & inner) != area || cv::mean(detail(area))[0] < kLeastDetail) {
            continue;
        }
        auto edited = applyEdit(kind, input, area);
        if (!edited) {
            continue;
        }
        auto difference = extractDifference(base, *edited, profile);
        if (!difference || !checkDifference(base, *difference, limits).problems.empty()) {
            continue;
        }
        const auto [strength, changedPixels] = blurredChange(base, *difference);
        if (strength < kLeastBlurredChange) {
            continue;
        }
        const double score = std::min(strength, kStrongestCounted) *
                             std::min(std::sqrt(changedPixels), kLargestCounted);
        candidates.push_back({kind, std::move(*difference), score});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });

    // No kind may fill the level, so it mixes them even where one kind finds
    // the easiest chances; easy levels may lean on recolouring, the plainest.
    std::vector<int> uses(kAllEditKinds.size(), 0);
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
        const bool fits =
            std::all_of(level.differences.begin(), level.differences.end(), [&](const auto& other) {
                return keepsGap(candidate.patched.rect, other.patched.rect, limits.minimumGap);
            });
        const bool avoids = std::none_of(avoided.begin(), avoided.end(), [&](const cv::Rect& rect) {
            return (rect & candidate.patched.rect).area() > 0;
        });
        if (fits && avoids && used < mostOf(candidate.kind)) {
            level.differences.push_back({candidate.kind, std::move(candidate.patched)});
            ++used;
        }
    }
    return level;
}

}  // namespace pack_tool
