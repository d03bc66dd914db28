/*
 * Reports the About screen's geometry, its view's scroll state and its page text as named layout
 * fields. Rectangles given as edges are turned into position and size first.
 */
#include "platform/html/html_view.h"
#include "platform/text/utf8.h"
#include "screens/about/about_screen.h"

namespace screens {

namespace {

// For example, edges 2, 3, 10, 8 become x 2, y 3, width 8, height 5.
gfx::Rect rectOf(const platform::EdgeRect& edges) {
    return {edges.left, edges.top, edges.right - edges.left, edges.bottom - edges.top};
}

}  // namespace

void AboutScreen::describeLayout(LayoutFields& fields) const {
    fields.add("width", width);
    fields.add("height", height);
    fields.add("returnScreen", static_cast<int>(returnScreen));
    // The logo's size is reported as drawn, after scaling.
    fields.add("logo", gfx::Rect{logo.state.x, logo.state.y,
                                 static_cast<int>(logo.state.width * logo.state.scaleX),
                                 static_cast<int>(logo.state.height * logo.state.scaleY)});
    fields.add("headingRect", headingRect);
    fields.add("addressRect", addressRect);
    fields.add("htmlView", rectOf(platform::windowRect(htmlView)));
    // When the view gives no scroll state, default values are reported instead.
    const auto scroll = platform::htmlViewScroll(htmlView).value_or(platform::HtmlViewScroll{});
    fields.add("htmlViewScrollX", scroll.x);
    fields.add("htmlViewScrollY", scroll.y);
    fields.add("htmlViewContentWidth", scroll.contentWidth);
    fields.add("htmlViewContentHeight", scroll.contentHeight);
    // The bar lies below the main window, in the desktop window's coordinates.
    fields.add("menuBar", rectOf(platform::windowRect(menuBar)));
    // The page is reported as UTF-8, or as an empty string when it cannot be converted.
    fields.add("page", platform::utf16ToUtf8(page).value_or(std::string()));
}

}  // namespace screens
