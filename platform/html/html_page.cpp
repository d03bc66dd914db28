/*
 * Keeps the page's UTF-16 source and rebuilds the litehtml document from it in layout; clear and
 * append mark a rebuild as needed. draw, the pointer calls and links act on whatever document the
 * last layout left, so layout must follow any change to the source or size. All pages share one
 * litehtml context that carries the default style sheet. Client points become page points by
 * adding the scroll offsets.
 */
#include "platform/html/html_page.h"

#include <algorithm>

#include "platform/html/html_default_style.h"
#include "platform/text/utf16.h"
#include "platform/text/utf8.h"

namespace platform {

namespace {

litehtml::context& pageContext() {
    // It is built once on first use and kept until exit, so the master style sheet is parsed only
    // once for all pages.
    static const std::unique_ptr<litehtml::context> context = [] {
        auto made = std::make_unique<litehtml::context>();
        made->load_master_stylesheet(htmlDefaultStyle());
        return made;
    }();
    return *context;
}

// The source as UTF-8; a surrogate without its partner becomes U+FFFD.
std::string utf8Of(std::u16string_view text) {
    std::u16string clean;
    clean.reserve(text.size());
    for (std::size_t index = 0; index < text.size();) {
        const DecodedCharacter character = decodeAt(text, index);
        // decodeAt reports U+FFFD for a surrogate that lacks its partner, while a real U+FFFD in
        // the source is copied as it is.
        if (character.codePoint == 0xFFFD && text[index] != u'\uFFFD') {
            clean += u'\uFFFD';
        } else {
            clean.append(text.substr(index, static_cast<std::size_t>(character.units)));
        }
        index += static_cast<std::size_t>(character.units);
    }
    // If the conversion still fails, the page is parsed from empty text.
    return utf16ToUtf8(clean).value_or(std::string());
}

std::optional<ColourValue> ownBackground(const litehtml::element::ptr& element) {
    if (!element) {
        return std::nullopt;
    }
    const litehtml::background* background = element->get_background(true);
    // A transparent background counts as none, so the caller moves on to the next element.
    if (background == nullptr || background->m_color.alpha == 0) {
        return std::nullopt;
    }
    const litehtml::web_color& colour = background->m_color;
    return colourValue(colour.red, colour.green, colour.blue);
}

}  // namespace

HtmlPage::HtmlPage() = default;

HtmlPage::~HtmlPage() = default;

void HtmlPage::clear() {
    source_.clear();
    parsed_ = false;
}

void HtmlPage::append(std::u16string_view text) {
    source_ += text;
    parsed_ = false;
}

void HtmlPage::layout(int width, int height) {
    // The same source and size leave nothing to do. A new size alone re-evaluates media features
    // without parsing again.
    if (parsed_ && width == width_ && height == height_) {
        return;
    }
    container_.setViewport(width, height);
    if (!parsed_) {
        // The old document is released first, freeing its fonts through the container before the
        // new parse.
        document_.reset();
        document_ = litehtml::document::createFromUTF8(utf8Of(source_).c_str(), &container_,
                                                       &pageContext());
        // parsed_ is set even when parsing gave no document, so a failed source is not parsed
        // again until it changes.
        parsed_ = true;
    } else if (document_) {
        document_->media_changed();
    }
    width_ = width;
    height_ = height;
    if (document_) {
        // A width of 0 is laid out as 1.
        document_->render(std::max(1, width));
    }
}

int HtmlPage::contentWidth() const {
    return document_ ? document_->width() : 0;
}

int HtmlPage::contentHeight() const {
    return document_ ? document_->height() : 0;
}

ColourValue HtmlPage::canvasColour() const {
    if (document_) {
        const litehtml::element::ptr root = document_->root();
        if (const auto colour = ownBackground(root)) {
            return *colour;
        }
        if (const auto colour = ownBackground(root ? root->select_one("body") : nullptr)) {
            return *colour;
        }
    }
    // With neither the root nor the body coloured, the canvas is white.
    return colourValue(255, 255, 255);
}

int HtmlPage::lineStep() const {
    // The step is one and a half times the default font size: a 13-pixel font gives 19.
    return std::max(1, container_.get_default_font_size() * 3 / 2);
}

void HtmlPage::draw(DeviceContext& context, int scrollX, int scrollY, const EdgeRect& area) {
    if (!document_) {
        return;
    }
    const litehtml::position clip(area.left, area.top, area.right - area.left,
                                  area.bottom - area.top);
    // Shifting by minus the scroll puts page point (scrollX, scrollY) at the client's top left.
    // The area's edges become litehtml's x, y, width and height clip.
    document_->draw(reinterpret_cast<litehtml::uint_ptr>(&context), -scrollX, -scrollY, &clip);
}

bool HtmlPage::pointerMove(int x, int y, int scrollX, int scrollY) {
    litehtml::position::vector redraw;
    // litehtml gets the page point (client plus scroll) and the client point. Without a document
    // the result is false, which means no repaint.
    return document_ && document_->on_mouse_over(x + scrollX, y + scrollY, x, y, redraw);
}

bool HtmlPage::pointerDown(int x, int y, int scrollX, int scrollY) {
    litehtml::position::vector redraw;
    return document_ && document_->on_lbutton_down(x + scrollX, y + scrollY, x, y, redraw);
}

bool HtmlPage::pointerLeave() {
    litehtml::position::vector redraw;
    return document_ && document_->on_mouse_leave(redraw);
}

std::optional<std::u16string> HtmlPage::pointerUp(int x, int y, int scrollX, int scrollY) {
    if (!document_) {
        return std::nullopt;
    }
    litehtml::position::vector redraw;
    document_->on_lbutton_up(x + scrollX, y + scrollY, x, y, redraw);
    // Any link click from this release is held by the container until it is taken here. A target
    // that is not valid UTF-8 gives nothing, the same as no click.
    const auto clicked = container_.takeClickedLink();
    if (!clicked) {
        return std::nullopt;
    }
    return utf8ToUtf16(*clicked);
}

std::vector<HtmlLink> HtmlPage::links(int scrollX, int scrollY) const {
    std::vector<HtmlLink> result;
    if (!document_ || !document_->root()) {
        return result;
    }
    for (const auto& anchor : document_->root()->select_all("a[href]")) {
        const auto target = utf8ToUtf16(anchor->get_attr("href", ""));
        // Inline boxes lie in the coordinates of the element's parent.
        const litehtml::element::ptr parent = anchor->parent();
        const litehtml::position origin = parent ? parent->get_placement() : litehtml::position();
        litehtml::position::vector boxes;
        anchor->get_inline_boxes(boxes);
        // There is one HtmlLink per box, so a link wrapped over two lines gives two rectangles
        // with the same target. A target that fails to convert is empty.
        for (const litehtml::position& box : boxes) {
            const int left = origin.x + box.left() - scrollX;
            const int top = origin.y + box.top() - scrollY;
            result.push_back(
                {{left, top, left + box.width, top + box.height}, target.value_or(u"")});
        }
    }
    return result;
}

}  // namespace platform
