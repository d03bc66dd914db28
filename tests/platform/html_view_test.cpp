/*
 * Tests the HTML view control as a child of a 240 x 320 parent window. The parent's procedure
 * records every message and copies the target of each link-tap notification into tappedLinks.
 * SetUp must call initHtmlViewControl before creating the view with control id 1000 at a fixed
 * rectangle. The helpers send a page as pieces, press keys, tap links and read composed pixels
 * inside the view. The tests check layout, colours, link taps, scrolling by keys, wheel and drag,
 * how keys are routed, and layout again after a size change.
 */
#include "platform/html/html_view.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/backend/input_events.h"
#include "platform/window/screen_metrics.h"
#include "window_test_fixture.h"

namespace platform {
namespace {

// The view's rectangle in the parent's client coordinates; taps and pixelInView add kViewX and
// kViewY to turn view coordinates into main-window coordinates.
constexpr int kViewX = 10;
constexpr int kViewY = 20;
constexpr int kViewWidth = 200;
constexpr int kViewHeight = 150;

// The links the main window was told of, and the keys that reached it.
std::vector<std::u16string> tappedLinks;

LResult parentProcedure(WindowHandle window, std::uint32_t id, WParam wParam, LParam lParam) {
    WindowTest::received().push_back({window, id, wParam, lParam, 0});
    // The notification arrives through lParam. Its code must be a link tap, and both the sender id
    // and wParam must equal the control id 1000 set in SetUp.
    if (id == message::kNotify) {
        const auto* header = reinterpret_cast<const NotificationHeader*>(lParam);
        EXPECT_EQ(header->code, html_view::kLinkTapped);
        EXPECT_EQ(header->senderId, 1000u);
        EXPECT_EQ(wParam, 1000u);
        // The header pointer is read as an HtmlLinkNotification to reach the target, which is
        // copied into tappedLinks.
        tappedLinks.emplace_back(reinterpret_cast<const HtmlLinkNotification*>(header)->target);
        return 1;
    }
    return defaultWindowProcedure(window, id, wParam, lParam);
}

class HtmlView : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        tappedLinks.clear();
        // The screen size is set before any window is created, so both windows are laid out for
        // 240 x 320.
        setScreenSize({240, 320});
        ASSERT_TRUE(registerWindowClass("parent", parentProcedure));
        WindowDescription description;
        description.className = "parent";
        description.style = style::kVisible;
        description.width = 240;
        description.height = 320;
        main = createWindow(description);
        initHtmlViewControl();
        // The same description is reused for the view; fields not set again keep the parent's
        // values.
        description.className = html_view::kClassName;
        description.style = style::kVisible | style::kChild;
        description.parent = main;
        description.x = kViewX;
        description.y = kViewY;
        description.width = kViewWidth;
        description.height = kViewHeight;
        description.controlId = 1000;
        view = createWindow(description);
        ASSERT_TRUE(view);
    }

    // kClear comes first so that each call builds a fresh page. Passing endOfSource = false lets a
    // test show that the page appears without the end marker. advance(0) lays the page out and
    // paints it before the test reads anything.
    void send(const std::vector<std::u16string>& pieces, bool endOfSource = true) {
        sendMessage(view, html_view::kClear, 0, 0);
        for (const std::u16string& piece : pieces) {
            sendMessage(view, html_view::kAppendText, 0, reinterpret_cast<LParam>(piece.c_str()));
        }
        if (endOfSource) {
            sendMessage(view, html_view::kEndOfSource, 0, 0);
        }
        headless->advance(0);
    }

    // A page of many numbered paragraphs, far longer than the view.
    void sendLongPage() {
        std::vector<std::u16string> pieces = {u"<html><body>"};
        // Sixty paragraphs, lettered A..Z in a cycle through i % 26.
        for (int i = 0; i < 60; ++i) {
            pieces.push_back(u"<p>Paragraph " +
                             std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                             u" of a long page</p>");
        }
        pieces.push_back(u"</body></html>");
        send(pieces);
    }

    // If htmlViewScroll gives nothing, the result's first two fields become -1. No test expects
    // -1, so a missing scroll fails loudly.
    HtmlViewScroll scroll() const { return htmlViewScroll(view).value_or(HtmlViewScroll{-1, -1}); }

    void key(std::uint32_t code) {
        postKeyInput(message::kKeyDown, code);
        postKeyInput(message::kKeyUp, code);
        headless->advance(0);
    }

    // Taps the middle of the first link with that target.
    void tapLink(const std::u16string& target) {
        for (const HtmlLink& link : htmlViewLinks(view)) {
            if (link.target == target) {
                // The link box is in view coordinates; for a box from 10 to 50 wide, x = kViewX +
                // 30.
                const int x = kViewX + (link.box.left + link.box.right) / 2;
                const int y = kViewY + (link.box.top + link.box.bottom) / 2;
                postMouseInput(message::kLeftButtonDown, x, y);
                postMouseInput(message::kLeftButtonUp, x, y);
                headless->advance(0);
                return;
            }
        }
        // Reached only when no link has the target.
        ADD_FAILURE() << "no such link";
    }

    Pixel pixelInView(int x, int y) const {
        return composedMainWindow()->pixel(kViewX + x, kViewY + y);
    }

    WindowHandle main;
    WindowHandle view;
};

TEST_F(HtmlView, ThePagePiecesMakeOnePageAndTheBodyColoursIt) {
    send({u"<html>", u"<body bgcolor=\"#CEFF9C\" text=\"#669538\"></body>",
          u"<p style='font-size:200%'>Hello <a "
          u"href=\"https://example.org/a?b=1&amp;c=2\">there</a></p>",
          u"</html>"});
    const HtmlViewScroll laidOut = scroll();
    // Nothing on this page is wider than the view, so the content is exactly the view's width, and
    // it is shorter than the view.
    EXPECT_EQ(laidOut.contentWidth, kViewWidth);
    EXPECT_GT(laidOut.contentHeight, 0);
    EXPECT_LT(laidOut.contentHeight, kViewHeight);
    // The canvas is the body's colour, down to the view's bottom edge.
    EXPECT_EQ(pixelInView(0, 0), 0xFFCEFF9Cu);
    EXPECT_EQ(pixelInView(kViewWidth - 1, kViewHeight - 1), 0xFFCEFF9Cu);
    // Counts pixels exactly in the body's text colour and in opaque blue (0xFF0000FF); more than
    // 10 of each shows that both the text and the link were drawn.
    int textPixels = 0;
    int linkPixels = 0;
    for (int y = 0; y < laidOut.contentHeight; ++y) {
        for (int x = 0; x < kViewWidth; ++x) {
            textPixels += pixelInView(x, y) == 0xFF669538u ? 1 : 0;
            linkPixels += pixelInView(x, y) == 0xFF0000FFu ? 1 : 0;
        }
    }
    EXPECT_GT(textPixels, 10);
    EXPECT_GT(linkPixels, 10);

    // The same page in one piece, and without the end of source.
    const Bitmap before = *composedMainWindow();
    send({u"<html><body bgcolor=\"#CEFF9C\" text=\"#669538\"></body><p "
          u"style='font-size:200%'>Hello <a "
          u"href=\"https://example.org/a?b=1&amp;c=2\">there</a></p></html>"},
         false);
    EXPECT_TRUE(std::equal(before.pixels().begin(), before.pixels().end(),
                           composedMainWindow()->pixels().begin()));
}

TEST_F(HtmlView, ClearingEmptiesThePageAndScrollsToItsTop) {
    sendLongPage();
    // Scrolls to the bottom first so that the reset to the top after clearing is observable.
    key(key::kEnd);
    ASSERT_GT(scroll().y, 0);
    sendMessage(view, html_view::kClear, 0, 0);
    headless->advance(0);
    EXPECT_EQ(scroll().y, 0);
    EXPECT_LT(scroll().contentHeight, kViewHeight);
    // After clearing, every pixel of the view must be white, with no leftover text.
    for (int y = 0; y < kViewHeight; ++y) {
        for (int x = 0; x < kViewWidth; ++x) {
            ASSERT_EQ(pixelInView(x, y), 0xFFFFFFFFu) << x << "," << y;
        }
    }
}

TEST_F(HtmlView, ATappedLinkTellsTheParentItsTargetAsThePageGivesIt) {
    send(
        {u"<p>Hello <a href=\"https://example.org/a?b=1&amp;c=2\">there</a> and <a "
         u"href=\"mailto:me@example.org\">mail</a></p>"});
    // The target is the href with &amp; decoded to &, so tapLink searches for the decoded form;
    // tappedLinks must hold the targets in tap order.
    tapLink(u"mailto:me@example.org");
    tapLink(u"https://example.org/a?b=1&c=2");
    EXPECT_EQ(tappedLinks, (std::vector<std::u16string>{u"mailto:me@example.org",
                                                        u"https://example.org/a?b=1&c=2"}));
    // Text that is not a link tells nothing.
    postMouseInput(message::kLeftButtonDown, kViewX + 3, kViewY + kViewHeight - 3);
    postMouseInput(message::kLeftButtonUp, kViewX + 3, kViewY + kViewHeight - 3);
    headless->advance(0);
    EXPECT_EQ(tappedLinks.size(), 2u);
}

TEST_F(HtmlView, ArrowPageAndEndKeysScrollWithinThePage) {
    sendLongPage();
    const HtmlViewScroll page = scroll();
    // bottom is the largest vertical scroll, content height minus view height; the page must be
    // more than four views tall for the steps below to stay clear of the ends.
    const int bottom = page.contentHeight - kViewHeight;
    ASSERT_GT(bottom, 3 * kViewHeight);
    key(key::kDown);
    const int line = scroll().y;
    EXPECT_GT(line, 0);
    struct Case {
        std::uint32_t key;
        int expectedY;
    };
    // One Down press moves a single line; a page step is the view height less one line, so one
    // line stays in view across a page. Up at 0 and Down or PageDown at bottom stay clamped, and x
    // never leaves 0.
    const int pageStep = kViewHeight - line;
    const Case cases[] = {
        {key::kDown, 2 * line}, {key::kUp, line},     {key::kPageDown, line + pageStep},
        {key::kPageUp, line},   {key::kUp, 0},        {key::kUp, 0},
        {key::kEnd, bottom},    {key::kDown, bottom}, {key::kPageDown, bottom},
        {key::kHome, 0},
    };
    for (const Case& c : cases) {
        key(c.key);
        EXPECT_EQ(scroll().y, c.expectedY) << c.key;
        EXPECT_EQ(scroll().x, 0) << c.key;
    }
}

TEST_F(HtmlView, TheWheelAndADragScrollAndADragOverALinkDoesNotTapIt) {
    std::vector<std::u16string> pieces = {
        u"<p><a href=\"https://example.org/\">A link at the top</a></p>"};
    for (int i = 0; i < 40; ++i) {
        pieces.push_back(u"<p>More</p>");
    }
    send(pieces);
    postWheelInput(kViewX + 50, kViewY + 50, -120);
    headless->advance(0);
    // One notch (-120) scrolls down by `notch`; two more notches (-240) make three in all; ten
    // notches upward (+1200) overshoot the top and clamp to 0.
    const int notch = scroll().y;
    EXPECT_GT(notch, 0);
    postWheelInput(kViewX + 50, kViewY + 50, -240);
    headless->advance(0);
    EXPECT_EQ(scroll().y, 3 * notch);
    postWheelInput(kViewX + 50, kViewY + 50, 120 * 10);
    headless->advance(0);
    EXPECT_EQ(scroll().y, 0);

    // Drag the page up by 60 pixels, starting on the link.
    const HtmlLink link = htmlViewLinks(view).at(0);
    const int x = kViewX + link.box.left + 2;
    const int y = kViewY + link.box.top + 2;
    postMouseInput(message::kLeftButtonDown, x, y);
    postMouseInput(message::kMouseMove, x, y - 30);
    postMouseInput(message::kMouseMove, x, y - 60);
    postMouseInput(message::kLeftButtonUp, x, y - 60);
    headless->advance(0);
    // Dragging from the link scrolls by exactly the 60 pixels moved and taps nothing.
    EXPECT_EQ(scroll().y, 60);
    EXPECT_TRUE(tappedLinks.empty());
    // Back at the top, a press on the link that wanders a little is still a tap.
    key(key::kHome);
    postMouseInput(message::kLeftButtonDown, x, y);
    postMouseInput(message::kMouseMove, x + 2, y + 2);
    postMouseInput(message::kLeftButtonUp, x + 2, y + 2);
    headless->advance(0);
    EXPECT_EQ(scroll().y, 0);
    EXPECT_EQ(tappedLinks, (std::vector<std::u16string>{u"https://example.org/"}));
}

TEST_F(HtmlView, AWordWiderThanTheViewScrollsSidewaysAndPathsWrapAfterSlashes) {
    // Eighty 'w's with nowhere to break make the content wider than the view.
    send({u"<p>" + std::u16string(80, u'w') + u"</p>"});
    const HtmlViewScroll wide = scroll();
    EXPECT_GT(wide.contentWidth, kViewWidth);
    key(key::kRight);
    EXPECT_GT(scroll().x, 0);
    key(key::kEnd);  // to the bottom, keeping the sideways position
    EXPECT_GT(scroll().x, 0);
    for (int i = 0; i < 50; ++i) {
        key(key::kRight);
    }
    // Fifty Right presses overshoot, so x clamps at content width minus view width.
    EXPECT_EQ(scroll().x, wide.contentWidth - kViewWidth);

    send({u"<p>(/usr/share/some/long/folder/names/that/go/on/and/on/License;</p>"});
    // The new page breaks the path after its slashes, so it fits the view width, and x returns to
    // 0 for the fresh page.
    EXPECT_EQ(scroll().contentWidth, kViewWidth);
    EXPECT_EQ(scroll().x, 0);
}

TEST_F(HtmlView, OtherKeysGoToTheParentAndTheViewTakesTheFocus) {
    // The view holds the focus as soon as it is created, so key input reaches it first.
    EXPECT_EQ(focusedWindow(), view);
    sendLongPage();
    received().clear();
    key(key::kEscape);
    key(key::kAction);
    key(key::kDown);
    std::vector<std::pair<std::uint32_t, WParam>> keys;
    for (const Received& r : received()) {
        if (r.window == main && (r.id == message::kKeyDown || r.id == message::kKeyUp)) {
            keys.emplace_back(r.id, r.wParam);
        }
    }
    // Escape and Action pass to the parent, both down and up; Down is consumed by the view for
    // scrolling and never reaches the main window.
    const std::vector<std::pair<std::uint32_t, WParam>> expected = {
        {message::kKeyDown, key::kEscape},
        {message::kKeyUp, key::kEscape},
        {message::kKeyDown, key::kAction},
        {message::kKeyUp, key::kAction}};
    EXPECT_EQ(keys, expected);
}

TEST_F(HtmlView, ASizeChangeLaysThePageOutAgainAndKeepsTheScrollWithinIt) {
    sendLongPage();
    key(key::kEnd);
    const HtmlViewScroll before = scroll();
    moveWindow(view, kViewX, kViewY, kViewWidth, kViewHeight * 2, false);
    headless->advance(0);
    // Doubling only the height keeps the line breaks, so the content height is unchanged; y, which
    // was at the old bottom, clamps to the new bottom, content height minus twice the view height.
    EXPECT_EQ(scroll().contentHeight, before.contentHeight);
    EXPECT_EQ(scroll().y, before.contentHeight - kViewHeight * 2);
    moveWindow(view, kViewX, kViewY, kViewWidth / 2, kViewHeight, false);
    headless->advance(0);
    EXPECT_GT(scroll().contentHeight, before.contentHeight);  // the longer lines wrapped
    // At half the width the longer lines wrap, so the content grows taller and is exactly the new
    // width wide.
    EXPECT_EQ(scroll().contentWidth, kViewWidth / 2);
}

}  // namespace
}  // namespace platform
