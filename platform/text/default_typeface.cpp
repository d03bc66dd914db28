#include "platform/text/default_typeface.h"

#include <map>
#include <memory>

#include "platform/window/screen_metrics.h"

namespace platform {

int userInterfaceTextHeight() {
    constexpr long long kPoints = 9;
    return static_cast<int>((kPoints * verticalDpi() + 36) / 72);
}

Typeface* defaultTypeface() {
    // One per height: contexts may still point at one made for an earlier
    // screen size, so none is ever dropped.
    static std::map<int, std::unique_ptr<Typeface>> typefaces;
    const int height = userInterfaceTextHeight();
    auto& typeface = typefaces[height];
    if (!typeface) {
        typeface = Typeface::create({height, 400, false, u"Tahoma"});
    }
    return typeface.get();
}

}  // namespace platform
