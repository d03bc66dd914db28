#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/window_system.h"

// The HTML view: a child window that shows an HTML page sent to it in
// pieces, scrolls it (wheel, dragging, arrow and page keys) and tells its
// parent which link was tapped. Pages are laid out and drawn by litehtml
// over our own raster and text layers; pictures in a page are not shown.
namespace platform {

namespace html_view {
// The window class to create views with, once initHtmlViewControl has run.
inline constexpr char kClassName[] = "DISPLAYCLASS";
// Messages; wParam is 0. Clearing empties the page and scrolls to its top.
constexpr std::uint32_t kAppendText = 1126;  // lParam: a zero-terminated UTF-16 text
constexpr std::uint32_t kEndOfSource = 1128;
constexpr std::uint32_t kClear = 1137;
// The notification (message::kNotify to the parent) of a tapped link.
constexpr std::uint32_t kLinkTapped = 1125;
}  // namespace html_view

// What a view sends its parent when a link is tapped: the common header,
// then the link's target exactly as the page gives it (valid during the call).
struct HtmlLinkNotification {
    NotificationHeader header;
    const char16_t* target = nullptr;
};

// Registers the view's window class, so that views can be created.
void initHtmlViewControl();

// Where a view is scrolled to and how large its laid-out page is, in pixels.
struct HtmlViewScroll {
    int x = 0;
    int y = 0;
    int contentWidth = 0;
    int contentHeight = 0;
};
[[nodiscard]] std::optional<HtmlViewScroll> htmlViewScroll(WindowHandle view);

// The boxes of the page's links as they lie in the view now (client
// coordinates, some of them perhaps outside it), with their targets.
struct HtmlLink {
    EdgeRect box;
    std::u16string target;
};
[[nodiscard]] std::vector<HtmlLink> htmlViewLinks(WindowHandle view);

}  // namespace platform
