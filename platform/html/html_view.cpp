/*
 * Keeps scroll and pointer state for each HTML view window beside its HtmlPage, and handles the
 * view's window messages in viewProcedure. Creation makes that state and destruction drops it.
 * Text arrives in pieces and is appended to the page. Anything that needs sizes first lays the
 * page out again at the current client size through laidOut. Apart from clearing, every scroll
 * goes through scrollTo, which clamps to the content and repaints only on a change. A press
 * becomes either a tap, which may notify the parent of a link, or a drag that scrolls.
 * htmlViewScroll and htmlViewLinks read the same state from outside.
 */
#include "platform/html/html_view.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include "platform/html/html_page.h"
#include "platform/raster/solid_fill.h"
#include "platform/window/screen_metrics.h"

namespace platform {

namespace {

// How far, in pixels at 96 dpi, the pointer may move while pressed and still
// tap rather than drag.
constexpr int kTapSlopAt96Dpi = 5;
// Each wheel notch scrolls this many of the page's line steps.
constexpr int kLinesPerNotch = 3;
// Wheel delta units that make one notch.
constexpr int kWheelNotch = 120;
constexpr ColourValue kScrollIndicatorColour = colourValue(136, 136, 136);

// The press fields record where the pointer and the scroll stood at the button press. A drag
// therefore scrolls relative to that starting point rather than adding up the deltas of each move.
struct View {
    HtmlPage page;
    int scrollX = 0;
    int scrollY = 0;
    bool pressed = false;
    bool dragging = false;
    int pressX = 0;
    int pressY = 0;
    int pressScrollX = 0;
    int pressScrollY = 0;
};

// The state of each view by window handle id; a view's entry goes with its
// window. Never destroyed: a view still open at exit holds typefaces, which
// must not outlive the font library that other statics take down.
std::map<std::uint32_t, std::unique_ptr<View>>& views() {
    static auto* instance = new std::map<std::uint32_t, std::unique_ptr<View>>();
    return *instance;
}

// Null for a window with no state: before kCreate, after kDestroy, or an id that was never a view.
View* viewOf(WindowHandle window) {
    const auto found = views().find(window.id);
    return found == views().end() ? nullptr : found->second.get();
}

// The low 16 bits are read as signed, so a point left of or above the client area comes out
// negative; 0xFFFF gives -1.
int pointX(LParam lParam) {
    return static_cast<std::int16_t>(lParam & 0xFFFF);
}
int pointY(LParam lParam) {
    return static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
}

// The page laid out at the window's present size.
HtmlPage& laidOut(WindowHandle window, View& view) {
    // The client rect's right and bottom serve as the width and height to lay out at.
    const EdgeRect client = clientRect(window);
    view.page.layout(client.right, client.bottom);
    return view.page;
}

void scrollTo(WindowHandle window, View& view, int x, int y) {
    const EdgeRect client = clientRect(window);
    const HtmlPage& page = laidOut(window, view);
    // The max(0, …) keeps the upper bound at or above zero when the page is smaller than the
    // window, as std::clamp needs. With content 1000 high and a client 400 high, y stays within
    // [0, 600].
    x = std::clamp(x, 0, std::max(0, page.contentWidth() - client.right));
    y = std::clamp(y, 0, std::max(0, page.contentHeight() - client.bottom));
    if (x != view.scrollX || y != view.scrollY) {
        view.scrollX = x;
        view.scrollY = y;
        // The whole window is repainted only when the position really moved.
        invalidateRect(window, nullptr);
    }
}

void scrollBy(WindowHandle window, View& view, int dx, int dy) {
    scrollTo(window, view, view.scrollX + dx, view.scrollY + dy);
}

// A thin bar along the right (and bottom) edge that shows which part of a
// longer (or wider) page is in view.
void paintScrollIndicators(DeviceContext& context, const EdgeRect& client, const View& view) {
    // 2 pixels at 96 dpi, 4 at 192 dpi.
    const int thickness = std::max(2, verticalDpi() / 48);
    const int contentHeight = view.page.contentHeight();
    if (contentHeight > client.bottom && client.bottom > 0) {
        // The thumb's share of the track matches the visible share of the page, with a floor of
        // twice the thickness. A client 400 high over content 1600 high gives 400*400/1600 = 100.
        const int thumb = std::max(thickness * 2, client.bottom * client.bottom / contentHeight);
        const int travel = client.bottom - thumb;
        // The product is taken in 64 bits so that a large scroll times the travel cannot overflow
        // int. At the last scroll position (1200 in the example) the travel is 300 and top is 300,
        // so the thumb ends at the bottom edge.
        const int top = static_cast<int>(static_cast<long long>(view.scrollY) * travel /
                                         std::max(1, contentHeight - client.bottom));
        fillSolid(context, client.right - thickness, top, thickness, thumb, kScrollIndicatorColour);
    }
    const int contentWidth = view.page.contentWidth();
    if (contentWidth > client.right && client.right > 0) {
        const int thumb = std::max(thickness * 2, client.right * client.right / contentWidth);
        const int travel = client.right - thumb;
        const int left = static_cast<int>(static_cast<long long>(view.scrollX) * travel /
                                          std::max(1, contentWidth - client.right));
        fillSolid(context, left, client.bottom - thickness, thumb, thickness,
                  kScrollIndicatorColour);
    }
}

// Only the invalid area is filled with the canvas colour before the page draws over it. The
// indicators are painted last so they lie on top.
void paint(WindowHandle window, View& view) {
    PaintSession session;
    if (!beginPaint(window, session)) {
        return;
    }
    HtmlPage& page = laidOut(window, view);
    const EdgeRect& area = session.area;
    fillSolid(*session.context, area.left, area.top, area.right - area.left, area.bottom - area.top,
              page.canvasColour());
    page.draw(*session.context, view.scrollX, view.scrollY, area);
    paintScrollIndicators(*session.context, clientRect(window), view);
    endPaint(window, session);
}

// Tells the parent; the view may be gone when this returns.
void notifyLinkTapped(WindowHandle window, const std::u16string& target) {
    const int controlId = windowControlId(window);
    HtmlLinkNotification notification;
    notification.header.sender = window;
    notification.header.senderId = static_cast<std::uintptr_t>(controlId);
    notification.header.code = html_view::kLinkTapped;
    // The pointer points into target, so it holds only for the duration of the sendMessage below.
    notification.target = target.c_str();
    sendMessage(windowParent(window), message::kNotify, static_cast<WParam>(controlId),
                reinterpret_cast<LParam>(&notification));
}

bool scrollByKey(WindowHandle window, View& view, std::uint32_t pressed) {
    const int line = view.page.lineStep();
    // A page step is the client height less one line, which keeps one line of overlap; it is never
    // less than one line. A height of 400 with a line of 16 gives 384.
    const int pageStep = std::max(line, clientRect(window).bottom - line);
    switch (pressed) {
        case key::kUp:
            scrollBy(window, view, 0, -line);
            return true;
        case key::kDown:
            scrollBy(window, view, 0, line);
            return true;
        case key::kLeft:
            scrollBy(window, view, -line, 0);
            return true;
        case key::kRight:
            scrollBy(window, view, line, 0);
            return true;
        case key::kPageUp:
            scrollBy(window, view, 0, -pageStep);
            return true;
        case key::kPageDown:
            scrollBy(window, view, 0, pageStep);
            return true;
        case key::kHome:
            scrollTo(window, view, 0, 0);
            return true;
        case key::kEnd:
            // The whole content height is passed, and scrollTo clamps it to the last full screen.
            scrollTo(window, view, view.scrollX, view.page.contentHeight());
            return true;
        default:
            return false;
    }
}

// Must list the same keys that scrollByKey handles, so that key-ups of scroll keys are kept from
// the parent too.
bool isScrollKey(std::uint32_t pressed) {
    return pressed == key::kUp || pressed == key::kDown || pressed == key::kLeft ||
           pressed == key::kRight || pressed == key::kPageUp || pressed == key::kPageDown ||
           pressed == key::kHome || pressed == key::kEnd;
}

LResult viewProcedure(WindowHandle window, std::uint32_t id, WParam wParam, LParam lParam) {
    if (id == message::kCreate) {
        // Replaces any state left under a reused id.
        views().insert_or_assign(window.id, std::make_unique<View>());
        // The page is what the keys are for while it is shown.
        setFocus(window);
        return 0;
    }
    View* view = viewOf(window);
    if (view == nullptr) {
        // Messages for a window without state go to the default handling.
        return defaultWindowProcedure(window, id, wParam, lParam);
    }
    switch (id) {
        case message::kDestroy:
            // Erasing destroys the View and its page, so nothing may touch view after this.
            views().erase(window.id);
            return 0;
        case html_view::kClear:
            view->page.clear();
            view->scrollX = 0;
            view->scrollY = 0;
            invalidateRect(window, nullptr);
            return 0;
        case html_view::kAppendText:
            if (lParam != 0) {
                view->page.append(reinterpret_cast<const char16_t*>(lParam));
                invalidateRect(window, nullptr);
            }
            return 0;
        case html_view::kEndOfSource:
            // The page is complete: it is laid out now rather than at the next paint.
            scrollBy(window, *view, 0, 0);
            invalidateRect(window, nullptr);
            return 0;
        case message::kSize:
            // Re-clamps the scroll after a resize, so a grown window does not stay scrolled past
            // the end of the content.
            scrollBy(window, *view, 0, 0);
            invalidateRect(window, nullptr);
            return 0;
        case message::kPaint:
            paint(window, *view);
            return 0;
        case message::kLeftButtonDown:
            setFocus(window);
            view->pressed = true;
            view->dragging = false;
            view->pressX = pointX(lParam);
            view->pressY = pointY(lParam);
            view->pressScrollX = view->scrollX;
            view->pressScrollY = view->scrollY;
            // The page gets the press in page terms through the scroll offsets, and a true result
            // means a repaint is due.
            if (laidOut(window, *view)
                    .pointerDown(view->pressX, view->pressY, view->scrollX, view->scrollY)) {
                invalidateRect(window, nullptr);
            }
            return 0;
        case message::kMouseMove: {
            const int x = pointX(lParam);
            const int y = pointY(lParam);
            if (!view->pressed) {
                // Without a press, a move is hover only.
                if (laidOut(window, *view).pointerMove(x, y, view->scrollX, view->scrollY)) {
                    invalidateRect(window, nullptr);
                }
                return 0;
            }
            // The slop scales with dpi: at 144 dpi it is 5*144/96 = 7 pixels.
            const int slop = kTapSlopAt96Dpi * verticalDpi() / 96;
            if (!view->dragging &&
                (std::abs(x - view->pressX) > slop || std::abs(y - view->pressY) > slop)) {
                // A drag scrolls the page; the link it started on is not tapped.
                view->dragging = true;
                if (view->page.pointerLeave()) {
                    invalidateRect(window, nullptr);
                }
            }
            if (view->dragging) {
                // The content follows the pointer. Moving 50 pixels down from the press scrolls to
                // 50 above pressScrollY.
                scrollTo(window, *view, view->pressScrollX - (x - view->pressX),
                         view->pressScrollY - (y - view->pressY));
            }
            return 0;
        }
        case message::kLeftButtonUp: {
            if (!view->pressed) {
                return 0;
            }
            // Whether this was a tap is read before the flags are reset.
            const bool tapped = !view->dragging;
            view->pressed = false;
            view->dragging = false;
            std::optional<std::u16string> link;
            if (tapped) {
                link = laidOut(window, *view)
                           .pointerUp(pointX(lParam), pointY(lParam), view->scrollX, view->scrollY);
            }
            // Repaints whether or not a link was hit.
            invalidateRect(window, nullptr);
            // Notifying comes last, after all state is updated, because the view may be gone once
            // it returns.
            if (link) {
                notifyLinkTapped(window, *link);
            }
            return 0;
        }
        case message::kMouseWheel: {
            // The signed wheel delta is in the high word of wParam. A delta of 120 with a line
            // step of 16 scrolls by -120*3*16/120 = -48, which is up by 48 pixels.
            const int delta = static_cast<std::int16_t>((wParam >> 16) & 0xFFFF);
            scrollBy(window, *view, 0,
                     -delta * kLinesPerNotch * view->page.lineStep() / kWheelNotch);
            return 0;
        }
        case message::kKeyDown:
        case message::kKeyUp:
            if (isScrollKey(static_cast<std::uint32_t>(wParam))) {
                // Only key-down scrolls. The matching key-up is consumed as well, so the parent
                // never sees half of the pair.
                if (id == message::kKeyDown) {
                    scrollByKey(window, *view, static_cast<std::uint32_t>(wParam));
                }
                return 0;
            }
            // Every other key is the parent's, as if the view were not there.
            return sendMessage(windowParent(window), id, wParam, lParam);
        default:
            return defaultWindowProcedure(window, id, wParam, lParam);
    }
}

}  // namespace

void initHtmlViewControl() {
    // Registering fails harmlessly when the class exists already.
    registerWindowClass(html_view::kClassName, viewProcedure);
}

// Gives nothing for an unknown or no longer valid window. It lays the page out first, so the sizes
// it reports match the current client size.
std::optional<HtmlViewScroll> htmlViewScroll(WindowHandle window) {
    View* view = viewOf(window);
    if (view == nullptr || !isWindow(window)) {
        return std::nullopt;
    }
    const HtmlPage& page = laidOut(window, *view);
    return HtmlViewScroll{view->scrollX, view->scrollY, page.contentWidth(), page.contentHeight()};
}

// Gives an empty list when the window is not a live view.
std::vector<HtmlLink> htmlViewLinks(WindowHandle window) {
    View* view = viewOf(window);
    if (view == nullptr || !isWindow(window)) {
        return {};
    }
    return laidOut(window, *view).links(view->scrollX, view->scrollY);
}

}  // namespace platform
