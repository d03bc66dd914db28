#include <algorithm>
#include <memory>

#include "game/pack_records.h"
#include "gfx/draw_context.h"
#include "platform/image/image_codec.h"
#include "platform/raster/blit.h"
#include "platform/window/window_system.h"
#include "screens/play/game_screen.h"

namespace screens {

namespace {

// A bitmap of its own with the same pixels and depth; null when memory runs out.
std::unique_ptr<platform::Bitmap> duplicate(const platform::Bitmap& bitmap) {
    auto copy = platform::Bitmap::create(bitmap.width(), bitmap.height(), bitmap.bitsPerPixel());
    if (copy) {
        std::ranges::copy(bitmap.pixels(), copy->pixels().begin());
    }
    return copy;
}

}  // namespace

// Each copy is the base picture with the patches of its side pasted at
// picture resolution, then stretched once, bilinear, to the shown size, so
// that base and patches are filtered together. A copy shown at picture size
// is the decoded base itself. The base picture is decoded once: decoding is
// most of a level start's work, and the first copy takes a duplicate of it.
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

    for (int side = 0; side < 2; ++side) {
        const auto target = platform::DeviceContext::createMemory(screen.handle());
        const auto patches = platform::DeviceContext::createMemory(screen.handle());
        const auto work = scaled ? platform::DeviceContext::createMemory(screen.handle()) : nullptr;
        if (!target || !patches || (scaled && !work)) {
            return true;
        }
        auto base = decoded && side == 0 ? duplicate(*decoded) : std::move(decoded);
        if (!base) {
            return true;
        }
        auto& picture = pictures_[static_cast<std::size_t>(side)];
        if (scaled) {
            picture = platform::createCompatibleBitmap(screen.handle(), shownWidth_, shownHeight_);
            if (!picture) {
                return true;
            }
            work->selectBitmap(base.get());
        } else {
            picture = std::move(base);
        }
        target->selectBitmap(picture.get());
        platform::DeviceContext& destination = scaled ? *work : *target;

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
            platform::bitBlt(destination, d.x, d.y, d.width, d.height, *patches, 0, 0,
                             platform::RasterOperation::Copy);
        }

        target->setStretchMode(platform::StretchMode::Bilinear);
        if (scaled) {
            platform::stretchBlt(*target, 0, 0, shownWidth_, shownHeight_, *work, 0, 0,
                                 sourceWidth_, sourceHeight_, platform::RasterOperation::Copy);
        }
    }
    return true;
}

}  // namespace screens
