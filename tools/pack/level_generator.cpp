#include "tools/pack/level_generator.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>
#include <optional>
#include <random>

#include "tools/pack/colour_difference.h"
#include "tools/pack/detail_map.h"
#include "tools/pack/photo_edits.h"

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
    int attempts = 400;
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
                    1200};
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
// (gravel, grass) changes many pixels but shows nothing a player can find.
// Lines are thin by nature and exempt.
constexpr double kLeastBlurredChange = 5.0;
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
    const cv::Rect withMargin(changed.x - kRectangleMargin, changed.y - kRectangleMargin,
                              changed.width + 2 * kRectangleMargin,
                              changed.height + 2 * kRectangleMargin);
    if ((withMargin & cv::Rect(0, 0, base.cols, base.rows)) != withMargin) {
        return std::nullopt;
    }
    const cv::Rect rect = padded(withMargin, profile.smallestSide, base.size());
    if (rect.width > profile.largestSide || rect.height > profile.largestSide) {
        return std::nullopt;
    }
    return PatchedDifference{rect, edited(rect).clone()};
}

// The edit's mean colour difference after a blur, over the pixels it changed.
double blurredChange(const cv::Mat& base, const PatchedDifference& difference) {
    const cv::Mat original = base(difference.rect);
    cv::Mat before;
    cv::Mat after;
    cv::GaussianBlur(original, before, {0, 0}, 2.0);
    cv::GaussianBlur(difference.patch, after, {0, 0}, 2.0);
    cv::Mat change;
    cv::absdiff(original, difference.patch, change);
    cv::Mat changed;
    cv::transform(change, changed, cv::Matx13f(1, 1, 1));
    return cv::mean(ciede2000(before, after), changed > 3 * kFaintChange)[0];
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
                             const GeneratorOptions& options) {
    const std::uint32_t hash = nameHash(name);
    std::seed_seq seeds{options.seed, hash};
    std::mt19937 random(seeds);
    // GrabCut draws from OpenCV's own generator (its k-means start).
    cv::theRNG().state = (static_cast<std::uint64_t>(options.seed) << 32) | hash;

    const Profile profile = profileFor(options.difficulty);
    const QualityLimits limits = limitsFor(options.difficulty);
    const cv::Mat detail = detailMap(base);
    const int wanted = std::uniform_int_distribution<int>(options.minimumDifferences,
                                                          options.maximumDifferences)(random);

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
    GeneratedLevel level;
    if (places.empty()) {
        return level;
    }
    std::discrete_distribution<std::size_t> pickPlace(weights.begin(), weights.end());
    std::uniform_int_distribution<int> pickSide(profile.smallestArea, profile.largestArea);
    std::vector<int> uses(kAllEditKinds.size(), 0);
    const EditInput input{base, detail, random};
    const cv::Rect inner(kEdgeMargin, kEdgeMargin, base.cols - 2 * kEdgeMargin,
                         base.rows - 2 * kEdgeMargin);

    for (int attempt = 0;
         attempt < profile.attempts && static_cast<int>(level.differences.size()) < wanted;
         ++attempt) {
        const cv::Point centre = places[pickPlace(random)];
        const int width = pickSide(random);
        const int height = std::clamp(pickSide(random), width * 3 / 4, width * 4 / 3);
        const cv::Rect area(centre.x - width / 2, centre.y - height / 2, width, height);
        if ((area & inner) != area || cv::mean(detail(area))[0] < kLeastDetail) {
            continue;
        }
        const bool crowded = std::any_of(
            level.differences.begin(), level.differences.end(), [&](const auto& difference) {
                return !keepsGap(area, difference.patched.rect, limits.minimumGap);
            });
        if (crowded) {
            continue;
        }

        // The kinds used least so far go first, so a level mixes them.
        std::vector<EditKind> kinds = profile.kinds;
        std::shuffle(kinds.begin(), kinds.end(), random);
        std::stable_sort(kinds.begin(), kinds.end(), [&](EditKind a, EditKind b) {
            return uses[static_cast<std::size_t>(a)] < uses[static_cast<std::size_t>(b)];
        });
        const int mostRecoloured = std::max(3, wanted * profile.mostRecolouredPercent / 100);
        for (const EditKind kind : kinds) {
            if (kind == EditKind::Recolour &&
                uses[static_cast<std::size_t>(kind)] >= mostRecoloured) {
                continue;
            }
            auto edited = applyEdit(kind, input, area);
            if (!edited) {
                continue;
            }
            auto difference = extractDifference(base, *edited, profile);
            if (!difference) {
                continue;
            }
            const bool fits = std::all_of(
                level.differences.begin(), level.differences.end(), [&](const auto& other) {
                    return keepsGap(difference->rect, other.patched.rect, limits.minimumGap);
                });
            if (!fits || !checkDifference(base, *difference, limits).problems.empty() ||
                (kind != EditKind::Line &&
                 blurredChange(base, *difference) < kLeastBlurredChange)) {
                continue;
            }
            level.differences.push_back({kind, std::move(*difference)});
            ++uses[static_cast<std::size_t>(kind)];
            break;
        }
    }
    return level;
}

}  // namespace pack_tool
