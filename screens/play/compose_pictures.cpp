#include <algorithm>
#include <memory>
#include <ranges>
#include <vector>

#include "game/pack_records.h"
#include "gfx/draw_context.h"
#include "gfx/rect.h"
#include "platform/image/image_codec.h"
#include "platform/raster/blit.h"
#include "platform/window/window_system.h"
#include "screens/play/game_screen.h"

namespace screens {

namespace {

// A bitmap of its own with the same pixels and depth; null when memory runs out.
std::unique_ptr<platform::Bitmap> duplicate(const platform::Bitmap& bitmap) {
    auto copy =
        platform::Bitmap::createUnfilled(bitmap.width(), bitmap.height(), bitmap.bitsPerPixel());
    if (copy) {
        std::ranges::copy(bitmap.pixels(), copy->pixels().begin());
    }
    return copy;
}

// The pixels of a picture under a rectangle, kept to be put back once a
// patch pasted there has served.
class CoveredPixels {
public:
    CoveredPixels(const platform::Bitmap& picture, const gfx::Rect& rect) {
        gfx::intersectRects(rect, {0, 0, picture.width(), picture.height()}, rect_);
        pixels_.reserve(static_cast<std::size_t>(rect_.width) * rect_.height);
        for (int y = rect_.y; y < rect_.y + rect_.height; ++y) {
            const platform::Pixel* row = picture.row(y) + rect_.x;
            pixels_.insert(pixels_.end(), row, row + rect_.width);
        }
    }

    void restore(platform::Bitmap& picture) const {
        const platform::Pixel* from = pixels_.data();
        for (int y = rect_.y; y < rect_.y + rect_.height; ++y, from += rect_.width) {
            std::copy_n(from, rect_.width, picture.row(y) + rect_.x);
        }
    }

private:
    gfx::Rect rect_;
    std::vector<platform::Pixel> pixels_;
};

// The shown pixels whose bilinear samples can read a source pixel of
// [start, start + size): those within a pixel and a half of it, with a pixel
// to spare on either side.
platform::Span reachedSpan(int start, int size, int sourceSize, int shownSize) {
    const auto shown = [&](long long source) { return source * shownSize / sourceSize; };
    return {static_cast<int>(std::max(0LL, shown(start - 2LL) - 1)),
            static_cast<int>(std::min<long long>(shownSize, shown(start + size + 2LL) + 2))};
}

}  // namespace

// Each copy is the base picture with the patches of its side pasted at
// picture resolution, then stretched, bilinear, to the shown size, so that
// base and patches are filtered together. The base picture is decoded once,
// as decoding is most of a level start's work. Stretched copies share it:
// the first side's patches are pasted, that copy is stretched, and the
// picture under those patches is put back for the second side, which is
// stretched again only where the two can differ. A copy shown at picture
// size is a bitmap of its own: the decoded base and a duplicate.
bool GameScreen::composePictures(int level) {
    if (game_ == nullptr || !game_->packModule) {
        return true;
    }
    const platform::Module& pack = *game_->packModule;
    pictures_[0].reset();
    pictures_[1].reset();
    gfx::DrawContext screen(platform::getScreenContext(), platform::mainWindow());
    if (screen.handle() == nullptr) {
        return true;
    }
    const bool scaled = shownWidth_ != sourceWidth_ || shownHeight_ != sourceHeight_;
    auto decoded = platform::loadImageResource(pack, game::basePictureId(level));
    if (!decoded || decoded->width() != sourceWidth_ || decoded->height() != sourceHeight_) {
        return false;
    }
    const auto target = platform::DeviceContext::createMemory(screen.handle());
    const auto patches = platform::DeviceContext::createMemory(screen.handle());
    const auto work = platform::DeviceContext::createMemory(screen.handle());
    if (!target || !patches || !work) {
        return true;
    }

    // Pastes the patches of a side onto the picture selected into `work`;
    // with `covered`, keeps what each one hides first.
    const auto pastePatches = [&](int side, std::vector<CoveredPixels>* covered) {
        for (int slot = 0; slot < kMarks; ++slot) {
            if (game_->differenceSide[static_cast<std::size_t>(slot)] != side) {
                continue;
            }
            const int u = game_->differenceOrder[static_cast<std::size_t>(slot)];
            const auto patch = platform::loadImageResource(pack, game::patchId(level, u));
            if (!patch) {
                // That difference is missing from its copy; it can still be found.
                continue;
            }
            patches->selectBitmap(patch.get());
            const game::Difference& d = game_->differences[static_cast<std::size_t>(u)];
            if (covered != nullptr) {
                covered->emplace_back(*decoded, gfx::Rect{d.x, d.y, d.width, d.height});
            }
            platform::bitBlt(*work, d.x, d.y, d.width, d.height, *patches, 0, 0,
                             platform::RasterOperation::Copy);
        }
    };

    if (!scaled) {
        pictures_[0] = duplicate(*decoded);
        if (!pictures_[0]) {
            return true;
        }
        pictures_[1] = std::move(decoded);
        for (int side = 0; side < 2; ++side) {
            work->selectBitmap(pictures_[static_cast<std::size_t>(side)].get());
            pastePatches(side, nullptr);
        }
        return true;
    }

    work->selectBitmap(decoded.get());
    target->setStretchMode(platform::StretchMode::Bilinear);
    // The first copy: the base with its side's patches, stretched whole.
    pictures_[0] = platform::Bitmap::createUnfilled(shownWidth_, shownHeight_,
                                                    screen.handle()->compatibleDepth());
    if (!pictures_[0]) {
        return true;
    }
    std::vector<CoveredPixels> covered;
    pastePatches(0, &covered);
    target->selectBitmap(pictures_[0].get());
    platform::stretchBlt(*target, 0, 0, shownWidth_, shownHeight_, *work, 0, 0, sourceWidth_,
                         sourceHeight_, platform::RasterOperation::Copy);
    // In reverse, so that where patches overlap the base comes back last.
    for (const CoveredPixels& pixels : std::views::reverse(covered)) {
        pixels.restore(*decoded);
    }

    // The second copy differs from the first only around the played
    // differences: it starts as the first, and only there is it stretched
    // again from the base with the other side's patches.
    pastePatches(1, nullptr);
    pictures_[1] = duplicate(*pictures_[0]);
    if (!pictures_[1]) {
        return true;
    }
    target->selectBitmap(pictures_[1].get());
    for (int slot = 0; slot < kMarks; ++slot) {
        const int u = game_->differenceOrder[static_cast<std::size_t>(slot)];
        const game::Difference& d = game_->differences[static_cast<std::size_t>(u)];
        const platform::Span columns = reachedSpan(d.x, d.width, sourceWidth_, shownWidth_);
        const platform::Span rows = reachedSpan(d.y, d.height, sourceHeight_, shownHeight_);
        platform::stretchBltWithin(*target, columns, rows, 0, 0, shownWidth_, shownHeight_, *work,
                                   0, 0, sourceWidth_, sourceHeight_,
                                   platform::RasterOperation::Copy);
    }
    return true;
}

}  // namespace screens
