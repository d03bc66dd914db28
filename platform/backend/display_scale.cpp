/*
 * Works out the desktop's window scale factor from GDK_SCALE or the Xft.dpi X resource.
 * displayScaleFrom parses both values from text it is handed, so it needs no display.
 * desktopDisplayScale gathers that text from the environment and from the X server's resource
 * string.
 */
#include "platform/backend/display_scale.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

constexpr double kLargestScale = 4.0;
constexpr double kBaseDpi = 96.0;

// Strips spaces and tabs from both ends, and all-blank text gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The value of Xft.dpi in a resource database's text ("name:\tvalue" lines).
double xftDpi(std::string_view resources) {
    // Lines are scanned in order, and the first one whose name is exactly Xft.dpi decides the
    // result. If that value does not parse, the result is 0.
    while (!resources.empty()) {
        const auto end = resources.find('\n');
        const std::string_view line = resources.substr(0, end);
        resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos || trimmed(line.substr(0, colon)) != "Xft.dpi") {
            continue;
        }
        const std::string_view value = trimmed(line.substr(colon + 1));
        double dpi = 0;
        const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), dpi);
        // The whole value must be a number: "96" gives 96, but "96dpi" gives 0.
        return error == std::errc{} && rest == value.data() + value.size() ? dpi : 0;
    }
    return 0;
}

}  // namespace

double displayScaleFrom(const char* gdkScale, std::string_view xResources) {
    if (gdkScale != nullptr) {
        const std::string_view text = gdkScale;
        int scale = 0;
        const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
        // GDK_SCALE must be a whole number from 1 up with nothing after it. "2" gives 2; "1.5" and
        // "0" fall through to the DPI; "8" is capped at 4.
        if (error == std::errc{} && rest == text.data() + text.size() && scale >= 1) {
            return std::min(static_cast<double>(scale), kLargestScale);
        }
    }
    const double dpi = xftDpi(xResources);
    // A missing or unparsable DPI gives 0, which the clamp raises to 1. A DPI of 144 gives 1.5,
    // and 480 gives 5, which is capped at 4.
    return std::clamp(dpi / kBaseDpi, 1.0, kLargestScale);
}

double desktopDisplayScale(bool onX11) {
    // Elsewhere (Wayland) the window system scales a window by itself, and
    // SDL hands out its pixels as they are.
    if (!onX11) {
        return 1.0;
    }
    std::string resources;
    // When no display can be opened, resources stays empty and only GDK_SCALE can set the scale.
    if (Display* display = XOpenDisplay(nullptr)) {
        if (const char* text = XResourceManagerString(display)) {
            resources = text;
        }
        XCloseDisplay(display);
    }
    return displayScaleFrom(std::getenv("GDK_SCALE"), resources);
}

}  // namespace platform
